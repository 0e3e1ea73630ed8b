#include "platform/gui/Window.h"

#include "platform/graphics/Graphics.h"
#include "platform/gui/NextFrame.h"
#include "platform/gui/WindowButtonHints.h"
#include "platform/gui/detail/WindowGroup.h"
#include "platform/gui/detail/WindowWidget.h"
#include "platform/runtime/Runtime.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QWindowStateChangeEvent>

// --- The Qt widgets

namespace {

// F10 opens the first menu of a shown menu bar, from where the arrow keys walk
// the menus, as on other desktop programs.
bool OpensMenuBar(const QKeyEvent& event, QMenuBar* bar)
{
    if (event.key() != Qt::Key_F10 || (event.modifiers() & ~Qt::KeypadModifier)) return false;
    if (!bar || !bar->isVisible()) return false;
    for (QAction* action : bar->actions()) {
        if (action->isVisible() && action->isEnabled() && action->menu<QMenu*>()) {
            bar->setActiveAction(action);
            return true;
        }
    }
    return false;
}

} // namespace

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

void WindowWidget::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The native window exists now and is not mapped yet: the window manager
    // reads the buttons when it takes the window.
    if (mOwner && !event->spontaneous()) TellWindowManagerButtons(*mOwner);
    // Qt names the window's owner as it maps it, after this event.
    if (mOwner && mOwner->IsFloating() && !event->spontaneous())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible()) BelongToTheWholeProgram(*this);
            },
            Qt::QueuedConnection);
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
    // An open menu hands the keys it has no use for to the menu bar, and from
    // there they would come here: they belong to the menus, not to the window.
    if (QApplication::activePopupWidget()) {
        event->accept();
        return;
    }
    if (OpensMenuBar(*event, menuBar())) {
        event->accept();
        return;
    }
    bool used = false;
    if (Window* owner = mOwner) RuntimeCall([&] { used = owner->_KeyPressed(*event); });
    if (used)
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

WindowContentWidget::WindowContentWidget(Window* owner) : mOwner(owner) { setMouseTracking(true); }

void WindowContentWidget::paintEvent(QPaintEvent* event)
{
    Window* owner = mOwner;
    if (!owner) return;
    QPainter painter(this);
    Graphics g(&painter, width(), height());
    const QRegion& region = event->region();
    const QList<QRect> areas(region.begin(), region.end());
    RuntimeCall([&] { owner->Event_Paint(g, areas); });
    _FramePainted();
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
