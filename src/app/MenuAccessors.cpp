/*
 * Resolves menu items by name through the current application's menu bar, with a kind check, and
 * expands one accessor for each entry of QM_MENU_ACCESSORS.
 */
#include "app/MenuAccessors.h"

#include "platform/runtime/Application.h"
#include "platform/runtime/Exceptions.h"

MenuItemPtr LookupMenuItem(const QString& name, MenuItem::Kind kind)
{
    Application* app = Application::Current();
    if (!app) throw NilObjectException(QStringLiteral("There is no application object"));
    MenuBarPtr bar = app->MenuBar();
    if (!bar) throw NilObjectException(QStringLiteral("The application has no menu bar"));
    MenuItemPtr item = bar->_Lookup(name);
    // A missing item passes through as none. For example, LookupMenuItem("HelpAbout", Apple)
    // raises if the found item is of kind Plain.
    if (item && kind != MenuItem::Kind::Plain && item->ItemKind() != kind)
        throw IllegalCastException(QStringLiteral("The menu item %1 is not of the expected kind").arg(name));
    return item;
}

#define QM_DEFINE_MENU_ACCESSOR(name, kind) \
    MenuItemPtr name() { return LookupMenuItem(QStringLiteral(#name), MenuItem::Kind::kind); }
QM_MENU_ACCESSORS(QM_DEFINE_MENU_ACCESSOR)
#undef QM_DEFINE_MENU_ACCESSOR
