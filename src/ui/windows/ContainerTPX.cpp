/*
 * Each event handler sets mIsActive, runs the ControlWalks pass and calls the matching On hook, in
 * an order fixed per event.
 */
#include "ui/windows/ContainerTPX.h"

#include "ui/windows/ControlWalks.h"
#include "ui/windows/WindowTPX.h"

void ContainerTPX::ResetUndo() { ControlWalks::ResetUndo(*this); }

void ContainerTPX::ActivateDeactivate() { ControlWalks::RedrawForActivation(*this, true); }

void ContainerTPX::Event_Resized() { OnResized(); }

void ContainerTPX::Event_Resizing() { OnResizing(); }

void ContainerTPX::Event_Open()
{
    const int count = ControlCount();
    // Control heights are adjusted before OnOpen, so the panel's open code sees the final heights.
    for (int i = 0; i < count; ++i) {
        Control* control = ControlAt(i);
        WindowTPX::AdjustControlHeightForWin32TPX(control);
        WindowTPX::DebugCheckControlHeightsMacTPX(control);
    }
    OnOpen();
    // The flag is set before OnActivate, so the hook already reads isActive as true.
    mIsActive = true;
    OnActivate();
    ActivateDeactivate();
}

void ContainerTPX::Event_Activate()
{
    mIsActive = true;
    // The controls redraw before the hook runs, here and in Event_Deactivate.
    ActivateDeactivate();
    OnActivate();
}

void ContainerTPX::Event_Deactivate()
{
    mIsActive = false;
    ActivateDeactivate();
    OnDeactivate();
}
