/*
 * Place sets the name, the bounds and the four anchor locks, then enables and shows the control
 * last, overriding whatever it had before.
 */
#include "ui/windows/ControlPlacement.h"

void Place(Control& control, const char* name, const Bounds& bounds, const Anchors& anchors)
{
    control.SetName(QString::fromLatin1(name));
    control.SetLeft(bounds.left);
    control.SetTop(bounds.top);
    control.SetWidth(bounds.width);
    control.SetHeight(bounds.height);
    control.SetLockLeft(anchors.left);
    control.SetLockTop(anchors.top);
    control.SetLockRight(anchors.right);
    control.SetLockBottom(anchors.bottom);
    control.SetEnabled(true);
    control.SetVisible(true);
}
