#pragma once
// The framework's busy wheel: turns while it is visible, with no amount.
#include "platform/gui/Control.h"

class ProgressWheel : public Control {
public:
    explicit ProgressWheel(Window* owner);
};
