#pragma once
// The floating window that shows the game's version history page.
#include "ui/controls/htmlview/HTMLViewerTPX.h"
#include "ui/windows/WindowTPX.h"

class wndVersionHistory : public WindowTPX {
public:
    void Layout() override;
    void CreateControls() override;

    HTMLViewerTPX* htmlMessage() const { return mMessage; }

private:
    HTMLViewerTPX* mMessage = nullptr;
};
