#pragma once
// The framework's progress bar: Value of Maximum. A maximum of 0 means no
// amount is known and the bar runs without one; a value past the maximum
// shows a full bar.
#include "platform/gui/Control.h"

class QProgressBar;

class ProgressBar : public Control {
public:
    explicit ProgressBar(Window* owner);

    double Value() const { return mValue; }
    void SetValue(double value);
    double Maximum() const { return mMaximum; }
    void SetMaximum(double value);

    QProgressBar* NativeBar() const;

private:
    void Apply();

    double mValue = 0;
    double mMaximum = 100;
};
