#include "platform/gui/ProgressWheel.h"

#include <QProgressBar>

ProgressWheel::ProgressWheel(Window* owner) : Control(owner, new QProgressBar)
{
    // Qt has no wheel; a bar with the range 0 to 0 runs without an amount.
    auto* bar = static_cast<QProgressBar*>(NativeWidget());
    bar->setTextVisible(false);
    bar->setRange(0, 0);
}
