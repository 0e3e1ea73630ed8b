/*
 * Lays out the floating, resizable Version History window and fills it with one HTML viewer that
 * covers the 600 × 400 window, anchored to fill it, with page edit commands added.
 */
#include "updates/wndVersionHistory.h"

#include "ui/windows/ControlPlacement.h"
#include "updates/PageEditCommands.h"

void wndVersionHistory::Layout()
{
    SetTitle(QStringLiteral("Version History"));
    SetWidth(600);
    SetHeight(400);
    SetMinimumWidth(64);
    SetMinimumHeight(64);
    SetMaximumWidth(32000);
    SetMaximumHeight(32000);
    SetType(TypeFloating);
    SetDefaultLocation(LocationParentWindowScreen);
    SetResizeable(true);
}

void wndVersionHistory::CreateControls()
{
    mMessage = AddControl<HTMLViewerTPX>();
    Place(*mMessage, "htmlMessage", {0, 0, 600, 400}, Anchor::Fill);
    AddPageEditCommands(*mMessage);
}
