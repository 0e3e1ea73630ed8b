/*
 * Backs each framework window with a WindowWidget whose central widget is the content area; the
 * widget passes its close box and activation changes to the Window through RuntimeCall, and the
 * Window turns them into its events. Closing runs CancelClose, then Close, hides the widget and
 * tells the application; the Qt widget is only hidden until the Window itself is destroyed.
 */
#include "platform/Window.h"

#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/MenuMirror.h"
#include "platform/Runtime.h"
#include "platform/WindowWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>

namespace {
qint64 gNextHandle = 1;
}

WindowWidget::WindowWidget(Window* owner) : mOwner(owner) {}

void WindowWidget::closeEvent(QCloseEvent* event)
{
    // The close box: the framework's close with its CancelClose.
    event->ignore();
    // After Detach the window is gone, so the event is dropped.
    if (!mOwner) return;
    Window* owner = mOwner;
    RuntimeCall([owner] { owner->_CloseRequested(false); });
}

void WindowWidget::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && mOwner) {
        Window* owner = mOwner;
        const bool active = isActiveWindow();
        RuntimeCall([owner, active] { owner->_Activated(active); });
    }
}

// Handles count up from 1 per run: the first window gets 1, the next 2.
Window::Window() : mWidget(new WindowWidget(this)), mHandle(gNextHandle++)
{
    mWidget->setCentralWidget(new QWidget(mWidget));
    mMirror = new MenuMirror(this, mWidget->menuBar());
}

Window::~Window()
{
    // Controls are destroyed while the window's widget still exists.
    for (auto& control : mControls) control.reset();
    // Detached so events still pending on the widget no longer reach this Window.
    mWidget->Detach();
    mWidget->hide();
    // Qt may be inside one of this widget's own events right now.
    mWidget->deleteLater();
}

void Window::_Construct()
{
    // Runs once; shared_from_this needs the window to be owned by a shared_ptr already, as New
    // does.
    if (mConstructed) return;
    mConstructed = true;
    if (Application* app = Application::Current()) app->_WindowOpened(shared_from_this());
    mMirror->Rebuild();
    for (const auto& control : mControls) control->Event_Open();
    Event_Open();
}

QString Window::Title() const { return mWidget->windowTitle(); }
void Window::SetTitle(const QString& title) { mWidget->setWindowTitle(title); }

int Window::Left() const { return mWidget->geometry().x(); }
int Window::Top() const { return mWidget->geometry().y(); }
int Window::Width() const { return ContentWidget()->width(); }
int Window::Height() const { return ContentWidget()->height(); }
void Window::SetLeft(int value) { mWidget->move(value, mWidget->geometry().y()); }
void Window::SetTop(int value) { mWidget->move(mWidget->geometry().x(), value); }

void Window::SetWidth(int value)
{
    // The frame and menu bar lie outside the content area: with an outer width of 420 and content
    // of 400, SetWidth(500) resizes the window to 520.
    const int extra = mWidget->width() - ContentWidget()->width();
    mWidget->resize(value + std::max(0, extra), mWidget->height());
}

void Window::SetHeight(int value)
{
    const int extra = mWidget->height() - ContentWidget()->height();
    mWidget->resize(mWidget->width(), value + std::max(0, extra));
}

void Window::Show()
{
    if (mClosed) return;
    // Menus are brought up to date before the window appears.
    mMirror->Refresh();
    mWidget->show();
    mWidget->raise();
    mWidget->activateWindow();
    if (Application* app = Application::Current()) app->_WindowActivated(this);
}

void Window::Hide() { mWidget->hide(); }

bool Window::Visible() const { return mWidget->isVisible(); }

bool Window::Close() { return _CloseRequested(false); }

bool Window::_CloseRequested(bool appQuitting)
{
    if (mClosed) return true;
    // A close asked for while this close's CancelClose or Close is still running is refused.
    if (mClosing) return false;
    mClosing = true;
    WindowPtr keep = shared_from_this(); // the list may hold the last reference
    // Clears mClosing on every return, including a cancelled close.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{mClosing};
    if (Event_CancelClose(appQuitting)) return false;
    Event_Close();
    mClosed = true;
    mWidget->hide();
    if (Application* app = Application::Current()) app->_WindowClosed(this);
    return true;
}

void Window::_Activated(bool active)
{
    if (mClosed) return;
    if (active) {
        if (Application* app = Application::Current()) app->_WindowActivated(this);
        Event_Activate();
    } else {
        Event_Deactivate();
    }
}

MenuBarPtr Window::MenuBar() const
{
    if (mOwnMenuBar) return mOwnMenuBar;
    Application* app = Application::Current();
    return app ? app->MenuBar() : nullptr;
}

void Window::SetMenuBar(const MenuBarPtr& bar)
{
    mOwnMenuBar = bar;
    mMirror->Rebuild();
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

Control* Window::Focus() const
{
    QWidget* focus = QApplication::focusWidget();
    // Focus in another window, or on a widget belonging to no control, gives null.
    if (!focus || focus->window() != mWidget) return nullptr;
    return Control::FromWidget(focus);
}

QMainWindow* Window::NativeWindow() const { return mWidget; }

QWidget* Window::ContentWidget() const { return mWidget->centralWidget(); }
