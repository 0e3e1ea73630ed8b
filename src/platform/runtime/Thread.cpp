/*
 * Runs a worker function on its own std::thread, with the worker and its owner coordinating
 * through one mutex, one condition variable and three fields: the state, a stop request and a
 * resume flag. Start clears both flags and launches Body, which calls Event_Run and, however that
 * ends, sets NotRunning and wakes every waiter. Pause, Sleep and YieldToNext check the stop
 * request under the lock and leave by throwing a private exception that only Body catches. Owner
 * calls only set flags under the lock and notify.
 */
#include "platform/runtime/Thread.h"

#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/detail/SignalStack.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>

Thread::Thread() = default;

Thread::~Thread()
{
    // Stop wakes a paused or sleeping worker so the join can finish; the worker's lambda captures
    // this, so it must end before the members go.
    Stop();
    if (mThread.joinable()) mThread.join();
}

void Thread::Start()
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mState != NotRunning) return;
    // Assigning over a joinable std::thread would call std::terminate, so a finished run is joined
    // first.
    if (mThread.joinable()) mThread.join(); // the previous run has ended
    mStopRequested = false;
    mResumed = false;
    mState = Running;
    // Body's final lock waits until Start releases the mutex.
    mThread = std::thread([this] { Body(); });
}

int Thread::ThreadState() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mState;
}

void Thread::Event_Run()
{
    if (Run) Run(*this);
}

void Thread::Body()
{
    // The crash hooks' handler needs a stack of this thread's own.
    const SignalStack signalStack;
    try {
        Event_Run();
    } catch (const StopRequested&) {
        // Asked to stop: the thread simply ends.
    } catch (...) {
        // An error of the worker belongs to the application, on its own thread.
        const std::shared_ptr<RuntimeException> error = WrapForeignException(std::current_exception());
        if (QCoreApplication* app = QCoreApplication::instance()) {
            // Queued onto the application's thread, where the rethrow gives
            // RuntimeUnhandledException a live current exception.
            QMetaObject::invokeMethod(
                app,
                [error] {
                    try {
                        error->Rethrow();
                    } catch (...) {
                        RuntimeUnhandledException(std::current_exception());
                    }
                },
                Qt::QueuedConnection);
        } else {
            System::DebugLog(QStringLiteral("A thread ended with ") + error->ClassName() + QStringLiteral(": ")
                             + error->Message);
        }
    }
    std::lock_guard<std::mutex> lock(mMutex);
    // Done under the lock, so a WaitUntilEnded predicate cannot miss the change.
    mState = NotRunning;
    mWake.notify_all();
}

void Thread::ThrowIfStopRequested()
{
    if (mStopRequested) {
        // Every caller holds mMutex here; the state leaves Paused or Sleeping while Run unwinds,
        // until Body sets NotRunning.
        mState = Running;
        throw StopRequested{};
    }
}

void Thread::Pause() { Pause(nullptr); }

void Thread::Pause(const std::function<void()>& atPause)
{
    std::unique_lock<std::mutex> lock(mMutex);
    ThrowIfStopRequested();
    if (atPause) atPause();
    mState = Paused;
    // A Resume that came before this pause is dropped, so it cannot end this wait.
    mResumed = false;
    mWake.wait(lock, [this] { return mResumed || mStopRequested; });
    ThrowIfStopRequested();
    mState = Running;
}

void Thread::Sleep(int milliseconds)
{
    std::unique_lock<std::mutex> lock(mMutex);
    ThrowIfStopRequested();
    mState = Sleeping;
    mResumed = false;
    // A negative time is clamped to zero, so the wait only checks the predicate and returns.
    mWake.wait_for(lock, std::chrono::milliseconds(std::max(0, milliseconds)),
                   [this] { return mResumed || mStopRequested; });
    ThrowIfStopRequested();
    mState = Running;
}

void Thread::YieldToNext()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        ThrowIfStopRequested();
    }
    std::this_thread::yield();
}

void Thread::Resume()
{
    // Sets the flag in any state; while running, the next Pause or Sleep clears it.
    ResumeIf([](int) { return true; });
}

bool Thread::ResumeIf(const std::function<bool(int state)>& look)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!look(mState)) return false;
    mResumed = true;
    mWake.notify_all();
    return true;
}

void Thread::Inspect(const std::function<void(int state)>& look) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    look(mState);
}

void Thread::Stop()
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mState == NotRunning) return;
    mStopRequested = true;
    mWake.notify_all();
}

void Thread::ResumeAndStop()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mResumed = true;
    // The resume flag is set even on an ended thread; Start clears it again.
    if (mState != NotRunning) mStopRequested = true;
    mWake.notify_all();
}

bool Thread::WaitUntilEnded(int milliseconds)
{
    std::unique_lock<std::mutex> lock(mMutex);
    // The predicate is checked first, so a thread that already ended answers true at once.
    return mWake.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return mState == NotRunning; });
}
