/*
 * Both functions check the menu through Required and build a fresh MenuItem. They set it up fully
 * and add it with AddMenu only as their last step.
 */
#include "ui/windows/ExtensionMenu.h"

#include "platform/runtime/Exceptions.h"

namespace {

MenuItem& Required(const MenuItemPtr& menu)
{
    if (!menu) throw NilObjectException(QStringLiteral("The menu is nil"));
    return *menu;
}

} // namespace

void ExtensionMenu::AppendTPX(const MenuItemPtr& menu, const QString& text, const QVariant& tag, bool enabled,
                              const PictureTPXPtr& icon, bool checked, const QString& name, bool autoEnable,
                              qint64 index)
{
    MenuItem& target = Required(menu);
    auto item = MenuItem::Create();
    // A nil icon leaves the item without one; reading Pic may build the 1x half by scaling.
    if (icon) item->SetIcon(icon->Pic);
    item->SetText(text);
    item->SetTag(tag);
    item->SetEnabled(enabled);
    item->SetChecked(checked);
    item->SetName(name);
    item->SetAutoEnable(autoEnable);
    // The index is set before AddMenu adds the item.
    if (index != -1) item->SetIndex(index);
    target.AddMenu(item);
}

void ExtensionMenu::AddSeparatorTPX(const MenuItemPtr& menu)
{
    MenuItem& target = Required(menu);
    auto item = MenuItem::Create();
    // The text "-" is what marks the item as a separator.
    item->SetText(QStringLiteral("-"));
    item->SetAutoEnable(false);
    item->SetEnabled(false);
    target.AddMenu(item);
}
