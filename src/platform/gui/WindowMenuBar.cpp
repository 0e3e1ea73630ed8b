/*
 * Decides which menu bar a window shows and sends menu commands to handlers the window registers.
 * The window's own bar comes first, then the application's bar. RemoveMenuBar marks the window as
 * having no bar at all, and SetMenuBar clears that mark. Each change rebuilds the mirror and then
 * works out visibility again. Handlers are keyed by lowercased item name, so names match whatever
 * their case.
 */
#include "platform/gui/Window.h"

#include "platform/gui/detail/MenuMirror.h"
#include "platform/gui/detail/WindowWidget.h"
#include "platform/runtime/Application.h"

#include <QMenuBar>

// --- Menus

MenuBarPtr Window::MenuBar() const
{
    // A window marked as having no bar shows neither its own bar nor the application's.
    if (mNoMenuBar) return nullptr;
    if (mOwnMenuBar) return mOwnMenuBar;
    Application* app = Application::Current();
    return app ? app->MenuBar() : nullptr;
}

void Window::SetMenuBar(const MenuBarPtr& bar)
{
    mNoMenuBar = false;
    mOwnMenuBar = bar;
    mMirror->Rebuild();
    UpdateMenuBarVisibility();
}

void Window::RemoveMenuBar()
{
    mNoMenuBar = true;
    mOwnMenuBar.reset();
    mMirror->Rebuild();
    UpdateMenuBarVisibility();
}

void Window::SetMenuBarVisible(bool value)
{
    mMenuBarVisible = value;
    UpdateMenuBarVisibility();
}

void Window::UpdateMenuBarVisibility()
{
    // Dialogs, sheets and floating windows show no menu bar, as on Windows.
    const bool shows = mMenuBarVisible && !mNoMenuBar && mType == TypeDocument;
    mWidget->menuBar()->setVisible(shows);
    PushGeometry();
}

void Window::AddMenuHandler(const QString& itemName, MenuHandler handler)
{
    mMenuHandlers.emplace(itemName.toLower(), std::move(handler));
}

bool Window::HasMenuHandler(const QString& itemName) const { return mMenuHandlers.contains(itemName.toLower()); }

bool Window::HandleMenu(const QString& itemName)
{
    auto it = mMenuHandlers.constFind(itemName.toLower());
    if (it == mMenuHandlers.constEnd() || !it.value()) return false;
    // The handler is copied out of the table before it runs, so a handler that changes
    // mMenuHandlers does not run from an entry that has been replaced.
    MenuHandler handler = it.value();
    return handler();
}
