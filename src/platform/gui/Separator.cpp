/*
 * Makes a sunken horizontal QFrame line into the framework's separator control.
 */
#include "platform/gui/Separator.h"

#include <QFrame>

Separator::Separator(Window* owner) : Control(owner, new QFrame)
{
    auto* rule = static_cast<QFrame*>(NativeWidget());
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
}
