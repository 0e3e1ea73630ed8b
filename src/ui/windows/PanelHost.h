#pragma once
// A window that holds one panel, which covers it and follows its size: the
// message box's hosts and the bug reporter's windows. They differ in kind,
// size and title-bar buttons; the rest they share: no title until the panel
// gives one, centred on the parent window's screen, no background colour of
// their own, and the menu bar.
#include "ui/windows/ControlPlacement.h"
#include "ui/windows/WindowTPX.h"

struct PanelHostFrame {
    int type;
    int width, height; // the window's at first, and its panel's
    int minimumWidth, minimumHeight;
    bool resizeable;
    bool closeButton, minimizeButton, maximizeButton;
};

void ApplyPanelHostLayout(WindowTPX& window, const PanelHostFrame& frame);

// Makes the panel, under its name, over the whole window.
template <class Panel>
Panel* AddHostedPanel(WindowTPX& window, const char* name, const PanelHostFrame& frame)
{
    return AddPlaced<Panel>(window, name, {0, 0, frame.width, frame.height}, Anchor::Fill);
}
