/*
 * Runs the animation kit. Run queues tasks and creates the shared timer when it is needed, and
 * each firing of that timer calls Tick. Tick starts tasks, advances each at most once per frame
 * period, finishes the completed ones with their chained task and completion action, and stops the
 * timer once the queue is empty. Tasks, FPS and AnimTimer are global state shared by every caller.
 */
#include "dialogs/animation/AKCore.h"

#include "dialogs/animation/AKMoveTask.h"
#include "platform/gui/Control.h"
#include "platform/gui/Window.h"
#include "platform/runtime/MonotonicClock.h"

namespace AKCore {

std::vector<AKTaskPtr> Tasks;
int FPS = 32;
std::unique_ptr<AKTimer> AnimTimer;

void Run(const AKTaskPtr& task)
{
    if (!AnimTimer) Start();
    for (const AKTaskPtr& queued : Tasks) {
        // Tasks are matched by item, so a second animation of the same window waits behind the
        // first instead of running against it.
        if (queued->Item() == task->Item()) {
            queued->SetNextTask(task);
            return;
        }
    }
    Tasks.push_back(task);
}

void Start()
{
    if (AnimTimer) return;
    AnimTimer = std::make_unique<AKTimer>();
    AnimTimer->SetPeriod(10);
    AnimTimer->SetRunMode(Timer::ModeMultiple);
}

void Stop()
{
    if (!AnimTimer) return;
    AnimTimer->SetRunMode(Timer::ModeOff);
    // The timer may be the one firing now; it goes once the firing is over.
    AnimTimer.release()->deleteLater();
}

// At the default 32 FPS this is 1000000 / 32 = 31250 microseconds between frames of one task.
double FramePeriod() { return 1000000.0 / FPS; }

void Tick()
{
    for (std::size_t i = 0; i < Tasks.size(); ++i) {
        const AKTaskPtr task = Tasks[i];
        if (!task->HasStarted()) task->Start();
        const double period = FramePeriod();
        // With the 10 ms timer and a 31.25 ms period, a task advances on about every fourth
        // firing.
        if (System::Microseconds() - task->LastFrameTime >= period) {
            task->Perform(false);
            task->LastFrameTime = System::Microseconds();
        }
    }
    // Walks backwards so that erasing index i leaves the not yet visited indices below it in
    // place.
    for (std::size_t i = Tasks.size(); i-- > 0;) {
        const AKTaskPtr task = Tasks[i];
        if (!task->HasCompleted()) continue;
        task->Perform(true);
        Tasks.erase(Tasks.begin() + static_cast<std::ptrdiff_t>(i));
        // Run comes after the erase, so the chained task is queued fresh rather than chained again
        // behind its finished predecessor; Run appends it, so this backward loop does not reach it
        // in this tick.
        if (AKTaskPtr next = task->NextTask()) Run(next);
        if (task->OnCompleteAction) task->OnCompleteAction(task);
    }
    // Stop defers the timer's deletion, so the timer whose firing called this Tick is not
    // destroyed while it runs.
    if (Tasks.empty()) Stop();
}

AKRect CreateRect(qint64 top, qint64 left, qint64 height, qint64 width)
{
    AKRect rect;
    rect.Left = left;
    rect.Top = top;
    rect.Width = width;
    rect.Height = height;
    return rect;
}

AKRect AKBounds(const Control& control) { return {control.Left(), control.Top(), control.Width(), control.Height()}; }

void SetAKBounds(Control& control, const AKRect& rect)
{
    control.SetWidth(int(rect.Width));
    control.SetHeight(int(rect.Height));
    control.SetTop(int(rect.Top));
    control.SetLeft(int(rect.Left));
}

AKRect AKBounds(const Window& window) { return {window.Left(), window.Top(), window.Width(), window.Height()}; }

void SetAKBounds(Window& window, const AKRect& rect)
{
    window.SetWidth(int(rect.Width));
    window.SetHeight(int(rect.Height));
    window.SetTop(int(rect.Top));
    window.SetLeft(int(rect.Left));
}

std::shared_ptr<AKMoveTask> NewMoveTask(const std::shared_ptr<Window>& window)
{
    return std::make_shared<AKMoveTask>(window);
}

void Animate(const std::shared_ptr<Window>& window, const AKRect& rect, double seconds, int easing)
{
    std::shared_ptr<AKMoveTask> task = NewMoveTask(window);
    task->Duration = seconds;
    task->NewRect = rect;
    task->EasingMethod = easing;
    Run(task);
}

} // namespace AKCore

void AKTimer::Event_Action() { AKCore::Tick(); }
