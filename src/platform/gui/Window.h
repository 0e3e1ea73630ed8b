#pragma once
// The framework's top-level window. Made with Window::New<T>(...): the object is
// fully constructed first, then the framework applies its design (Layout),
// creates its controls (CreateControls), binds its menu handlers
// (AddMenuHandlers), lists it with the application and raises Open on the
// controls in creation order, then on the window. It shows the menu bar of the
// application (or its own) through a mirror of Qt menus.
//
// Left, Top, Width and Height are those of the content area, below the menu
// bar, in screen coordinates. A change of size moves and stretches the controls
// by their Lock edges at once, shown or not, and raises Resized (Resizing while
// the user drags an edge, Resized when the drag ends); a change of position
// raises Moved.
//
// Closing: CancelClose (True keeps the window open), then the window is hidden,
// Close is raised on the window and then on its controls, and it leaves the
// application's list.
#include "platform/gui/ControlList.h"
#include "platform/gui/MenuItem.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Control;
class Graphics;
class QWidget;
class QMainWindow;
class QToolBar;
class QKeyEvent;
class QTimer;
class MenuMirror;
class WindowWidget;
class WindowContentWidget;

class Window : public std::enable_shared_from_this<Window> {
public:
    // The window kinds (the framework's Window.Types, also read as Frame).
    enum Types {
        TypeDocument = 0,
        TypeMovableModal = 1,
        TypeModalDialog = 2,
        TypeFloating = 3,
        TypePlainBox = 4,
        TypeShadowedBox = 5,
        TypeRounded = 6,
        TypeGlobalFloating = 7,
        TypeSheet = 8,
        TypeModelessDialog = 11,
    };
    // Where a window appears when first shown (the framework's Window.Locations).
    enum Locations {
        LocationDefault = 0,
        LocationParentWindow = 1,
        LocationMainScreen = 2,
        LocationParentWindowScreen = 3,
        LocationStagger = 4,
    };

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

    // The kind; set it before the window is first shown. A movable modal or
    // modal dialog is application-modal, a sheet modal to its parent window.
    int Type() const { return mType; }
    void SetType(int type);
    int Frame() const { return mType; }
    void SetFrame(int frame) { SetType(frame); }
    // A floating window, the application's own or global: it stays above the
    // application's document windows.
    bool IsFloating() const { return mType == TypeFloating || mType == TypeGlobalFloating; }

    bool HasCloseButton() const { return mHasCloseButton; }
    void SetHasCloseButton(bool value);
    bool CloseButton() const { return mHasCloseButton; }
    bool HasMinimizeButton() const { return mHasMinimizeButton; }
    void SetHasMinimizeButton(bool value);
    bool HasMaximizeButton() const { return mHasMaximizeButton; }
    void SetHasMaximizeButton(bool value);
    bool HasFullScreenButton() const { return mHasFullScreenButton; }
    void SetHasFullScreenButton(bool value) { mHasFullScreenButton = value; }
    // Whether the user can change the window's size (code always can).
    bool Resizeable() const { return mResizeable; }
    void SetResizeable(bool value);

    // Size limits of the content area; sizes set by code are kept within them.
    int MinimumWidth() const { return mMinWidth; }
    int MinimumHeight() const { return mMinHeight; }
    int MaximumWidth() const { return mMaxWidth; }
    int MaximumHeight() const { return mMaxHeight; }
    void SetMinimumWidth(int value);
    void SetMinimumHeight(int value);
    void SetMaximumWidth(int value);
    void SetMaximumHeight(int value);

    int DefaultLocation() const { return mDefaultLocation; }
    void SetDefaultLocation(int value) { mDefaultLocation = value; }

    bool HasBackgroundColor() const { return mHasBackgroundColor; }
    void SetHasBackgroundColor(bool value);
    QColor BackgroundColor() const { return mBackgroundColor; }
    void SetBackgroundColor(const QColor& color);

    // Content-area geometry in points; virtual so that a window can watch
    // every assignment.
    int Left() const { return mRect.x(); }
    int Top() const { return mRect.y(); }
    int Width() const { return mRect.width(); }
    int Height() const { return mRect.height(); }
    virtual void SetLeft(int value);
    virtual void SetTop(int value);
    virtual void SetWidth(int value);
    virtual void SetHeight(int value);

    void Show();
    void Hide();
    bool Visible() const;
    void SetVisible(bool value);
    // Shows the window application-modal and returns once it has closed.
    virtual void ShowModal();
    // Shows the window modal to the parent (a sheet), without waiting; the
    // number is the framework's placement hint, which is not used here.
    // A parent of none raises NilObjectException.
    virtual void ShowWithin(Window* parent, qint64 placement = -1);
    // The same, and returns once the window has closed.
    virtual void ShowModalWithin(Window* parent);
    // The top-level window: for a window, itself.
    Window* TrueWindow() { return this; }

    void Minimize();
    void Maximize();
    // Back from minimised, maximised or full screen.
    void Restore();
    bool IsMinimized() const;
    bool IsMaximized() const;
    virtual bool FullScreen() const;
    virtual void SetFullScreen(bool value);

    // Redraws the whole window at the next paint (Invalidate) or at once (Refresh).
    void Invalidate(bool eraseBackground = true);
    void Refresh(bool eraseBackground = true);

    // Asks the window to close (see above). Answers whether it closed.
    bool Close();
    bool IsClosed() const { return mClosed; }
    // True while the window runs its own CancelClose and Close.
    bool IsClosing() const { return mClosing; }

    // Whether the window holds unsaved changes.
    bool Changed() const { return mChanged; }
    void SetChanged(bool value) { mChanged = value; }

