#include "platform/gui/MenuPopUp.h"

#include "platform/runtime/ReplaceableService.h"

#include <QAction>
#include <QCursor>
#include <QHash>
#include <QMenu>

namespace {

// Builds the rows of menu into native, remembering which action stands for which row.
void AddRows(QMenu* native, const MenuItemPtr& menu, QHash<QAction*, MenuItemPtr>& rows)
{
    for (int i = 0; i < menu->Count(); ++i) {
        const MenuItemPtr row = menu->Item(i);
        if (!row->Visible()) continue;
        if (row->IsDivider()) {
            native->addSeparator();
            continue;
        }
        if (row->Count() > 0) {
            QMenu* sub = native->addMenu(row->Text());
            sub->setEnabled(row->Enabled());
            AddRows(sub, row, rows);
            continue;
        }
        QAction* action = native->addAction(row->Text());
        action->setEnabled(row->Enabled());
        action->setCheckable(row->Checked());
        action->setChecked(row->Checked());
        rows.insert(action, row);
    }
}

class NativeMenuPopUp final : public MenuPopUpService {
public:
    MenuItemPtr PopUp(const MenuItemPtr& menu) override
    {
        QMenu native;
        QHash<QAction*, MenuItemPtr> rows;
        AddRows(&native, menu, rows);
        QAction* chosen = native.exec(QCursor::pos());
        return chosen ? rows.value(chosen) : nullptr;
    }
};

ReplaceableService<MenuPopUpService> gPopUp([]() -> MenuPopUpService& {
    static NativeMenuPopUp popUp;
    return popUp;
});

} // namespace

MenuItemPtr PopUpMenu(const MenuItemPtr& menu)
{
    if (!menu) return nullptr;
    return gPopUp.Current().PopUp(menu);
}

MenuPopUpService* SetMenuPopUpService(MenuPopUpService* service) { return gPopUp.Replace(service); }
