#pragma once
// The Qt widgets behind controls and windows, and the way back from a widget to
// its control: for the platform's own code outside the control and window
// classes, and for tests that look at the widgets themselves. Nothing else
// includes this: the rest of the program never sees a Qt widget.
#include "platform/gui/Control.h"
#include "platform/gui/Window.h"

class NativeWidgetAccess {
public:
    static QWidget* Of(const Control* control) { return control ? control->mWidget : nullptr; }
    static QWidget* ContentOf(const Window* window) { return window ? window->ContentWidget() : nullptr; }
    static Control* ControlOf(QWidget* widget) { return Control::FromWidget(widget); }
};

inline QWidget* NativeWidgetOf(const Control* control) { return NativeWidgetAccess::Of(control); }
// The widget of a window's content area, which holds its controls.
inline QWidget* ContentWidgetOf(const Window* window) { return NativeWidgetAccess::ContentOf(window); }
// The control a widget (or one of its ancestors) belongs to, or none.
inline Control* ControlOfWidget(QWidget* widget) { return NativeWidgetAccess::ControlOf(widget); }
