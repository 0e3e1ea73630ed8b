#pragma once
// Tells from outside whether a control is gone, without keeping it alive: the
// control's widget is watched, so a task that outlives its control (the
// animation kit's) notices it without knowing widgets.
#include <QObject>
#include <QPointer>

class Control;

class ControlWatch {
public:
    ControlWatch() = default;
    explicit ControlWatch(const Control* control);

    // Whether the control had a widget and that widget is gone since.
    bool IsGone() const { return mHadWidget && !mWidget; }

private:
    QPointer<QObject> mWidget;
    bool mHadWidget = false;
};