    // A number that identifies the window for the run; never reused.
    qint64 Handle() const { return mHandle; }
    // The handle by which the window-manager calls address the window (see
    // NativeWindowCalls.h); here the same number as Handle.
    qint64 WinHWND() const { return mHandle; }

    // The bar shown in the window: its own when set, else the application's;
    // none after RemoveMenuBar. Only document windows show one.
    MenuBarPtr MenuBar() const;
    void SetMenuBar(const MenuBarPtr& bar);
    void RemoveMenuBar();
    bool MenuBarVisible() const { return mMenuBarVisible; }
    void SetMenuBarVisible(bool value);

    // Menu handlers bound by item name; the first that answers True handles the command.
    void AddMenuHandler(const QString& itemName, MenuHandler handler);
    bool HasMenuHandler(const QString& itemName) const;
    bool HandleMenu(const QString& itemName);

    // Where the pointer is, in content coordinates (WindowMouse.cpp).
    int MouseX() const;
    int MouseY() const;

    // The control that has the keyboard focus, or none.
    Control* Focus() const;
    const std::vector<std::unique_ptr<Control>>& Controls() const { return mControls.Items(); }
    int ControlCount() const { return mControls.Count(); }
    // Raises OutOfBoundsException for an index outside 0 .. ControlCount - 1.
    Control* ControlAt(int index) const { return mControls.At(index); }
    // The control of that name placed on the window (letter case ignored), or none.
    Control* ControlNamed(const QString& name) const { return mControls.Named(name); }

    // Makes a control of this window; it lives as long as the window.
    template <class T, class... Args>
    T* AddControl(Args&&... args)
    {
        auto control = std::make_unique<T>(this, std::forward<Args>(args)...);
        T* raw = control.get();
        mControls.Add(std::move(control));
        return raw;
    }

    // The run-time name of the window's class.
    QString ClassName() const;

    // --- Construction steps the framework runs before Open; subclasses override them.
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void AddMenuHandlers() {}

    // --- Events the framework raises; subclasses override them.
    virtual void Event_Open() {}
    virtual bool Event_CancelClose(bool appQuitting) { return false; }
    virtual void Event_Close() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual void Event_Moved() {}
    virtual void Event_Resizing() {}
    virtual void Event_Resized() {}
    virtual void Event_Minimize() {}
    virtual void Event_Maximize() {}
    virtual void Event_Restore() {}
    // Draws the window's own content, below its controls; the areas are those
    // that need it, in content coordinates.
    virtual void Event_Paint(Graphics& g, const QList<QRect>& areas) {}
    // A key that no control took; answers whether the window handled it.
    virtual bool Event_KeyDown(const QString& key) { return false; }
    // Mouse reports over the content area outside the controls, in content coordinates.
    virtual bool Event_MouseDown(int x, int y) { return false; }
    virtual void Event_MouseMove(int x, int y) {}
    virtual void Event_MouseUp(int x, int y) {}
    virtual void Event_EnableMenuItems() {}

    // --- Platform use.
    QMainWindow* NativeWindow() const;
    void _Construct();
    void _Activated(bool active);
    bool _CloseRequested(bool appQuitting);
    // Qt moved or resized the window (the user, the window manager, a state change).
    void _NativeGeometryChanged();
    void _NativeStateChanged(int oldState);
    // A key that reached the window; answers whether it was used.
    bool _KeyPressed(const QKeyEvent& event);
    // Places a native toolbar in the strip between the menu bar and the
    // content; the content area keeps its size and the window grows.
    void _AddToolbarStrip(QToolBar* bar);
    // Called when the window has closed; the modal loop waits for it.
    void _SetClosedCallback(std::function<void()> callback) { mClosedCallback = std::move(callback); }

private:
    friend class NativeWidgetAccess;
    // The Qt widget of the content area; other platform code reaches it
    // through platform/gui/detail/NativeWidget.h.
    QWidget* ContentWidget() const;
    void ApplyFlags();
    void ApplyModality(int modality);
    void ApplyBackground();
    void UpdateMenuBarVisibility();
    int ChromeAboveContent() const;
    void PushGeometry();
    void SetContentRect(const QRect& rect, bool live);
    void PlaceForFirstShow();
    void LiveResizeEnded();
    void SetTransientParent(Window* parent);

    WindowWidget* mWidget = nullptr;
    WindowContentWidget* mContent = nullptr;
    MenuMirror* mMirror = nullptr;
    QTimer* mResizeEndTimer = nullptr;
    MenuBarPtr mOwnMenuBar;
    bool mNoMenuBar = false;
    bool mMenuBarVisible = true;
    QHash<QString, MenuHandler> mMenuHandlers;
    ControlList mControls;
    std::function<void()> mClosedCallback;
    std::weak_ptr<Window> mParentWindow;
    QRect mRect{0, 0, 600, 400};
    QRect mPushed;
    bool mPositionSet = false;
    int mType = TypeDocument;
    bool mHasCloseButton = true;
    bool mHasMinimizeButton = true;
    bool mHasMaximizeButton = true;
    bool mHasFullScreenButton = false;
    bool mResizeable = true;
    int mMinWidth = 64, mMinHeight = 64, mMaxWidth = 32000, mMaxHeight = 32000;
    int mDefaultLocation = LocationDefault;
    bool mHasBackgroundColor = false;
    QColor mBackgroundColor = Qt::white;
    qint64 mHandle = 0;
    bool mConstructed = false;
    bool mShownOnce = false;
    bool mClosed = false;
    bool mClosing = false;
    bool mChanged = false;
};

using WindowPtr = std::shared_ptr<Window>;
