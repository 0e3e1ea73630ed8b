#pragma once
// The framework's application class. Exactly one object of a subclass is
// registered with the run-time (see Runtime.h); the framework raises the
// application events on it.
#include "platform/gui/MenuItem.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <exception>
#include <memory>
#include <vector>

class RuntimeException;
class Window;
class FolderItem;
class Control;
using FolderItemPtr = std::shared_ptr<FolderItem>;
using WindowPtr = std::shared_ptr<Window>;

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered application object, or none before registration.
    static Application* Current();

    // --- Version data: set once, read through the properties below.
    void _x_SetVersionData(qint64 major, qint64 minor, qint64 bug, qint64 nonRelease, qint64 stageCode,
                           const QString& longVersion, const QString& shortVersion, const QString& packageInfo);
    qint64 MajorVersion() const { return mMajor; }
    qint64 MinorVersion() const { return mMinor; }
    qint64 BugVersion() const { return mBug; }
    qint64 NonReleaseVersion() const { return mNonRelease; }
    qint64 StageCode() const { return mStageCode; }
    QString LongVersion() const { return mLongVersion; }
    QString ShortVersion() const { return mShortVersion; }
    QString PackageInfo() const { return mPackageInfo; }

    // The framework's display-driver check; there is nothing to check here.
    void _SanityCheckWDDM() {}

    // --- Menus
    MenuBarPtr MenuBar() const { return mMenuBar; }
    void SetMenuBar(const MenuBarPtr& bar);
    // Binds the application's handler of the menu item of that name.
    void _AddMenuHandler(const QString& itemName, MenuHandler handler);
    bool HasMenuHandler(const QString& itemName) const;

    // Brings every menu item of the frontmost window's bar up to date: the
    // framework's own enabling, then the application's EnableMenuItems, then the
    // frontmost window's, then its focused control's.
    void UpdateMenuItems();
    // Runs the command of a chosen item: the item's own Action, the focused
    // control, the frontmost window, then the application; the first that
    // answers True ends it.
    // The quit item falls back to the quit action. Answers whether something handled it.
    bool ChooseMenuItem(const MenuItemPtr& item);

    // --- Windows, index 0 the frontmost (most recently activated).
    int WindowCount() const { return static_cast<int>(mWindows.size()); }
    WindowPtr Window(int index) const; // raises OutOfBoundsException
    // The frontmost window, or none.
    WindowPtr FrontmostWindow() const;
    // The open window with that Handle, or none.
    WindowPtr WindowWithHandle(qint64 handle) const;

    // --- Documents and quitting
    // Raises OpenDocument with the item.
    void OpenDocument(const FolderItemPtr& item);
    // Starts the quit sequence: CancelClose, Close, every window closed; the
    // event loop then ends with the code. Refused when CancelClose answers True
    // or a window refuses to close.
    void Quit(int exitCode = 0);
    bool IsQuitting() const { return mQuitting; }

    // --- Events the framework raises; subclasses override them.
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual bool Event_CancelClose() { return false; }
    virtual void Event_OpenDocument(const FolderItemPtr& item) {}
    virtual bool Event_UnhandledException(RuntimeException& error) { return false; }
    virtual void Event_EnableMenuItems() {}

    // --- Used by the platform layer itself.
    void _WindowOpened(const WindowPtr& window);
    void _WindowActivated(class Window* window);
    void _WindowClosed(class Window* window);

private:
    qint64 mMajor = 0, mMinor = 0, mBug = 0, mNonRelease = 0, mStageCode = 0;
    QString mLongVersion, mShortVersion, mPackageInfo;
    MenuBarPtr mMenuBar;
    QHash<QString, MenuHandler> mMenuHandlers;
    std::vector<WindowPtr> mWindows;
    bool mQuitting = false;
};
