/*
 * Holds child controls inside one plain QWidget and passes the window's notifications down in
 * creation order: children open before the container and close after it. Live resizes raise
 * Resizing and set a flag, so one Resized follows when the window's resize ends.
 */
#include "platform/ContainerControl.h"

#include "platform/Exceptions.h"

#include <QWidget>

ContainerControl::ContainerControl(Window* owner) : Control(owner, new QWidget) {}

ContainerControl::~ContainerControl()
{
    // The controls' widgets live inside this container's widget.
    for (auto& control : mControls) control.reset();
}

Control* ContainerControl::ControlAt(int index) const
{
    // With three controls, indexes 0 to 2 are valid; -1 or 3 throw.
    if (index < 0 || index >= ControlCount())
        throw OutOfBoundsException(QStringLiteral("Control index %1 is out of bounds").arg(index));
    return mControls[static_cast<size_t>(index)].get();
}

Control* ContainerControl::ControlNamed(const QString& name) const
{
    // Case is ignored; with duplicate names the earliest-added control wins.
    for (const auto& control : mControls)
        if (control->Name().compare(name, Qt::CaseInsensitive) == 0) return control.get();
    return nullptr;
}

void ContainerControl::_Open()
{
    for (size_t i = 0; i < mControls.size(); ++i) mControls[i]->_Open();
    Event_Open();
}

void ContainerControl::_Close()
{
    Event_Close();
    for (size_t i = 0; i < mControls.size(); ++i) mControls[i]->_Close();
}

void ContainerControl::_WindowActivated(bool active)
{
    if (active) Event_Activate();
    else Event_Deactivate();
    for (size_t i = 0; i < mControls.size(); ++i) mControls[i]->_WindowActivated(active);
}

void ContainerControl::_SizeChanged(int oldWidth, int oldHeight, bool live)
{
    // Children get the change, not the new size: growing from 250 to 300 wide gives dw = 50.
    const int dw = Width() - oldWidth, dh = Height() - oldHeight;
    for (size_t i = 0; i < mControls.size(); ++i) mControls[i]->_HolderResized(dw, dh, live);
    if (live) {
        mResizedWhileLive = true;
        Event_Resizing();
    } else {
        Event_Resized();
    }
}

void ContainerControl::_WindowResizeEnded()
{
    if (mResizedWhileLive) {
        mResizedWhileLive = false;
        Event_Resized();
    }
    // Only containers are told, so a nested container can raise its own deferred Resized.
    for (size_t i = 0; i < mControls.size(); ++i)
        if (auto* inner = dynamic_cast<ContainerControl*>(mControls[i].get())) inner->_WindowResizeEnded();
}
