#pragma once
// The program's one menu bar: File, Edit, View, Music, Window and Help, built
// item by item on the first call of the accessor MenuBarMain().
#include "platform/gui/MenuItem.h"

#include <memory>

class MenuBarMain : public MenuBar {
public:
    // Builds the six menus in order.
    MenuBarMain();

private:
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildViewMenu();
    void BuildMusicMenu();
    void BuildWindowMenu();
    void BuildHelpMenu();
};

// The one menu bar: built on the first call, the same object afterwards.
std::shared_ptr<class MenuBarMain> MenuBarMain();

// Forgets the bar so the next call builds a new one (tests only).
void _ResetMenuBarMainForTesting();
