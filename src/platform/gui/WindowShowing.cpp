#include "platform/gui/Window.h"

#include "platform/runtime/Exceptions.h"
#include "platform/gui/detail/MenuMirror.h"
#include "platform/gui/detail/WindowKeyboard.h"
#include "platform/gui/detail/WindowOnScreen.h"
#include "platform/gui/detail/ModalOwner.h"
#include "platform/gui/detail/WindowWidget.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/ModalLoop.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

// A window manager that is starting may take the request to map a window and
// never act on it (openbox drops what arrives while it sets itself up), and
// one that starts later leaves an unmapped window alone: the window would
// never show, though the program shows it. A window that should be on screen
// and has not been put there after a while asks again, a few times, each
// time after twice as long.
constexpr int kFirstScreenCheckMs = 500;
constexpr int kLastScreenCheckMs = 4000;

// Shows the window at the front with the keyboard. Qt holds back a request
// to take the keyboard until it has read that the window is mapped, and on a
// busy machine the player may have gone to another window by then: the late
// request would take the keyboard back from it. So a window Qt has yet to
// see mapped asks for it only through TakeKeyboardOnceMapped, set up before
// the request to map goes out: most window managers give a new window the
// keyboard themselves, some leave a floating one without it. With no window
// manager, nobody else would give it the keyboard.
void ShowInFront(QWidget& widget)
{
    const QWindow* handle = widget.windowHandle();
    const bool takeNow = (handle && handle->isExposed()) || !WindowManagerRuns();
    if (!takeNow) TakeKeyboardOnceMapped(widget);
    widget.show();
    widget.raise();
    if (takeNow) widget.activateWindow();
}

bool ShouldBeOnScreen(const WindowWidget& widget)
{
    return widget.Owner() && widget.isVisible() && !widget.isMinimized() && !IsOnScreen(widget);
}

void AskAgainUntilOnScreen(WindowWidget* widget, int afterMs)
{
    if (widget->AwaitingScreen) return;
    widget->AwaitingScreen = true;
    QTimer::singleShot(afterMs, widget, [widget = QPointer<WindowWidget>(widget), afterMs] {
        if (!widget) return;
        widget->AwaitingScreen = false;
        if (!ShouldBeOnScreen(*widget)) return;
        // Withdrawn and mapped again: a new request reaches the window manager.
        widget->hide();
        ShowInFront(*widget);
        if (afterMs < kLastScreenCheckMs) AskAgainUntilOnScreen(widget, afterMs * 2);
    });
}

} // namespace

// --- Showing and states

void Window::Show()
{
    if (mClosed) return;
    if (!mShownOnce) {
        // The menu bar has its items by now: frame the content with its real height.
        PushGeometry();
        mShownOnce = true;
        PlaceForFirstShow();
    }
    mMirror->Refresh();
    // Brought to the front means in sight: a minimised window comes back as it was.
    if (IsMinimized()) Restore();
    ShowInFront(*mWidget);
    AskAgainUntilOnScreen(mWidget, kFirstScreenCheckMs);
    if (Application* app = Application::Current()) app->_WindowActivated(this);
}

void Window::Hide() { mWidget->hide(); }

bool Window::Visible() const { return mWidget->isVisible(); }

void Window::SetVisible(bool value)
{
    if (value)
        Show();
    else
        Hide();
}

void Window::ShowModal()
{
    if (mClosed) return;
    // It belongs to the window in front, which also places it (see ModalOwner.h).
    if (!mParentWindow.lock()) {
        if (QWidget* owner = ModalOwnerFor(mWidget)) {
            if (const auto* ours = qobject_cast<const WindowWidget*>(owner); ours && ours->Owner())
                mParentWindow = ours->Owner()->weak_from_this();
            SetTransientOwner(*mWidget, *owner);
        }
    }
    ApplyModality(Qt::ApplicationModal);
    Show();
    CurrentModalLoop().Run(*this);
}

void Window::SetTransientParent(Window* parent)
{
    if (!parent) throw NilObjectException(QStringLiteral("The parent window is nil"));
    Window* top = parent->TrueWindow();
    mParentWindow = top->weak_from_this();
    SetTransientOwner(*mWidget, *top->NativeWindow());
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
    if (state & Qt::WindowMinimized)
        mWidget->setWindowState(state & ~Qt::WindowMinimized);
    else
        mWidget->setWindowState(state & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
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
    if (isMinimized && !wasMinimized)
        Event_Minimize();
    else if (isMaximized && !wasMaximized)
        Event_Maximize();
    else if ((wasMinimized && !isMinimized) || (wasMaximized && !isMaximized))
        Event_Restore();
}

void Window::Invalidate(bool) { mWidget->update(); }

void Window::Refresh(bool) { mWidget->repaint(); }
