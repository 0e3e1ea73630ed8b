#pragma once
// The kit's move task: moves and resizes a window or a control from where it
// is when the task starts to NewRect over Duration seconds along an easing
// curve, and puts it exactly on NewRect at the end.
#include "dialogs/animation/AKCore.h"

class AKMoveTask : public AKTask {
public:
    // The target is the item's present rectangle; duration 0, linear.
    explicit AKMoveTask(Control* control);
    explicit AKMoveTask(const std::shared_ptr<Window>& window);
    AKMoveTask(Control* control, const AKCore::AKRect& rect, double duration, int easing);
    AKMoveTask(const std::shared_ptr<Window>& window, const AKCore::AKRect& rect, double duration, int easing);

    double Duration = 0;
    int EasingMethod = 0;
    AKCore::AKRect NewRect;

    // The item's rectangle; four zeros when the item is gone.
    AKCore::AKRect GetCurrentRect() const;
    AKCore::AKRect OriginalRect() const { return mStartRect; }
    // NewRect less OriginalRect, field by field.
    AKCore::AKRect Delta() const;
    // Does nothing when the item is gone.
    void SetRectNow(const AKCore::AKRect& rect);

    void Perform(bool final) override;
    // Also True once the item is gone, so the task ends instead of moving nothing.
    bool HasCompleted() override;

protected:
    void Started() override { mStartRect = GetCurrentRect(); }

private:
    AKCore::AKRect mStartRect;
};
