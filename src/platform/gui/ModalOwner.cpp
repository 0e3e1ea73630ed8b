/*
 * Chooses the window a modal dialog should stay above and ties the dialog to it as a transient
 * child.
 */
#include "platform/gui/detail/ModalOwner.h"

#include "platform/gui/Window.h"
#include "platform/gui/detail/WindowWidget.h"
#include "platform/runtime/Application.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

QWidget* ModalOwnerFor(const QWidget* modal)
{
    auto usable = [modal](const QWidget* widget) { return widget && widget != modal && widget->isVisible(); };
    // The active window wins unless it is missing, hidden, minimised, or the dialog itself, or is
    // a framework window whose Window is gone or closed.
    if (QWidget* active = QApplication::activeWindow(); usable(active) && !active->isMinimized()) {
        const auto* ours = qobject_cast<const WindowWidget*>(active);
        if (!ours || (ours->Owner() && !ours->Owner()->IsClosed())) return active;
    }
    Application* app = Application::Current();
    if (!app) return nullptr;
    // Falls back to the application's windows in order: the first one shown normally, else the
    // first minimised one, else none.
    QWidget* minimised = nullptr;
    for (int i = 0; i < app->WindowCount(); ++i) {
        const WindowPtr candidate = app->Window(i);
        QWidget* widget = candidate->NativeWindow();
        if (candidate->IsClosed() || !usable(widget)) continue;
        if (!candidate->IsMinimized()) return widget;
        if (!minimised) minimised = widget;
    }
    return minimised;
}

void SetTransientOwner(QWidget& window, QWidget& owner)
{
    // winId forces a native window on both widgets; without one, windowHandle would be null.
    window.winId();
    QWidget* top = owner.window();
    top->winId();
    window.windowHandle()->setTransientParent(top->windowHandle());
}

void BelongToModalOwner(QWidget& modal)
{
    if (QWidget* owner = ModalOwnerFor(&modal)) SetTransientOwner(modal, *owner);
}
