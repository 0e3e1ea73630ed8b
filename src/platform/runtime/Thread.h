#pragma once
// The framework's worker thread. Run executes on a thread of its own; the
// worker pauses or sleeps itself, its owner resumes or stops it. A stop never
// kills the thread in the middle of its work: the worker ends at its next
// yield point (YieldToNext, Pause, Sleep), or at once when it is paused or
// sleeping, by unwinding out of Run.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class Thread {
public:
    enum ThreadStates { Running = 0, Waiting = 1, Paused = 2, Sleeping = 3, NotRunning = 4 };

    Thread();
    // Stops the worker and waits for it to end.
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts Run on a new thread; does nothing while it runs.
    void Start();
    int ThreadState() const;

    // --- Called by the worker itself.
    // Waits until the owner resumes (or stops) the thread.
    void Pause();
    // Waits the milliseconds, or until the owner resumes (or stops) the thread.
    void Sleep(int milliseconds);
    // A yield point: the thread ends here when it was asked to stop.
    void YieldToNext();
    // Pauses as Pause does; atPause runs under the thread's lock as the state
    // turns Paused, so an owner looking under the lock sees the pause and what
    // atPause recorded for it together.
    void Pause(const std::function<void()>& atPause);

    // --- Called by the owner.
    // Wakes a paused or sleeping thread.
    void Resume();
    // Asks the thread to end; a paused or sleeping one ends at once.
    void Stop();
    // Wakes a paused or sleeping thread and asks it to end, in one step: the
    // worker cannot wake in between, find no stop request and go on working.
    void ResumeAndStop();
    // Runs look under the thread's lock with the state, and resumes the thread
    // in the same step when it answers True: the resume meets the very pause
    // look saw, never a later one. look calls none of the thread's methods.
    bool ResumeIf(const std::function<bool(int state)>& look);
    // Runs look under the thread's lock with the state; it calls none of the
    // thread's methods.
    void Inspect(const std::function<void(int state)>& look) const;
    // Waits until the thread has ended; False when the time ran out first.
    bool WaitUntilEnded(int milliseconds);

    // What the thread does; a subclass may override Event_Run instead.
    std::function<void(Thread&)> Run;
    virtual void Event_Run();

private:
    struct StopRequested {};
    void ThrowIfStopRequested();
    void Body();

    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::thread mThread;
    int mState = NotRunning;
    bool mStopRequested = false;
    bool mResumed = false;
};
