/*
 * Passes window events down a tree of containers. Open reaches the inner controls before the
 * container's own Open, and Close reaches the container first. A size change moves the inner
 * controls by the difference before the container hears Resizing or Resized.
 */
#include "platform/gui/ContainerControl.h"

#include <QWidget>

ContainerControl::ContainerControl(Window* owner) : Control(owner, new QWidget) {}

ContainerControl::~ContainerControl()
{
    // The controls' widgets live inside this container's widget.
    mControls.Clear();
}

void ContainerControl::_Open()
{
    for (int i = 0; i < mControls.Count(); ++i) mControls.At(i)->_Open();
    Event_Open();
}

void ContainerControl::_Close()
{
    Event_Close();
    for (int i = 0; i < mControls.Count(); ++i) mControls.At(i)->_Close();
}

void ContainerControl::_WindowActivated(bool active)
{
    if (active)
        Event_Activate();
    else
        Event_Deactivate();
    for (int i = 0; i < mControls.Count(); ++i) mControls.At(i)->_WindowActivated(active);
}

void ContainerControl::_SizeChanged(int oldWidth, int oldHeight, bool live)
{
    // dw and dh are the change, not the new size: going from 200 to 260 wide gives every inner
    // control a dw of 60.
    const int dw = Width() - oldWidth, dh = Height() - oldHeight;
    for (int i = 0; i < mControls.Count(); ++i) mControls.At(i)->_HolderResized(dw, dh, live);
    if (live) {
        mResizedWhileLive = true;
        Event_Resizing();
    } else {
        Event_Resized();
    }
}

void ContainerControl::_WindowResizeEnded()
{
    // Only a container whose size changed during the drag hears Resized here, but the walk goes on
    // to inner containers either way.
    if (mResizedWhileLive) {
        mResizedWhileLive = false;
        Event_Resized();
    }
    for (int i = 0; i < mControls.Count(); ++i)
        if (auto* inner = dynamic_cast<ContainerControl*>(mControls.At(i))) inner->_WindowResizeEnded();
}
