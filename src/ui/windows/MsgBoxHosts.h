#pragma once
// The windows that hold one message each: the modal dialog every caller gets,
// a sheet of a parent window, and an ordinary window that does not block.
// Each is 475 wide, starts 106 high (the message sizes it before it shows),
// cannot be resized, has no title, and holds one panel, ctnMsgBox, that
// covers it and follows its height.
#include "ui/windows/PanelHost.h"

class ccMsgBox;

class MsgBoxHostTPX : public WindowTPX {
public:
    // The panel.
    ccMsgBox* ctnMsgBox() const;

    void Layout() override;
    void CreateControls() override;

protected:
    MsgBoxHostTPX(int type, bool hasCloseButton);

private:
    void _CreateControls0();

    PanelHostFrame mHost;
};

class wndMsgBoxModal : public MsgBoxHostTPX {
public:
    wndMsgBoxModal();
};

class wndMsgBoxSheet : public MsgBoxHostTPX {
public:
    wndMsgBoxSheet();
};

class wndMsgBox : public MsgBoxHostTPX {
public:
    wndMsgBox();

protected:
    // Redraws the whole window after each activation.
    void OnActivate() override;
};
