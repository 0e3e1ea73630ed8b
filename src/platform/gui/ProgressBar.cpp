/*
 * Stores Value and Maximum as doubles, and after each change Apply maps them onto the native bar's
 * integer range.
 */
#include "platform/gui/ProgressBar.h"

#include <QProgressBar>

ProgressBar::ProgressBar(Window* owner) : Control(owner, new QProgressBar)
{
    NativeBar()->setTextVisible(false);
    Apply();
}

QProgressBar* ProgressBar::NativeBar() const { return static_cast<QProgressBar*>(NativeWidget()); }

void ProgressBar::SetValue(double value)
{
    mValue = value;
    Apply();
}

void ProgressBar::SetMaximum(double value)
{
    mMaximum = value;
    Apply();
}

void ProgressBar::Apply()
{
    // Qt's bar runs without an amount when its range is 0 to 0.
    const int maximum = mMaximum > 0 ? int(qMin(mMaximum, 2e9)) : 0;
    // Example: Maximum 3e9 becomes 2000000000 to fit an int; Maximum 0 or -5 gives the range 0 to
    // 0; Value 150 of 100 is clamped to 100.
    NativeBar()->setRange(0, maximum);
    NativeBar()->setValue(maximum > 0 ? int(qBound(0.0, mValue, double(maximum))) : 0);
}
