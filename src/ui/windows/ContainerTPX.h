#pragma once
// The base class of the library's panels, the counterpart of WindowTPX. It
// handles the framework's Open, Activate, Deactivate, Resized and Resizing of
// the panel, does its own work and raises the event of the same name to the
// concrete panel through its On... hook; Open is followed at once by Activate.
// The framework's other panel events reach the concrete panel directly.
#include "platform/gui/ContainerControl.h"

class ContainerTPX : public ContainerControl {
public:
    using ContainerControl::ContainerControl;

    // True after Open, Activate and PerformActivation; False after Deactivate.
    bool isActive() const { return mIsActive; }

    // Clears the undo history of the panel's undo-aware text controls.
    virtual void ResetUndo();
    // Asks the panel's self-drawing controls to redraw.
    virtual void ActivateDeactivate();
    // Marks the panel active, and nothing else.
    virtual void PerformActivation() { mIsActive = true; }

    void Event_Resized() final;
    void Event_Resizing() final;
    void Event_Open() final;
    void Event_Deactivate() final;
    void Event_Activate() final;

protected:
    virtual void OnOpen() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnResizing() {}
    virtual void OnResized() {}

private:
    bool mIsActive = false;
};
