#pragma once
// The library's checkbox: each of its setters raises its Action exactly once
// per call, whether or not the state changes, and the framework's own change
// notice from that same call reaches nobody. A click of the user reaches the
// owner as exactly one Action. The owner's Action replaces the framework
// checkbox's Action for callers that hold a CheckboxTPX.
#include "platform/gui/CheckBox.h"
#include "platform/values/Variant.h"

#include <functional>

class CheckboxTPX : public CheckBox {
public:
    explicit CheckboxTPX(Window* owner);

    // A free value for the owner.
    Variant Tag;

    std::function<void()> Action;

    // Checked reads True; unchecked and indeterminate read False.
    bool Value() const { return State() == Checked; }
    void SetValue(bool value);
    virtual int State() const { return CheckBox::State(); }
    virtual void SetState(int state);
    virtual void SetIndeterminate();

    // The framework checkbox's change notice.
    void Event_Action() override;

    // True while one of the setters runs.
    bool ActionPaused() const { return mActionPaused; }

private:
    void WriteState(int state);

    bool mActionPaused = false;
};
