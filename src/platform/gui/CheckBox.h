#pragma once
// The framework's checkbox: unchecked, checked or indeterminate. Every
// assignment of Value or State raises Action before it returns, even of the
// state the box already has; a click of the user raises it once (a click on
// an indeterminate box checks it).
#include "platform/gui/Control.h"

#include <functional>

class QCheckBox;

class CheckBox : public Control {
public:
    enum VisualStates { Unchecked = 0, Checked = 1, Indeterminate = 2 };

    explicit CheckBox(Window* owner);

    QString Caption() const;
    void SetCaption(const QString& caption);

    bool Value() const { return State() == Checked; }
    void SetValue(bool value) { SetState(value ? Checked : Unchecked); }
    int State() const;
    void SetState(int state);

    // What an Action does; a subclass overrides Event_Action instead.
    std::function<void()> Action;
    virtual void Event_Action();

    // --- Platform use: the user clicked the box.
    void _Clicked();

    QCheckBox* NativeCheckBox() const;
};
