#pragma once
// Shows a menu of the menu model as a pop-up at the mouse and answers the
// item the user chose, or none when the menu was dismissed. Tests install a
// chooser that answers at once.
#include "platform/gui/MenuItem.h"

class MenuChooser {
public:
    virtual ~MenuChooser() = default;
    virtual MenuItemPtr Choose(const MenuItemPtr& menu) = 0;
};

// Installs a chooser (not owned); nullptr restores the real pop-up. Answers the previous one.
MenuChooser* SetMenuChooser(MenuChooser* chooser);

// The framework's MenuItem.PopUp without a position.
MenuItemPtr PopUpMenu(const MenuItemPtr& menu);
