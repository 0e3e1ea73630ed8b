/*
 * Keeps the application's version data, its menu handlers and a list of open windows ordered front
 * to back. It routes menu enabling and menu choices through the application, the frontmost window
 * and that window's focused control. The platform layer keeps the window list up to date through
 * _WindowOpened, _WindowActivated and _WindowClosed. Index 0 is always the latest opened or
 * activated window, which FrontmostWindow, UpdateMenuItems and ChooseMenuItem rely on. Quit walks
 * the list from the back, and mQuitting stops a second quit from starting while one runs.
 */
#include "platform/runtime/Application.h"

#include "platform/gui/Control.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>

Application::Application() = default;

Application::~Application()
{
    // Unregisters only when this object is the registered one, so destroying any other Application
    // leaves the registration as it is.
    if (Current() == this) RuntimeRegisterAppObject(nullptr);
}

void Application::_x_SetVersionData(qint64 major, qint64 minor, qint64 bug, qint64 nonRelease, qint64 stageCode,
                                    const QString& longVersion, const QString& shortVersion, const QString& packageInfo)
{
    mMajor = major;
    mMinor = minor;
    mBug = bug;
    mNonRelease = nonRelease;
    mStageCode = stageCode;
    mLongVersion = longVersion;
    mShortVersion = shortVersion;
    mPackageInfo = packageInfo;
}

void Application::SetMenuBar(const MenuBarPtr& bar) { mMenuBar = bar; }

void Application::_AddMenuHandler(const QString& itemName, MenuHandler handler)
{
    // Keys are lower-cased, so "Save" and "save" name the same handler; HasMenuHandler and
    // ChooseMenuItem lower-case their lookups to match.
    mMenuHandlers.emplace(itemName.toLower(), std::move(handler));
}

bool Application::HasMenuHandler(const QString& itemName) const { return mMenuHandlers.contains(itemName.toLower()); }

WindowPtr Application::Window(int index) const
{
    // Checked against WindowCount: with 2 windows open, index 2 or -1 raises.
    if (index < 0 || index >= WindowCount())
        throw OutOfBoundsException(QStringLiteral("Window index %1 is out of bounds").arg(index));
    return mWindows[static_cast<size_t>(index)];
}

WindowPtr Application::FrontmostWindow() const { return mWindows.empty() ? nullptr : mWindows.front(); }

WindowPtr Application::WindowWithHandle(qint64 handle) const
{
    for (const WindowPtr& window : mWindows)
        if (window->Handle() == handle) return window;
    return nullptr;
}

void Application::UpdateMenuItems()
{
    WindowPtr front = FrontmostWindow();
    // The front window's own bar is used whenever a window is open, and the application's bar only
    // when none is. If the front window has no bar, the framework pass is skipped, but the
    // EnableMenuItems events below still run.
    MenuBarPtr bar = front ? front->MenuBar() : mMenuBar;
    Control* focus = front ? front->Focus() : nullptr;
    if (bar) {
        // The framework's own part: items it enables by itself are on when they
        // are menus, dividers, the quit item or have a handler within reach;
        // every other item waits for an enabling handler.
        bar->ForEach([&](const MenuItemPtr& item) {
            // Bar items are left out and keep whatever enabled state they had.
            if (item->ItemKind() == MenuItem::Kind::Bar) return;
            bool on = false;
            // Items without AutoEnable end up disabled here, left for the EnableMenuItems events
            // to turn on.
            if (item->AutoEnable()) {
                const QString name = item->Name();
                on = item->Count() > 0 || item->IsDivider() || item->ItemKind() == MenuItem::Kind::Quit
                     || HasMenuHandler(name) || (front && front->HasMenuHandler(name))
                     || (focus && focus->_EnablesMenuItem(name));
            }
            item->SetEnabled(on);
        });
    }
    // The events run after the framework pass so they can override its choices, in the order
    // application, window, then control.
    Event_EnableMenuItems();
    if (front) front->Event_EnableMenuItems();
    if (focus) focus->Event_EnableMenuItems();
}

bool Application::ChooseMenuItem(const MenuItemPtr& item)
{
    if (!item) return false;
    // The item's own Action is asked first; True skips every other handler, the quit fallback
    // included.
    if (item->Event_Action()) return true;
    const QString name = item->Name();
    WindowPtr front = FrontmostWindow();
    if (front) {
        if (Control* focus = front->Focus(); focus && focus->HandleMenu(name)) return true;
        if (front->HandleMenu(name)) return true;
    }
    // The lookup is lower-cased to match the keys stored by _AddMenuHandler; an entry holding an
    // empty handler is passed over.
    if (auto it = mMenuHandlers.constFind(name.toLower()); it != mMenuHandlers.constEnd() && it.value()) {
        // The handler is called through a copy, so the call is not affected if the handler
        // replaces its own entry in mMenuHandlers.
        MenuHandler handler = it.value(); // the handler may rebind itself
        if (handler()) return true;
    }
    // The quit item reaches Quit only when nothing above handled it.
    if (item->ItemKind() == MenuItem::Kind::Quit) {
        Quit();
        return true;
    }
    return false;
}

void Application::OpenDocument(const FolderItemPtr& item) { Event_OpenDocument(item); }

void Application::Quit(int exitCode)
{
    // A Quit that comes in while one is running, for instance from a window's Close, returns at
    // once.
    if (mQuitting) return;
    mQuitting = true;
    // A refused quit clears the flag so that a later Quit can try again.
    if (Event_CancelClose()) {
        mQuitting = false;
        return;
    }
    Event_Close();
    // Whatever the application left open is closed now, from the back; a window
    // that refuses stops the quit. A window in the middle of its own close (the
    // quit may come from its Close) is on its way out already.
    const std::vector<WindowPtr> windows = mWindows;
    // Walks a copy of the list, so windows erased from mWindows during a close do not disturb the
    // loop.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const WindowPtr& window = *it;
        if (window->IsClosed() || window->IsClosing()) continue;
        // A refusing window resets the flag and ends the quit; windows closed before it stay
        // closed.
        if (!window->_CloseRequested(true)) {
            mQuitting = false;
            return;
        }
    }
    // Reached only when every open window has agreed to close; mQuitting stays set.
    RuntimeExitLoop(exitCode);
}

void Application::_WindowOpened(const WindowPtr& window)
{
    // A new window comes to the front.
    mWindows.insert(mWindows.begin(), window);
}

void Application::_WindowActivated(class Window* window)
{
    auto it = std::find_if(mWindows.begin(), mWindows.end(),
                           [window](const WindowPtr& w) { return w.get() == window; });
    // Nothing to do for an unknown window or one already at the front.
    if (it == mWindows.end() || it == mWindows.begin()) return;
    // A shared copy is kept so the window is not released between the erase and the insert.
    WindowPtr keep = *it;
    mWindows.erase(it);
    mWindows.insert(mWindows.begin(), keep);
}

void Application::_WindowClosed(class Window* window)
{
    // Matched by raw pointer; a window that is not in the list is ignored.
    std::erase_if(mWindows, [window](const WindowPtr& w) { return w.get() == window; });
}
