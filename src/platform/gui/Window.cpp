#include "platform/gui/Window.h"

#include "platform/runtime/Application.h"
#include "platform/runtime/ClassRecord.h"
#include "platform/gui/ContainerControl.h"
#include "platform/gui/Control.h"
#include "platform/runtime/Exceptions.h"
#include "platform/graphics/Graphics.h"
#include "platform/gui/KeyText.h"
#include "platform/gui/MenuMirror.h"
#include "platform/runtime/ModalLoop.h"
#include "platform/gui/PushButton.h"
#include "platform/runtime/Runtime.h"
#include "platform/gui/Screen.h"
#include "platform/gui/WindowWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace {

qint64 gNextHandle = 1;

// A live resize counts as ended when the user has not moved the edge for this long.
constexpr int kResizeSettleMilliseconds = 150;

// The first control of the list, or of the containers in it, that matches, in
// creation order; none when no control does.
Control* FindControl(const ControlList& controls, const std::function<bool(Control*)>& match)
{
    for (int i = 0; i < controls.Count(); ++i) {
        Control* control = controls.At(i);
        if (match(control)) return control;
        if (auto* container = dynamic_cast<ContainerControl*>(control))
            if (Control* found = FindControl(container->Controls(), match)) return found;
    }
    return nullptr;
}

// Visible and enabled, and so is everything that holds it.
bool Usable(const Control* control)
{
    for (const Control* c = control; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

// The screen that holds the centre of the rectangle, else the main screen.
int ScreenIndexOf(const QRect& rect)
{
    const QPoint centre = rect.center();
    for (int i = 0; i < ScreenCount(); ++i) {
        const Screen s = ScreenAt(i);
        if (QRect(s.Left, s.Top, s.Width, s.Height).contains(centre)) return i;
    }
    return 0;
}

} // namespace

// --- The Qt widgets

WindowWidget::WindowWidget(Window* owner) : mOwner(owner) {}

void WindowWidget::closeEvent(QCloseEvent* event)
{
    // The close box: the framework's close with its CancelClose.
    event->ignore();
    if (!mOwner) return;
    Window* owner = mOwner;
    RuntimeCall([owner] { owner->_CloseRequested(false); });
}

void WindowWidget::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (!mOwner) return;
    Window* owner = mOwner;
    if (event->type() == QEvent::ActivationChange) {
        const bool active = isActiveWindow();
        RuntimeCall([owner, active] { owner->_Activated(active); });
    } else if (event->type() == QEvent::WindowStateChange) {
        const int oldState = static_cast<QWindowStateChangeEvent*>(event)->oldState().toInt();
        RuntimeCall([owner, oldState] { owner->_NativeStateChanged(oldState); });
    }
}

void WindowWidget::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (Window* owner = mOwner) RuntimeCall([owner] { owner->_NativeGeometryChanged(); });
}

void WindowWidget::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (Window* owner = mOwner) RuntimeCall([owner] { owner->_NativeGeometryChanged(); });
}

void WindowWidget::keyPressEvent(QKeyEvent* event)
{
    bool used = false;
    if (Window* owner = mOwner) RuntimeCall([&] { used = owner->_KeyPressed(*event); });
    if (used) event->accept();
    else QMainWindow::keyPressEvent(event);
}

WindowContentWidget::WindowContentWidget(Window* owner) : mOwner(owner) { setMouseTracking(true); }

void WindowContentWidget::paintEvent(QPaintEvent* event)
{
    Window* owner = mOwner;
    if (!owner) return;
    QPainter painter(this);
    Graphics g(&painter, width(), height());
    const QRegion region = event->region();
    const QList<QRect> areas(region.begin(), region.end());
    RuntimeCall([&] { owner->Event_Paint(g, areas); });
}

void WindowContentWidget::mousePressEvent(QMouseEvent* event)
{
    bool took = false;
    const QPoint at = event->position().toPoint();
    if (Window* owner = mOwner) RuntimeCall([&] { took = owner->Event_MouseDown(at.x(), at.y()); });
    event->setAccepted(took);
}

void WindowContentWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (Window* owner = mOwner) RuntimeCall([&] { owner->Event_MouseMove(at.x(), at.y()); });
}

void WindowContentWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (Window* owner = mOwner) RuntimeCall([&] { owner->Event_MouseUp(at.x(), at.y()); });
}

// --- Construction and closing

Window::Window() : mWidget(new WindowWidget(this)), mHandle(gNextHandle++)
{
    mContent = new WindowContentWidget(this);
    mWidget->setCentralWidget(mContent);
    mMirror = new MenuMirror(this, mWidget->menuBar());
    mResizeEndTimer = new QTimer(mWidget);
    mResizeEndTimer->setSingleShot(true);
    mResizeEndTimer->setInterval(kResizeSettleMilliseconds);
    QObject::connect(mResizeEndTimer, &QTimer::timeout, [this] { RuntimeCall([this] { LiveResizeEnded(); }); });
    ApplyFlags();
    PushGeometry();
}

Window::~Window()
{
    mResizeEndTimer->stop();
    mResizeEndTimer->disconnect();
    mControls.Clear();
    // The mirror would outlive this object until the widget's deferred deletion
    // and be refreshed with it gone.
    delete mMirror;
    mMirror = nullptr;
    mWidget->Detach();
    mContent->Detach();
    mWidget->hide();
    // Qt may be inside one of this widget's own events right now.
    mWidget->deleteLater();
}

void Window::_Construct()
{
    if (mConstructed) return;
    mConstructed = true;
    Layout();
    CreateControls();
    AddMenuHandlers();
    if (Application* app = Application::Current()) app->_WindowOpened(shared_from_this());
    mMirror->Rebuild();
    UpdateMenuBarVisibility();
    for (int i = 0; i < mControls.Count(); ++i) mControls.At(i)->_Open();
    Event_Open();
}

bool Window::Close() { return _CloseRequested(false); }

bool Window::_CloseRequested(bool appQuitting)
{
    if (mClosed) return true;
    if (mClosing) return false;
    mClosing = true;
    WindowPtr keep = shared_from_this(); // the list may hold the last reference
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{mClosing};
    if (Event_CancelClose(appQuitting)) return false;

    // From here on the window is closed, even when a Close handler throws.
    struct Finish {
        Window& window;
        ~Finish()
        {
            window.mClosed = true;
            window.mResizeEndTimer->stop();
            window.mWidget->hide();
            if (Application* app = Application::Current()) app->_WindowClosed(&window);
            if (window.mClosedCallback) {
                std::function<void()> callback = std::move(window.mClosedCallback);
                window.mClosedCallback = nullptr;
                callback();
            }
        }
    } finish{*this};
    mWidget->hide();
    Event_Close();
    for (int i = 0; i < mControls.Count(); ++i) mControls.At(i)->_Close();
    return true;
}

// --- Title, kind and buttons

QString Window::Title() const { return mWidget->windowTitle(); }
void Window::SetTitle(const QString& title) { mWidget->setWindowTitle(title); }

void Window::SetType(int type)
{
    mType = type;
    ApplyFlags();
}

void Window::SetHasCloseButton(bool value)
{
    mHasCloseButton = value;
    ApplyFlags();
}

void Window::SetHasMinimizeButton(bool value)
{
    mHasMinimizeButton = value;
    ApplyFlags();
}

void Window::SetHasMaximizeButton(bool value)
{
    mHasMaximizeButton = value;
    ApplyFlags();
}

void Window::SetResizeable(bool value)
{
    mResizeable = value;
    PushGeometry();
}

