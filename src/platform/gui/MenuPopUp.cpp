/*
 * Shows a menu model as a one-off Qt pop-up. Fill copies the visible items into a fresh QMenu and
 * records which action stands for which item, and the chosen action is mapped back to its item.
 * The chooser can be replaced, so tests can answer without a pop-up.
 */
#include "platform/gui/MenuPopUp.h"

#include "platform/runtime/ReplaceableService.h"

#include <QAction>
#include <QCursor>
#include <QHash>
#include <QMenu>

namespace {

// Mirrors the items below the menu into the Qt menu, remembering which action
// stands for which item.
void Fill(QMenu& target, const MenuItemPtr& menu, QHash<QAction*, MenuItemPtr>& actions)
{
    for (int i = 0; i < menu->Count(); ++i) {
        const MenuItemPtr item = menu->Item(i);
        if (!item->Visible()) continue;
        if (item->IsDivider()) {
            target.addSeparator();
            continue;
        }
        // An item with children becomes a submenu with no action of its own, so it can never be
        // the answer.
        if (item->Count() > 0) {
            QMenu* sub = target.addMenu(item->Text());
            sub->setEnabled(item->Enabled());
            Fill(*sub, item, actions);
            continue;
        }
        QAction* action = target.addAction(item->Text());
        action->setEnabled(item->Enabled());
        // Only checked items are made checkable, so unchecked items show no check mark.
        action->setCheckable(item->Checked());
        action->setChecked(item->Checked());
        actions.insert(action, item);
    }
}

class QtMenuChooser final : public MenuChooser {
public:
    MenuItemPtr Choose(const MenuItemPtr& menu) override
    {
        QMenu popup;
        QHash<QAction*, MenuItemPtr> actions;
        Fill(popup, menu, actions);
        // exec blocks in its own event loop until the user picks or dismisses; a null action means
        // the menu was dismissed.
        QAction* chosen = popup.exec(QCursor::pos());
        return chosen ? actions.value(chosen) : nullptr;
    }
};

MenuChooser& RealChooser()
{
    static QtMenuChooser chooser;
    return chooser;
}

ReplaceableService<MenuChooser> gChooser(RealChooser);

} // namespace

MenuChooser* SetMenuChooser(MenuChooser* chooser) { return gChooser.Replace(chooser); }

MenuItemPtr PopUpMenu(const MenuItemPtr& menu)
{
    if (!menu) return nullptr;
    return gChooser.Current().Choose(menu);
}
