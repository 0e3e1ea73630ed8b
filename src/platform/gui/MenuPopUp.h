#pragma once
// A menu popped up where the mouse is, waiting for the user: the framework's
// pop-up of a menu without a position. Tests replace the service to choose a
// row (or none) instead of showing the menu.
#include "platform/gui/MenuItem.h"

class MenuPopUpService {
public:
    virtual ~MenuPopUpService() = default;
    // Shows the menu's rows and answers the chosen one, or none when the
    // menu was dismissed.
    virtual MenuItemPtr PopUp(const MenuItemPtr& menu) = 0;
};

// Pops the menu up through the service in use; none for no menu.
MenuItemPtr PopUpMenu(const MenuItemPtr& menu);

// Installs a service (not owned); nullptr restores the real pop-up. Answers the previous one.
MenuPopUpService* SetMenuPopUpService(MenuPopUpService* service);
