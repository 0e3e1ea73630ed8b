#pragma once
// The framework's control: something placed in a window (or in a container
// control inside it), backed by a Qt widget. A control keeps its own bounds
// relative to what holds it and follows that holder's size through its Lock
// edges. Controls take part in menu handling: the focused control sees a chosen
// command first and brings its items up to date last.
#include "platform/gui/MenuItem.h"

#include <QHash>
#include <QString>

class Window;
class ContainerControl;
class QWidget;

class Control {
public:
    // The widget is placed in the window's content area and owned by the control.
    Control(Window* owner, QWidget* widget);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QString Name() const { return mName; }
    void SetName(const QString& name) { mName = name; }

    // The window the control belongs to, however deep it is placed.
    Window* Owner() const { return mOwner; }
    Window* TrueWindow() const { return mOwner; }
    // The control that holds this one (a container control), or none when it
    // sits on the window itself.
    Control* Parent() const { return mParent; }

    // Bounds relative to the holder's content, in points.
    int Left() const { return mLeft; }
    int Top() const { return mTop; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    void SetLeft(int value);
    void SetTop(int value);
    void SetWidth(int value);
    void SetHeight(int value);

    // Edges kept at a fixed distance from the holder's edges when it is resized.
    // Left and right locked: the control stretches; right only: it moves along.
    bool LockLeft() const { return mLockLeft; }
    bool LockTop() const { return mLockTop; }
    bool LockRight() const { return mLockRight; }
    bool LockBottom() const { return mLockBottom; }
    void SetLockLeft(bool value) { mLockLeft = value; }
    void SetLockTop(bool value) { mLockTop = value; }
    void SetLockRight(bool value) { mLockRight = value; }
    void SetLockBottom(bool value) { mLockBottom = value; }

    // The control's own visibility and enabled state (a hidden holder hides it
    // on screen without changing these).
    bool Visible() const { return mVisible; }
    void SetVisible(bool value);
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool value);
    // Whether the control's window is the active window.
    bool Active() const;

    QString Tooltip() const;
    void SetTooltip(const QString& text);

    // The control's place in the Tab key's order among the controls beside it
    // (in the same holder or page): ascending, equal ones in creation order.
    int TabIndex() const { return mTabIndex; }
    void SetTabIndex(int value);

    // Redraw requests: Invalidate at the next paint, Refresh at once.
    virtual void Invalidate(bool eraseBackground = true);
    virtual void Refresh(bool eraseBackground = true);

    // The run-time class record: the class's name, and whether it is or derives
    // from the named class (letter case ignored).
    QString ClassName() const;
    bool IsA(const QString& className) const;

    void AddMenuHandler(const QString& itemName, MenuHandler handler);
    bool HasMenuHandler(const QString& itemName) const;
    bool HandleMenu(const QString& itemName);
    // Whether the framework turns the item on, before the enabling handlers
    // run, because this control has the focus: by default when it has a
    // handler for it; text controls follow their own rules.
    virtual bool _EnablesMenuItem(const QString& itemName) const { return HasMenuHandler(itemName); }

    // --- Events the framework raises; subclasses override them.
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual void Event_EnableMenuItems() {}

    // --- Platform use.
    // Raises Open (a container opens its own controls first) and Close.
    virtual void _Open() { Event_Open(); }
    virtual void _Close() { Event_Close(); }
    // The window was activated or deactivated; containers pass it on.
    virtual void _WindowActivated(bool active) {}
    // The holder's content changed size by (dw, dh): follow the locked edges.
    void _HolderResized(int dw, int dh, bool live);
    // Moves the widget into the container's content.
    void _SetParentControl(ContainerControl* parent);

protected:
    // The Qt widget, for the control classes themselves; other platform code
    // reaches it through platform/gui/detail/NativeWidget.h.
    QWidget* NativeWidget() const { return mWidget; }
    // The control's size changed from the old size; live while the user drags.
    virtual void _SizeChanged(int oldWidth, int oldHeight, bool live) {}

private:
    friend class NativeWidgetAccess;
    // The control a widget (or one of its ancestors) belongs to, or none; other
    // platform code asks platform/gui/detail/NativeWidget.h.
    static Control* FromWidget(QWidget* widget);
    void ApplyGeometry();
    void SetSize(int width, int height, bool live);

    Window* mOwner;
    Control* mParent = nullptr;
    QWidget* mWidget;
    QString mName;
    QHash<QString, MenuHandler> mMenuHandlers;
    int mLeft = 0, mTop = 0, mWidth = 0, mHeight = 0;
    int mTabIndex = 0;
    bool mLockLeft = false, mLockTop = false, mLockRight = false, mLockBottom = false;
    bool mVisible = true;
    bool mEnabled = true;
};
