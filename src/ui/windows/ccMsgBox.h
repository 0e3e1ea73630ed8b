#pragma once
// The message-box panel, 475 x 106: the application icon at the left, the
// header in bold beside it, the description below in the small standard font
// and one "OK" button at the bottom right. It sits in a host window made for
// one message, which it keeps out of the Window menu; "OK" closes that window.
#include "platform/gui/ContainerControl.h"

class ApplicationIconCanvas;
class Label;
class PushButton;

class ccMsgBox : public ContainerControl {
public:
    explicit ccMsgBox(Window* owner);

    ApplicationIconCanvas* cvsAppIcon() const { return mIcon; }
    Label* lblHeader() const { return mHeader; }
    Label* lblDescription() const { return mDescription; }
    PushButton* btnDismiss() const { return mDismiss; }

    // Closes the window that holds the panel.
    void btnDismiss_Action(PushButton* button);
    // Takes the host out of the Window menu, then raises the panel's own Open.
    void Event_Open() final;

protected:
    virtual void OnOpen() {}

private:
    ApplicationIconCanvas* mIcon;
    Label* mHeader;
    Label* mDescription;
    PushButton* mDismiss;
};
