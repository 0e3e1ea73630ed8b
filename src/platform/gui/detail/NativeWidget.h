#pragma once
// The Qt widget behind a control, for the platform's own code outside the
// control classes and for tests that look at the widget itself. Nothing else
// includes this: the rest of the program never sees a Qt widget.
#include "platform/gui/Control.h"

class NativeWidgetAccess {
public:
    static QWidget* Of(const Control* control) { return control ? control->mWidget : nullptr; }
};

inline QWidget* NativeWidgetOf(const Control* control) { return NativeWidgetAccess::Of(control); }
