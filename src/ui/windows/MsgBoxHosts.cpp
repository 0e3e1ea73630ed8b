/*
 * Builds the three message-box windows from one base. Each constructor passes its window kind and
 * whether it has a close box, and the base fills a fixed frame from them. Layout and
 * CreateControls hand that frame to the shared panel-host helpers. Only the document kind gets a
 * close box and a full redraw on activation.
 */
#include "ui/windows/MsgBoxHosts.h"

#include "ui/windows/ccMsgBox.h"

MsgBoxHostTPX::MsgBoxHostTPX(int type, bool hasCloseButton)
    : mHost{.type = type,
            .width = 475,
            .height = 106,
            .minimumWidth = 64,
            .minimumHeight = 64,
            .resizeable = false,
            .closeButton = hasCloseButton,
            .minimizeButton = false,
            .maximizeButton = false}
{
}

ccMsgBox* MsgBoxHostTPX::ctnMsgBox() const
{
    // The name matches the one _CreateControls0 gives the panel; the cast yields none when the
    // control found is not a ccMsgBox.
    return dynamic_cast<ccMsgBox*>(ControlNamed(QStringLiteral("ctnMsgBox")));
}

void MsgBoxHostTPX::Layout() { ApplyPanelHostLayout(*this, mHost); }

void MsgBoxHostTPX::CreateControls() { _CreateControls0(); }

void MsgBoxHostTPX::_CreateControls0() { AddHostedPanel<ccMsgBox>(*this, "ctnMsgBox", mHost); }

wndMsgBoxModal::wndMsgBoxModal() : MsgBoxHostTPX(TypeMovableModal, false) {}

wndMsgBoxSheet::wndMsgBoxSheet() : MsgBoxHostTPX(TypeSheet, false) {}

wndMsgBox::wndMsgBox() : MsgBoxHostTPX(TypeDocument, true) {}

void wndMsgBox::OnActivate() { Refresh(true); }
