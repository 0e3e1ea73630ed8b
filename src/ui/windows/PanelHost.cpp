/*
 * Applies a panel-host frame to a window in one pass: first the frame's kind, limits, size and
 * buttons, then the settings that every host shares.
 */
#include "ui/windows/PanelHost.h"

void ApplyPanelHostLayout(WindowTPX& window, const PanelHostFrame& frame)
{
    window.SetType(frame.type);
    window.SetMinimumWidth(frame.minimumWidth);
    window.SetMinimumHeight(frame.minimumHeight);
    // The upper limits are 32000 on both axes whatever the frame, so the frame's minimums are its
    // only real limits.
    window.SetMaximumWidth(32000);
    window.SetMaximumHeight(32000);
    window.SetWidth(frame.width);
    window.SetHeight(frame.height);
    window.SetResizeable(frame.resizeable);
    window.SetHasCloseButton(frame.closeButton);
    window.SetHasMinimizeButton(frame.minimizeButton);
    window.SetHasMaximizeButton(frame.maximizeButton);
    window.SetHasFullScreenButton(false);
    window.SetTitle(QString());
    window.SetDefaultLocation(Window::LocationParentWindowScreen);
    window.SetHasBackgroundColor(false);
    window.SetBackgroundColor(Qt::white);
    window.SetMenuBarVisible(true);
}
