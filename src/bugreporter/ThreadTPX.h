#pragma once
// The library's worker thread. A subclass does its work in OnRun; the thread
// marks itself no longer Fresh when it starts and Finished when OnRun returns
// normally. While working it may let its owner catch up with
// RequestGUIUpdate: at most once every 250,000 microseconds (or at once when
// forced) it pauses itself with the reason -1, and the owner, polling on the
// user-interface thread, redraws, marks the pause handled and resumes it
// (ServeThreadPause).
#include "platform/files/FolderItem.h"
#include "platform/runtime/Thread.h"

#include <QString>
#include <QStringList>
#include <functional>

class ThreadTPX : public Thread {
public:
    ThreadTPX();
    // Stops the worker and waits for it, before the fields it may use are gone.
    ~ThreadTPX() override;

    // For subclasses and owners to use; nothing in the library reads them.
    bool WantsToCloseWindow = false;
    bool AskedToStop = false;
    QString LastMajorStatus;
    qint64 ProgressMaximum = 0;
    qint64 ProgressValue = 0;
    QString LastMinorStatus;
    bool Finished = false;
    bool Fresh = true;
    // The metadata search, which has no back end on this system.
    bool SpotlightBegan = false;
    QStringList SpotlightResults;
    QString SpotlightQuery;
    bool HadErrors = false;
    QString ErrorMessage;

    // The microsecond clock the throttle reads; the system's by default.
    std::function<double()> Microseconds;
    static double SystemMicroseconds();

    // Called by the worker: pauses for the interface when forced, or when more
    // than 250,000 microseconds have passed since the last such pause.
    void RequestGUIUpdate(bool forced);
    // Called by the worker on itself: records the reason and pauses.
    virtual void PauseForReason(qint64 reason);
    // Called by the owner while the worker is paused for a search. There is no
    // search back end here: the first call ends the search with no results
    // and resumes the worker.
    void HandlePausedSpotlight(const FolderItemPtr& folder);

    double GUILastUpdateMicroseconds() const { return mGUILastUpdateMicroseconds; }
    // Why the thread last paused itself; -1 for an interface update.
    qint64 PauseReason() const;
    // False from the thread's own pause until the owner has handled it.
    bool PauseReasonFinished() const;

    void Event_Run() final;

protected:
    // The work; a thread without it ends at once, Finished.
    virtual void OnRun() {}
    // Stops the worker and waits for it to end. A subclass whose worker uses
    // fields of its own calls it from its destructor: by the time this base
    // destructor runs, those fields are gone.
    void StopAndWait();

private:
    friend bool ServeThreadPause(ThreadTPX&, const std::function<void()>&);

    double mGUILastUpdateMicroseconds = 0;
    // Under the thread's lock, set as the state turns Paused and answered with
    // the resume, so the owner never answers a pause that is over. The number
    // tells one pause from the next.
    qint64 mPauseReason = 0;
    bool mPauseAnswered = false;
    quint64 mPauseNumber = 0;
};

// The owner's side of the hand-shake, once per poll: a thread paused by its
// own request and not yet handled is redrawn for (reason -1 only), marked
// handled and resumed. Answers True once the thread is not running. The redraw
// runs outside the thread's lock and may look at the thread.
bool ServeThreadPause(ThreadTPX& thread, const std::function<void()>& redraw);
