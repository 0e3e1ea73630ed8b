/*
 * Gives the game window its timer holder, its scale factor, the list of events it answers and its
 * menu-item accessors. Each named accessor goes through MenuItemNamed, whether the header's macro
 * list generates it or it is written out for the indexed dividers. MenuItemNamed walks the menu
 * bar for the first item whose name matches without regard to case and, when an index is given,
 * whose Index matches too.
 */
#include "game/window/wndMain.h"

#include "game/window/GameDrawing.h"
#include "game/window/wndMainTimers.h"
#include "platform/runtime/Exceptions.h"

// The timer holder must exist before _CreateControls0 runs, because that method fills its ByName
// list through this pointer.
wndMain::wndMain() : mTimers(std::make_unique<wndMainTimers>()) {}

wndMain::~wndMain() = default;

double wndMain::ScaleFactor() const { return WindowScaleFactor(this); }

bool wndMain::IsEventImplemented(const QString& eventName) const
{
    static const QStringList handled = {QStringLiteral("Resized"),         QStringLiteral("Moved"),
                                        QStringLiteral("Activate"),        QStringLiteral("Close"),
                                        QStringLiteral("Deactivate"),      QStringLiteral("Open"),
                                        QStringLiteral("EnableMenuItems"), QStringLiteral("Paint"),
                                        QStringLiteral("KeyDown"),         QStringLiteral("MouseMove")};
    // The match ignores case, so "paint" and "PAINT" count as handled as well.
    return handled.contains(eventName, Qt::CaseInsensitive);
}

MenuItemPtr wndMain::MenuItemNamed(const QString& name, MenuItem::Kind kind, std::optional<qint64> index) const
{
    MenuBarPtr bar = MenuBar();
    if (!bar) throw NilObjectException(QStringLiteral("The game window has no menu bar"));
    MenuItemPtr found;
    bar->ForEach([&](const MenuItemPtr& item) {
        // Once an item is found, later matches are skipped, so the first one in the bar's ForEach
        // order wins.
        if (found || item->Name().compare(name, Qt::CaseInsensitive) != 0) return;
        if (index && item->Index() != *index) return;
        found = item;
    });
    // A Plain kind skips the kind check. When no item matches, null is returned without an
    // exception, while a missing menu bar throws. For example, HelpAbout asks for the Apple kind,
    // so an item named HelpAbout of any other kind throws IllegalCastException.
    if (found && kind != MenuItem::Kind::Plain && found->ItemKind() != kind)
        throw IllegalCastException(QStringLiteral("The menu item ") + name + QStringLiteral(" is of another class"));
    return found;
}

#define QM_DEFINE_WNDMAIN_MENU_ITEM(name, kind) \
    MenuItemPtr wndMain::name() const { return MenuItemNamed(QStringLiteral(#name), MenuItem::Kind::kind); }
QM_WNDMAIN_MENU_ITEMS(QM_DEFINE_WNDMAIN_MENU_ITEM)
#undef QM_DEFINE_WNDMAIN_MENU_ITEM

MenuItemPtr wndMain::HelpDividerSection3(qint64 index) const
{
    return MenuItemNamed(QStringLiteral("HelpDividerSection3"), MenuItem::Kind::Application, index);
}
MenuItemPtr wndMain::HelpDividerSection2(qint64 index) const
{
    return MenuItemNamed(QStringLiteral("HelpDividerSection2"), MenuItem::Kind::Plain, index);
}
MenuItemPtr wndMain::HelpDividerSection1(qint64 index) const
{
    return MenuItemNamed(QStringLiteral("HelpDividerSection1"), MenuItem::Kind::Plain, index);
}
