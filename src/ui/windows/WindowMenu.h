#pragma once
// The Window menu: below its fixed items, one entry for each open document
// window that is a WindowTPX, visible and listed (IncludeInWindowMenu), in
// front-to-back order. The entries are rebuilt whenever a window opens,
// activates, deactivates or closes, and brought up to date (the frontmost
// window checked, full titles, enabled) in every menu-enabling pass.
#include "platform/gui/MenuItem.h"

// One window entry. Its Tag holds the window's Handle; choosing it shows that window.
class MenuItem_Window : public MenuItem {
public:
    MenuItem_Window() = default;
    // Shows the window whose Handle the Tag holds; False when none has it any more.
    bool Event_Action() override;
};

namespace CoreBasicUI {

// The title prefix an entry leaves out when the menu is rebuilt.
extern const char* const kWindowMenuTitlePrefix;

// Replaces the window entries by one disabled, unchecked entry for each listed window.
void WindowMenuCreate();
// The Window menu's part of a menu-enabling pass: enables Edit > Preferences,
// brings each entry whose window is still listed up to date and enables
// Window > Bring All to Front.
void WindowMenuEnable();

} // namespace CoreBasicUI
