#pragma once
// The framework's separator: a horizontal rule.
#include "platform/gui/Control.h"

class Separator : public Control {
public:
    explicit Separator(Window* owner);
};
