#pragma once
// Places a control of the update windows: its name, frame and the window
// edges it keeps its distance to.
#include "platform/gui/Control.h"

struct Anchors {
    bool left, top, right, bottom;
};

inline void Place(Control& control, const char* name, int left, int top, int width, int height, Anchors anchors)
{
    control.SetName(QString::fromLatin1(name));
    control.SetLeft(left);
    control.SetTop(top);
    control.SetWidth(width);
    control.SetHeight(height);
    control.SetLockLeft(anchors.left);
    control.SetLockTop(anchors.top);
    control.SetLockRight(anchors.right);
    control.SetLockBottom(anchors.bottom);
}
