#include "bugreporter/ThreadTPX.h"

#include <chrono>

ThreadTPX::ThreadTPX() : Microseconds(SystemMicroseconds) { Fresh = true; }

ThreadTPX::~ThreadTPX() { StopAndWait(); }

void ThreadTPX::StopAndWait()
{
    Stop();
    while (!WaitUntilEnded(1000)) {}
}

double ThreadTPX::SystemMicroseconds()
{
    using namespace std::chrono;
    return double(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void ThreadTPX::Event_Run()
{
    Fresh = false;
    OnRun();
    Finished = true;
}

void ThreadTPX::RequestGUIUpdate(bool forced)
{
    if (!forced && !(Microseconds() > mGUILastUpdateMicroseconds + 250000)) return;
    mGUILastUpdateMicroseconds = Microseconds();
    PauseForReason(-1);
}

void ThreadTPX::PauseForReason(qint64 reason)
{
    PauseReason = reason;
    PauseReasonFinished = false;
    Pause();
}

void ThreadTPX::HandlePausedSpotlight(const FolderItemPtr&)
{
    if (SpotlightBegan) return;
    SpotlightBegan = true;
    PauseReasonFinished = true;
    Resume();
}

bool ServeThreadPause(ThreadTPX& thread, const std::function<void()>& redraw)
{
    switch (thread.ThreadState()) {
    case Thread::Paused:
        if (thread.PauseReasonFinished) return false;
        if (thread.PauseReason == -1 && redraw) redraw();
        thread.PauseReasonFinished = true;
        thread.Resume();
        return false;
    case Thread::NotRunning: return true;
    default: return false;
    }
}
