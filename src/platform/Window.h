#pragma once
// The framework's top-level window. Made with Window::New<T>(...), which lists
// it with the application and raises Open (controls first, in creation order,
// then the window) once the object is fully constructed. It shows the menu
// bar of the application (or its own) through a mirror of Qt menus.
#include "platform/MenuItem.h"

#include <QHash>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class Control;
class QWidget;
class QMainWindow;
class MenuMirror;
class WindowWidget;

class Window : public std::enable_shared_from_this<Window> {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    template <class T, class... Args>
    static std::shared_ptr<T> New(Args&&... args)
    {
        auto window = std::make_shared<T>(std::forward<Args>(args)...);
        window->_Construct();
        return window;
    }

    QString Title() const;
    void SetTitle(const QString& title);

    // Content-area geometry in points.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int value);
    void SetTop(int value);
    void SetWidth(int value);
    void SetHeight(int value);

    void Show();
    void Hide();
    bool Visible() const;

    // Asks the window to close: CancelClose (answering True keeps it open),
    // then Close; the window is hidden and leaves the application's list.
    // Answers whether it closed.
    bool Close();
    bool IsClosed() const { return mClosed; }

    // Whether the window holds unsaved changes.
    bool Changed() const { return mChanged; }
    void SetChanged(bool value) { mChanged = value; }

    // A number that identifies the window for the run; never reused.
    qint64 Handle() const { return mHandle; }

    // The bar shown in the window: its own when set, else the application's.
    MenuBarPtr MenuBar() const;
    void SetMenuBar(const MenuBarPtr& bar);

    // Menu handlers bound by item name; the first that answers True handles the command.
    void AddMenuHandler(const QString& itemName, MenuHandler handler);
    bool HasMenuHandler(const QString& itemName) const;
    bool HandleMenu(const QString& itemName);

    // The control that has the keyboard focus, or none.
    Control* Focus() const;
    const std::vector<std::unique_ptr<Control>>& Controls() const { return mControls; }

    // Makes a control of this window; it lives as long as the window.
    template <class T, class... Args>
    T* AddControl(Args&&... args)
    {
        auto control = std::make_unique<T>(this, std::forward<Args>(args)...);
        T* raw = control.get();
        mControls.push_back(std::move(control));
        return raw;
    }

    // --- Events the framework raises; subclasses override them.
    virtual void Event_Open() {}
    virtual bool Event_CancelClose(bool appQuitting) { return false; }
    virtual void Event_Close() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual void Event_EnableMenuItems() {}

    // --- Platform use.
    QMainWindow* NativeWindow() const;
    QWidget* ContentWidget() const;
    void _Construct();
    void _Activated(bool active);
    bool _CloseRequested(bool appQuitting);

private:
    WindowWidget* mWidget = nullptr;
    MenuMirror* mMirror = nullptr;
    MenuBarPtr mOwnMenuBar;
    QHash<QString, MenuHandler> mMenuHandlers;
    std::vector<std::unique_ptr<Control>> mControls;
    qint64 mHandle = 0;
    bool mConstructed = false;
    bool mClosed = false;
    bool mClosing = false;
    bool mChanged = false;
};

using WindowPtr = std::shared_ptr<Window>;
