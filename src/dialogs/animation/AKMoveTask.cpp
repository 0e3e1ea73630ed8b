/*
 * Carries out one animated move: the constructors record the item and the target rectangle,
 * Started records the rectangle the item has at that moment, and each frame eases all four fields
 * from that start toward NewRect. Duration is in seconds and the task's clock runs in
 * microseconds, so each frame scales the duration before easing. The last frame bypasses the curve
 * and sets NewRect directly.
 */
#include "dialogs/animation/AKMoveTask.h"

#include "dialogs/animation/AKEasing.h"
#include "platform/gui/Control.h"
#include "platform/gui/Window.h"

#include <cmath>

AKMoveTask::AKMoveTask(Control* control)
{
    SetItem(AKItem::Of(control));
    // With no target given, the target is where the item already is, so the move is empty unless
    // NewRect is set before the start.
    NewRect = GetCurrentRect();
}

AKMoveTask::AKMoveTask(const std::shared_ptr<Window>& window)
{
    SetItem(AKItem::Of(window));
    NewRect = GetCurrentRect();
}

AKMoveTask::AKMoveTask(Control* control, const AKCore::AKRect& rect, double duration, int easing)
    : Duration(duration), EasingMethod(easing), NewRect(rect)
{
    SetItem(AKItem::Of(control));
}

AKMoveTask::AKMoveTask(const std::shared_ptr<Window>& window, const AKCore::AKRect& rect, double duration, int easing)
    : Duration(duration), EasingMethod(easing), NewRect(rect)
{
    SetItem(AKItem::Of(window));
}

AKCore::AKRect AKMoveTask::GetCurrentRect() const
{
    if (Control* control = Item().LiveControl()) return AKCore::AKBounds(*control);
    if (Window* window = Item().LiveWindow()) return AKCore::AKBounds(*window);
    return {};
}

AKCore::AKRect AKMoveTask::Delta() const
{
    return {NewRect.Left - mStartRect.Left, NewRect.Top - mStartRect.Top, NewRect.Width - mStartRect.Width,
            NewRect.Height - mStartRect.Height};
}

void AKMoveTask::SetRectNow(const AKCore::AKRect& rect)
{
    if (Control* control = Item().LiveControl())
        AKCore::SetAKBounds(*control, rect);
    else if (Window* window = Item().LiveWindow())
        AKCore::SetAKBounds(*window, rect);
}

namespace {

// Truncated toward zero; a value that is not a finite number keeps the start value.
qint64 Eased(int method, double t, qint64 start, qint64 change, double duration)
{
    const double value = AKEasing::getEaseValue(method, t, double(start), double(change), duration);
    // Example: 12.9 becomes 12 and -3.7 becomes -3; a NaN or infinite result leaves the field at
    // its start.
    return std::isfinite(value) ? qint64(std::trunc(value)) : start;
}

} // namespace

void AKMoveTask::Perform(bool final)
{
    if (final) {
        // Setting NewRect directly removes any error that truncating the eased fields left behind.
        SetRectNow(NewRect);
        return;
    }
    const AKCore::AKRect from = OriginalRect();
    const AKCore::AKRect change = Delta();
    const double t = RunTime();
    // Seconds to microseconds, the unit RunTime returns: a 0.5 second move gives d = 500000.
    const double d = Duration * 1000000.0;
    SetRectNow({Eased(EasingMethod, t, from.Left, change.Left, d), Eased(EasingMethod, t, from.Top, change.Top, d),
                Eased(EasingMethod, t, from.Width, change.Width, d),
                Eased(EasingMethod, t, from.Height, change.Height, d)});
}

// The move ends when the item is gone or the run time reaches the duration in microseconds.
bool AKMoveTask::HasCompleted() { return Item().IsGone() || RunTime() >= Duration * 1000000.0; }
