/*
 * Applies the shared dialog settings to a window in one pass; only the size comes from the caller.
 */
#include "dialogs/DialogLayout.h"

#include "ui/windows/WindowTPX.h"

void ApplyDialogLayout(WindowTPX& window, int width, int height)
{
    window.SetWidth(width);
    window.SetHeight(height);
    // Limits of 64 to 32000 on each side are set even though resizing is switched off below.
    window.SetMinimumWidth(64);
    window.SetMinimumHeight(64);
    window.SetMaximumWidth(32000);
    window.SetMaximumHeight(32000);
    window.SetType(Window::TypeDocument);
    window.SetResizeable(false);
    window.SetTitle(QString());
    window.SetHasCloseButton(true);
    window.SetHasMinimizeButton(false);
    window.SetHasMaximizeButton(false);
    window.SetHasFullScreenButton(false);
    window.SetDefaultLocation(Window::LocationParentWindowScreen);
    window.SetVisible(false);
    window.SetHasBackgroundColor(false);
    window.SetMenuBarVisible(true);
}