void Window::ApplyFlags()
{
    Qt::WindowFlags flags;
    switch (mType) {
    case TypeMovableModal:
    case TypeModalDialog:
    case TypeModelessDialog:
        flags = Qt::Dialog;
        break;
    case TypeSheet:
        flags = Qt::Sheet;
        break;
    case TypeFloating:
        flags = Qt::Tool;
        break;
    case TypeGlobalFloating:
        flags = Qt::Tool | Qt::WindowStaysOnTopHint;
        break;
    case TypePlainBox:
    case TypeShadowedBox:
    case TypeRounded:
        flags = Qt::Window | Qt::FramelessWindowHint;
        break;
    default:
        flags = Qt::Window;
        break;
    }
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (mHasCloseButton) flags |= Qt::WindowCloseButtonHint;
    if (mHasMinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    if (mHasMaximizeButton) flags |= Qt::WindowMaximizeButtonHint;

    const bool wasVisible = mWidget->isVisible();
    if (mWidget->windowFlags() != flags) mWidget->setWindowFlags(flags);
    if (mType == TypeMovableModal || mType == TypeModalDialog) ApplyModality(Qt::ApplicationModal);
    else if (mType == TypeSheet) ApplyModality(Qt::WindowModal);
    else ApplyModality(Qt::NonModal);
    UpdateMenuBarVisibility();
    // Qt hides a window whose flags change.
    if (wasVisible && !mWidget->isVisible()) mWidget->show();
}

void Window::ApplyModality(int modality)
{
    const auto wanted = static_cast<Qt::WindowModality>(modality);
    if (mWidget->windowModality() == wanted) return;
    // Qt takes a new modality only from a hidden window.
    const bool wasVisible = mWidget->isVisible();
    if (wasVisible) mWidget->hide();
    mWidget->setWindowModality(wanted);
    if (wasVisible) mWidget->show();
}

void Window::SetHasBackgroundColor(bool value)
{
    mHasBackgroundColor = value;
    ApplyBackground();
}

void Window::SetBackgroundColor(const QColor& color)
{
    mBackgroundColor = color;
    ApplyBackground();
}

void Window::ApplyBackground()
{
    mContent->setAutoFillBackground(mHasBackgroundColor);
    if (mHasBackgroundColor) {
        QPalette palette = mContent->palette();
        palette.setColor(QPalette::Window, mBackgroundColor);
        mContent->setPalette(palette);
    }
}

// --- Geometry

void Window::SetMinimumWidth(int value)
{
    mMinWidth = value;
    PushGeometry();
}

void Window::SetMinimumHeight(int value)
{
    mMinHeight = value;
    PushGeometry();
}

void Window::SetMaximumWidth(int value)
{
    mMaxWidth = value;
    PushGeometry();
}

void Window::SetMaximumHeight(int value)
{
    mMaxHeight = value;
    PushGeometry();
}

void Window::SetLeft(int value)
{
    mPositionSet = true;
    SetContentRect(QRect(value, mRect.y(), mRect.width(), mRect.height()), false);
}

void Window::SetTop(int value)
{
    mPositionSet = true;
    SetContentRect(QRect(mRect.x(), value, mRect.width(), mRect.height()), false);
}

void Window::SetWidth(int value)
{
    const int width = std::clamp(value, mMinWidth, std::max(mMinWidth, mMaxWidth));
    SetContentRect(QRect(mRect.x(), mRect.y(), width, mRect.height()), false);
}

void Window::SetHeight(int value)
{
    const int height = std::clamp(value, mMinHeight, std::max(mMinHeight, mMaxHeight));
    SetContentRect(QRect(mRect.x(), mRect.y(), mRect.width(), height), false);
}

void Window::SetContentRect(const QRect& rect, bool live)
{
    const QRect old = mRect;
    mRect = rect;
    // A change from code goes to Qt; one from Qt is already there.
    if (!live) PushGeometry();
    if (rect == old) return;
    const int dw = rect.width() - old.width(), dh = rect.height() - old.height();
    if (dw != 0 || dh != 0)
        for (int i = 0; i < mControls.Count(); ++i) mControls.At(i)->_HolderResized(dw, dh, live);
    if (rect.topLeft() != old.topLeft()) Event_Moved();
    if (dw != 0 || dh != 0) {
        if (live) {
            Event_Resizing();
            mResizeEndTimer->start();
        } else {
            Event_Resized();
        }
    }
}

void Window::LiveResizeEnded()
{
    if (mClosed) return;
    Event_Resized();
    for (int i = 0; i < mControls.Count(); ++i)
        if (auto* container = dynamic_cast<ContainerControl*>(mControls.At(i))) container->_WindowResizeEnded();
}

int Window::MenuBarOffset() const
{
    return mWidget->menuBar()->isVisibleTo(mWidget) ? mWidget->menuBar()->sizeHint().height() : 0;
}

void Window::PushGeometry()
{
    const int bar = MenuBarOffset();
    const QRect native(mRect.x(), mRect.y() - bar, std::max(0, mRect.width()), std::max(0, mRect.height()) + bar);
    // Qt reports the change back as if it came from outside; mPushed tells it apart.
    mPushed = native;
    if (mResizeable) {
        mWidget->setMinimumSize(std::max(0, mMinWidth), std::max(0, mMinHeight) + bar);
        mWidget->setMaximumSize(std::min(mMaxWidth, QWIDGETSIZE_MAX), std::min(mMaxHeight + bar, QWIDGETSIZE_MAX));
    } else {
        mWidget->setFixedSize(native.size());
    }
    mPushed = native;
    if (mPositionSet) mWidget->setGeometry(native);
    else mWidget->resize(native.size());
    mPushed = mWidget->geometry();
}

void Window::_NativeGeometryChanged()
{
    if (mClosed) return;
    const QRect native = mWidget->geometry();
    if (native == mPushed) return;
    mPushed = native;
    mPositionSet = true;
    const int bar = MenuBarOffset();
    SetContentRect(QRect(native.x(), native.y() + bar, native.width(), native.height() - bar), true);
}

// --- Showing and states

void Window::Show()
{
    if (mClosed) return;
    if (!mShownOnce) {
        mShownOnce = true;
        PlaceForFirstShow();
    }
    mMirror->Refresh();
    mWidget->show();
    mWidget->raise();
    mWidget->activateWindow();
    if (Application* app = Application::Current()) app->_WindowActivated(this);
}

void Window::Hide() { mWidget->hide(); }

bool Window::Visible() const { return mWidget->isVisible(); }

void Window::SetVisible(bool value)
{
    if (value) Show();
    else Hide();
}

void Window::PlaceForFirstShow()
{
    if (mDefaultLocation == LocationDefault || ScreenCount() == 0) return;
    // The parent is the window this one is shown within, else the frontmost other window.
    WindowPtr parent = mParentWindow.lock();
    if (!parent) {
        if (Application* app = Application::Current()) {
            for (int i = 0; i < app->WindowCount() && !parent; ++i) {
                WindowPtr candidate = app->Window(i);
                if (candidate.get() != this && candidate->Visible()) parent = candidate;
            }
        }
    }
    const QRect parentRect = parent ? QRect(parent->Left(), parent->Top(), parent->Width(), parent->Height()) : QRect();
    QRect area;
    switch (mDefaultLocation) {
    case LocationParentWindow:
        if (parent) area = parentRect;
        break;
    case LocationStagger:
        if (parent) {
            SetContentRect(QRect(parent->Left() + 20, parent->Top() + 20, Width(), Height()), false);
            mPositionSet = true;
            return;
        }
        break;
    case LocationParentWindowScreen: {
        const Screen s = ScreenAt(parent ? ScreenIndexOf(parentRect) : 0);
        area = QRect(s.AvailableLeft, s.AvailableTop, s.AvailableWidth, s.AvailableHeight);
        break;
    }
    default:
        break;
    }
    if (area.isNull()) {
        const Screen s = ScreenAt(0);
        area = QRect(s.AvailableLeft, s.AvailableTop, s.AvailableWidth, s.AvailableHeight);
    }
    mPositionSet = true;
    SetContentRect(QRect(area.x() + (area.width() - Width()) / 2, area.y() + (area.height() - Height()) / 2,
                         Width(), Height()),
                   false);
}

void Window::ShowModal()
{
    if (mClosed) return;
    ApplyModality(Qt::ApplicationModal);
    Show();
    CurrentModalLoop().Run(*this);
}

void Window::SetTransientParent(Window* parent)
{
    if (!parent) throw NilObjectException(QStringLiteral("The parent window is nil"));
    Window* top = parent->TrueWindow();
    mParentWindow = top->weak_from_this();
    // A transient parent, not a Qt parent: the parent must not own this window's widget.
    mWidget->winId();
    top->NativeWindow()->winId();
    mWidget->windowHandle()->setTransientParent(top->NativeWindow()->windowHandle());
}

void Window::ShowWithin(Window* parent, qint64)
{
    if (mClosed) return;
    SetTransientParent(parent);
    ApplyModality(Qt::WindowModal);
    Show();
}

void Window::ShowModalWithin(Window* parent)
{
    if (mClosed) return;
    SetTransientParent(parent);
    ApplyModality(Qt::WindowModal);
    Show();
    CurrentModalLoop().Run(*this);
}

void Window::Minimize() { mWidget->setWindowState(mWidget->windowState() | Qt::WindowMinimized); }

void Window::Maximize()
{
    mWidget->setWindowState((mWidget->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void Window::Restore()
{
    const Qt::WindowStates state = mWidget->windowState();
    if (state & Qt::WindowMinimized) mWidget->setWindowState(state & ~Qt::WindowMinimized);
    else mWidget->setWindowState(state & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
}

bool Window::IsMinimized() const { return mWidget->windowState() & Qt::WindowMinimized; }

bool Window::IsMaximized() const
{
    const Qt::WindowStates state = mWidget->windowState();
    return (state & Qt::WindowMaximized) && !(state & Qt::WindowMinimized);
}

bool Window::FullScreen() const { return mWidget->windowState() & Qt::WindowFullScreen; }

void Window::SetFullScreen(bool value)
{
    const Qt::WindowStates state = mWidget->windowState();
    mWidget->setWindowState(value ? (state | Qt::WindowFullScreen) : (state & ~Qt::WindowFullScreen));
}

void Window::_NativeStateChanged(int oldState)
{
    if (mClosed) return;
    const Qt::WindowStates before = Qt::WindowStates::fromInt(oldState), now = mWidget->windowState();
    const bool wasMinimized = before & Qt::WindowMinimized, isMinimized = now & Qt::WindowMinimized;
    const bool wasMaximized = before & Qt::WindowMaximized, isMaximized = now & Qt::WindowMaximized;
    if (isMinimized && !wasMinimized) Event_Minimize();
    else if (isMaximized && !wasMaximized) Event_Maximize();
    else if ((wasMinimized && !isMinimized) || (wasMaximized && !isMaximized)) Event_Restore();
}

void Window::Invalidate(bool) { mWidget->update(); }

void Window::Refresh(bool) { mWidget->repaint(); }

// --- Activation and keys

void Window::_Activated(bool active)
{
    if (mClosed) return;
    if (active) {
        if (Application* app = Application::Current()) app->_WindowActivated(this);
        Event_Activate();
    } else {
        Event_Deactivate();
    }
    for (int i = 0; i < mControls.Count(); ++i) mControls.At(i)->_WindowActivated(active);
}

bool Window::_KeyPressed(const QKeyEvent& event)
{
    const bool plain = !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const int key = event.key();
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
        const bool wantDefault = key != Qt::Key_Escape;
        Control* found = FindControl(mControls, [wantDefault](Control* control) {
            auto* button = dynamic_cast<PushButton*>(control);
            return button && (wantDefault ? button->Default() : button->Cancel()) && Usable(button);
        });
        if (auto* button = dynamic_cast<PushButton*>(found)) {
            button->Push();
            return true;
        }
    }
    const QString text = FrameworkKeyText(event);
    if (text.isEmpty()) return false;
    return Event_KeyDown(text);
}

// --- Menus

MenuBarPtr Window::MenuBar() const
{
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
}

void Window::AddMenuHandler(const QString& itemName, MenuHandler handler)
{
    mMenuHandlers.insert(itemName.toLower(), std::move(handler));
}

bool Window::HasMenuHandler(const QString& itemName) const { return mMenuHandlers.contains(itemName.toLower()); }

bool Window::HandleMenu(const QString& itemName)
{
    auto it = mMenuHandlers.constFind(itemName.toLower());
    if (it == mMenuHandlers.constEnd() || !it.value()) return false;
    MenuHandler handler = it.value();
    return handler();
}

// --- Controls

Control* Window::Focus() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != mWidget) return nullptr;
    return Control::FromWidget(focus);
}

QString Window::ClassName() const { return RuntimeClassName(typeid(*this)); }

QMainWindow* Window::NativeWindow() const { return mWidget; }

QWidget* Window::ContentWidget() const { return mContent; }
