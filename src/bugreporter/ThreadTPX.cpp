/*
 * Implements the run flags, the throttled self-pause for interface updates and the owner's poll,
 * which answers a pause at most once by matching its number.
 */
#include "bugreporter/ThreadTPX.h"

#include <chrono>
#include <optional>

ThreadTPX::ThreadTPX() : Microseconds(SystemMicroseconds) { Fresh = true; }

ThreadTPX::~ThreadTPX() { StopAndWait(); }

void ThreadTPX::StopAndWait()
{
    Stop();
    // Waits in one-second slices until the thread ends; it never gives up.
    while (!WaitUntilEnded(1000)) {}
}

double ThreadTPX::SystemMicroseconds()
{
    using namespace std::chrono;
    // A steady clock, so wall-clock changes do not disturb the throttle.
    return double(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void ThreadTPX::Event_Run()
{
    Fresh = false;
    OnRun();
    // Skipped if OnRun throws, leaving Finished false.
    Finished = true;
}

void ThreadTPX::RequestGUIUpdate(bool forced)
{
    // Example: last pause at 1,000,000, now 1,200,000: not past 1,250,000, so unforced calls
    // return.
    if (!forced && !(Microseconds() > mGUILastUpdateMicroseconds + 250000)) return;
    mGUILastUpdateMicroseconds = Microseconds();
    PauseForReason(-1);
}

void ThreadTPX::PauseForReason(qint64 reason)
{
    // Set inside Pause's callback, so an owner never sees the new pause with the previous pause's
    // values.
    Pause([&] {
        mPauseReason = reason;
        mPauseAnswered = false;
        ++mPauseNumber;
    });
}

qint64 ThreadTPX::PauseReason() const
{
    qint64 reason = 0;
    Inspect([&](int) { reason = mPauseReason; });
    return reason;
}

bool ThreadTPX::PauseReasonFinished() const
{
    bool answered = false;
    Inspect([&](int) { answered = mPauseAnswered; });
    return answered;
}

void ThreadTPX::HandlePausedSpotlight(const FolderItemPtr&)
{
    // Only the first call resumes; later ones return at once.
    if (SpotlightBegan) return;
    SpotlightBegan = true;
    ResumeIf([this](int) {
        mPauseAnswered = true;
        return true;
    });
}

bool ServeThreadPause(ThreadTPX& thread, const std::function<void()>& redraw)
{
    int state = Thread::NotRunning;
    std::optional<quint64> waiting;
    qint64 reason = 0;
    thread.Inspect([&](int now) {
        state = now;
        if (now != Thread::Paused || thread.mPauseAnswered) return;
        waiting = thread.mPauseNumber;
        reason = thread.mPauseReason;
    });
    // No unanswered self-pause: just report whether the worker has ended.
    if (!waiting) return state == Thread::NotRunning;
    if (reason == -1 && redraw) redraw();
    // Only the pause seen above is answered: one answered meanwhile (a nested
    // poll) or left by the worker is not this poll's any more.
    thread.ResumeIf([&](int now) {
        if (now != Thread::Paused || thread.mPauseAnswered || thread.mPauseNumber != *waiting) return false;
        thread.mPauseAnswered = true;
        return true;
    });
    return false;
}
