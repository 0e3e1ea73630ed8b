#include "ui/windows/MsgBoxHosts.h"

#include "ui/windows/ccMsgBox.h"

MsgBoxHostTPX::MsgBoxHostTPX(int type, bool hasCloseButton) : mHostType(type), mHostCloseButton(hasCloseButton) {}

ccMsgBox* MsgBoxHostTPX::ctnMsgBox() const
{
    return dynamic_cast<ccMsgBox*>(ControlNamed(QStringLiteral("ctnMsgBox")));
}

void MsgBoxHostTPX::Layout()
{
    SetMinimumWidth(64);
    SetMinimumHeight(64);
    SetMaximumWidth(32000);
    SetMaximumHeight(32000);
    SetWidth(475);
    SetHeight(106);
    SetType(mHostType);
    SetTitle(QString());
    SetHasCloseButton(mHostCloseButton);
    SetHasMaximizeButton(false);
    SetHasMinimizeButton(false);
    SetHasFullScreenButton(false);
    SetResizeable(false);
    SetDefaultLocation(LocationParentWindowScreen);
    SetHasBackgroundColor(false);
    SetBackgroundColor(Qt::white);
    SetMenuBarVisible(true);
}

void MsgBoxHostTPX::CreateControls() { _CreateControls0(); }

void MsgBoxHostTPX::_CreateControls0()
{
    AddControl<ccMsgBox>()->SetName(QStringLiteral("ctnMsgBox"));
    ccMsgBox* panel = ctnMsgBox();
    panel->SetLeft(0);
    panel->SetTop(0);
    panel->SetWidth(475);
    panel->SetHeight(106);
    panel->SetLockLeft(true);
    panel->SetLockTop(true);
    panel->SetLockRight(true);
    panel->SetLockBottom(true);
    panel->SetVisible(true);
    panel->SetEnabled(true);
}

wndMsgBoxModal::wndMsgBoxModal() : MsgBoxHostTPX(TypeMovableModal, false) {}

wndMsgBoxSheet::wndMsgBoxSheet() : MsgBoxHostTPX(TypeSheet, false) {}

wndMsgBox::wndMsgBox() : MsgBoxHostTPX(TypeDocument, true) {}

void wndMsgBox::OnActivate() { Refresh(true); }
