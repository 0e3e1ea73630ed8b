#pragma once
// How a toolbar back end reports to the toolbar: a click on a native button,
// by the button's name, and a row chosen from a menu the platform showed for one.
#include "platform/gui/MenuItem.h"

#include <QString>

class ToolItem;

class ButtonInterfaceTPX {
public:
    virtual ~ButtonInterfaceTPX() = default;
    virtual void ButtonPressed(const QString& identifier) = 0;
    virtual void DropDownMenuAction(ToolItem* item, const MenuItemPtr& menuItem) = 0;
};
