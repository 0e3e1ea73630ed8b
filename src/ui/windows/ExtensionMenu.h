#pragma once
// Building a menu item by item: an item with all its settings in one call, or
// a separator, appended at the end of the menu.
#include "platform/gui/MenuItem.h"
#include "ui/graphics/PictureTPX.h"

#include <QVariant>

namespace ExtensionMenu {

// index -1 leaves the item's Index as the framework sets it. Only the icon's
// 1x picture is used. NilObjectException for a menu of none.
void AppendTPX(const MenuItemPtr& menu, const QString& text, const QVariant& tag, bool enabled,
               const PictureTPXPtr& icon, bool checked, const QString& name, bool autoEnable, qint64 index);

// A disabled "-" item that is never enabled by the framework on its own.
void AddSeparatorTPX(const MenuItemPtr& menu);

} // namespace ExtensionMenu
