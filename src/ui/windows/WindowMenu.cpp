/*
 * Keeps the Window menu's per-window entries. WindowMenuCreate removes every MenuItem_Window and
 * adds a fresh, disabled one for each listed window, tagged with that window's Handle.
 * WindowMenuEnable later matches entries back to windows by that tag to check, retitle and enable
 * them. Choosing an entry looks the window up by the same tag and shows it. Both passes use Listed
 * and EntryText, so they agree on which windows appear and how their "&" is shown.
 */
#include "ui/windows/WindowMenu.h"

#include "app/MenuAccessors.h"
#include "core/GlobalMethods.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Application.h"
#include "ui/windows/WindowTPX.h"

#include <QHash>

// Passed through LiteralAsStringTPX before the comparison in WindowMenuCreate, so the converted
// form is what a title must start with.
const char* const CoreBasicUI::kWindowMenuTitlePrefix = "Quillmere II - ";

namespace {

// The window as a WindowTPX when the Window menu lists it, else none.
WindowTPX* Listed(const WindowPtr& window)
{
    // Only document windows qualify, and a hidden window is left out even when it asks to be
    // listed.
    if (window->Frame() != Window::TypeDocument || !window->Visible()) return nullptr;
    auto* tpx = dynamic_cast<WindowTPX*>(window.get());
    return tpx && tpx->IncludeInWindowMenu() ? tpx : nullptr;
}

// The Window menu, or none without an application, a menu bar or the menu.
MenuItemPtr TheWindowMenu()
{
    Application* app = Application::Current();
    if (!app || !app->MenuBar()) return nullptr;
    return WindowMenu();
}

// A menu reads "&" as the mark of the next letter's access key; a window title
// is shown as written, so each of its "&" is doubled.
QString EntryText(const QString& title)
{
    QString text = title;
    return text.replace(u'&', QStringLiteral("&&"));
}

void EnableBringAllToFront()
{
    if (MenuItemPtr item = WindowBringAlltoFront()) item->Enable();
}

} // namespace

void CoreBasicUI::WindowMenuCreate()
{
    MenuItemPtr menu = TheWindowMenu();
    if (!menu) return;
    // Walks backwards so that removing an entry does not shift the indexes still to be visited;
    // items that are not MenuItem_Window stay.
    for (int i = menu->Count() - 1; i >= 0; --i)
        if (dynamic_cast<MenuItem_Window*>(menu->Item(i).get())) menu->Remove(i);

    // app cannot be none here, since TheWindowMenu returns a menu only when there is an
    // application.
    Application* app = Application::Current();
    const QString prefix = GlobalMethods::LiteralAsStringTPX(QString::fromUtf8(kWindowMenuTitlePrefix));
    const int count = app->WindowCount();
    for (int i = 0; i < count; ++i) {
        const WindowPtr window = app->Window(i);
        if (!Listed(window)) continue;
        auto entry = std::make_shared<MenuItem_Window>();
        const QString title = window->Title();
        // The prefix is cut only in this pass; WindowMenuEnable sets the full title. For example,
        // a title made of the prefix followed by "Notes" reads "Notes" until the next enabling
        // pass.
        entry->SetText(EntryText(GlobalMethods::LeftMatchTPX(title, prefix) ? title.mid(prefix.size()) : title));
        entry->SetChecked(false);
        entry->SetTag(QVariant::fromValue(window->Handle()));
        entry->SetEnabled(false);
        // AutoEnable is off, so the entry's state is left to WindowMenuEnable.
        entry->SetAutoEnable(false);
        menu->AddMenu(entry);
    }
}

void CoreBasicUI::WindowMenuEnable()
{
    Application* app = Application::Current();
    if (!app || !app->MenuBar()) return;
    QHash<qint64, bool> front;
    QHash<qint64, WindowPtr> windows;
    const int count = app->WindowCount();
    for (int i = 0; i < count; ++i) {
        const WindowPtr window = app->Window(i);
        WindowTPX* tpx = Listed(window);
        if (!tpx) continue;
        // Only index 0 can be marked as front, and not while it is minimised. If the window at
        // index 0 is not listed, no entry is checked.
        if (i == 0 && !tpx->IsMinimizedTPX()) front.insert(window->Handle(), true);
        windows.insert(window->Handle(), window);
    }

    if (MenuItemPtr prefs = EditPreferences()) prefs->Enable();
    MenuItemPtr menu = WindowMenu();
    if (!menu) return;
    for (int i = menu->Count() - 1; i >= 0; --i) {
        const MenuItemPtr item = menu->Item(i);
        if (dynamic_cast<MenuItem_Window*>(item.get())) {
            const qint64 handle = item->Tag().toLongLong();
            // A handle missing from the map yields an empty WindowPtr.
            const WindowPtr window = windows.value(handle);
            // An entry whose window has gone keeps its state until the next rebuild.
            if (!window) continue;
            // The static_cast holds because the map only holds windows that passed Listed, and
            // Listed already checked the WindowTPX cast.
            auto* tpx = static_cast<WindowTPX*>(window.get());
            // A minimised window is never checked; any other is checked only when its handle is in
            // front.
            item->SetChecked(tpx->IsMinimizedTPX() ? false : front.value(handle, false));
            item->SetText(EntryText(window->Title()));
            item->Enable();
        }
        EnableBringAllToFront();
    }
}

bool MenuItem_Window::Event_Action()
{
    Application* app = Application::Current();
    if (!app) return false;
    // Searches every window, listed or not. Show with False brings the window forward when the
    // application is not in front.
    const qint64 handle = Tag().toLongLong();
    const int count = app->WindowCount();
    for (int i = 0; i < count; ++i) {
        const WindowPtr window = app->Window(i);
        auto* tpx = dynamic_cast<WindowTPX*>(window.get());
        if (tpx && window->Handle() == handle) {
            tpx->Show(QString(), false);
            return true;
        }
    }
    return false;
}
