/*
 * The QPointer is cleared by Qt when the watched widget is destroyed.
 */
#include "platform/gui/ControlWatch.h"

#include "platform/gui/detail/NativeWidget.h"

#include <QWidget>

ControlWatch::ControlWatch(const Control* control) : mWidget(NativeWidgetOf(control)), mHadWidget(mWidget != nullptr) {}
