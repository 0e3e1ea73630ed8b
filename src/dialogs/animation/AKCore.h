#pragma once
// The animation kit's queue and clock: every task runs on one shared 10 ms
// timer that exists only while there is something to animate, each task gets
// at most FPS frames a second, and a task for an item that already has one
// queued waits behind it.
#include "dialogs/animation/AKTask.h"
#include "platform/runtime/Timer.h"

#include <memory>
#include <vector>

class AKMoveTask;
class Control;
class Window;

// The kit's timer: each firing advances all tasks.
class AKTimer : public Timer {
public:
    void Event_Action() override;
};

namespace AKCore {

// A rectangle in the framework's units: the content area of a window, never its frame.
struct AKRect {
    qint64 Left = 0;
    qint64 Top = 0;
    qint64 Width = 0;
    qint64 Height = 0;
    bool operator==(const AKRect&) const = default;
};

extern std::vector<AKTaskPtr> Tasks;
extern int FPS;
extern std::unique_ptr<AKTimer> AnimTimer;

// Queues the task, or chains it behind the queued task of the same item.
void Run(const AKTaskPtr& task);
// Makes the timer when there is none.
void Start();
// Switches the timer off and drops it.
void Stop();
// The least time between two frames of one task, in microseconds.
double FramePeriod();
// One firing of the timer: start and advance every task, then finish the completed ones.
void Tick();

// Note the order: top, left, height, width.
AKRect CreateRect(qint64 top, qint64 left, qint64 height, qint64 width);
AKRect AKBounds(const Control& control);
// Width, Height, Top, Left, in that order.
void SetAKBounds(Control& control, const AKRect& rect);
AKRect AKBounds(const Window& window);
void SetAKBounds(Window& window, const AKRect& rect);

// A move task whose target is the window's present rectangle; not run.
std::shared_ptr<AKMoveTask> NewMoveTask(const std::shared_ptr<Window>& window);
// Moves and resizes the window to the rectangle over that many seconds along easing curve number easing.
void Animate(const std::shared_ptr<Window>& window, const AKRect& rect, double seconds, int easing);

} // namespace AKCore
