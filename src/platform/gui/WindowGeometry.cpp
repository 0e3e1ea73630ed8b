#include "platform/gui/Window.h"

#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "platform/gui/ContainerControl.h"
#include "platform/gui/Control.h"
#include "platform/gui/detail/MenuMirror.h"
#include "platform/gui/Screen.h"
#include "platform/gui/detail/WindowWidget.h"

#include <QEvent>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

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

QRect AvailableArea(const Screen& s)
{
    return QRect(s.AvailableLeft, s.AvailableTop, s.AvailableWidth, s.AvailableHeight);
}

// Where the content goes so that the top-left of everything above and left of
// it (the title bar, by which the window is moved, and the menu bar) lies
// inside the area: a window larger than the area reaches past its right and
// bottom edges instead. A window not yet framed by the window manager counts
// the title bar and sizing border that the system metrics name.
QPoint KeepFrameCornerInside(const QPoint& content, int chromeAbove, const QRect& area)
{
    const int border = WinGlobals::WindowsSystemMetrics(WinGlobals::SM_CYFRAME);
    const int caption = WinGlobals::WindowsSystemMetrics(WinGlobals::SM_CYCAPTION);
    return QPoint(std::max(content.x(), area.left() + border),
                  std::max(content.y(), area.top() + border + caption + chromeAbove));
}

} // namespace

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

// Everything between the frame's top and the content: the menu bar and any
// toolbar strip, as they are now.
int Window::ChromeAboveContent() const
{
    int offset = mWidget->menuBar()->isVisibleTo(mWidget) ? mWidget->menuBar()->sizeHint().height() : 0;
    for (QToolBar* bar : mWidget->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        if (bar->isVisibleTo(mWidget) && mWidget->toolBarArea(bar) == Qt::TopToolBarArea)
            offset += bar->sizeHint().height();
    return offset;
}

namespace {

// Tells the window when a strip is shown or hidden, on screen or not (Qt's
// visibilityChanged comes only while the window is on screen).
class StripWatcher final : public QObject {
public:
    StripWatcher(QObject* parent, std::function<void()> changed) : QObject(parent), mChanged(std::move(changed)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) mChanged();
        return false;
    }

private:
    std::function<void()> mChanged;
};

} // namespace

void Window::_AddToolbarStrip(QToolBar* bar)
{
    mWidget->addToolBar(Qt::TopToolBarArea, bar);
    // The widget outlives this object; it forgets its owner when the owner goes.
    bar->installEventFilter(new StripWatcher(bar, [this, widget = QPointer<WindowWidget>(mWidget)] {
        if (widget && widget->Owner()) RuntimeCall([this] { PushGeometry(); });
    }));
    PushGeometry();
}

// The one place where what lies above the content is taken into account.
// When it changed since the frame was last given it, a window that has been
// on screen stays where it is with its content's size: the content moves by
// the change and the frame's height follows. A window not shown yet keeps its
// content rectangle and the frame is placed around it.
void Window::PushGeometry()
{
    const int chrome = ChromeAboveContent();
    const int accounted = mWidget->ChromeAccounted;
    mWidget->ChromeAccounted = chrome;
    if (chrome != accounted && mShownOnce) {
        SetContentRect(mRect.translated(0, chrome - accounted), false); // pushes again, now with the new strip
        return;
    }
    const QRect native(mRect.x(), mRect.y() - chrome, std::max(0, mRect.width()), std::max(0, mRect.height()) + chrome);
    // Qt reports the change back as if it came from outside; mPushed tells it apart.
    mPushed = native;
    if (mResizeable) {
        mWidget->setMinimumSize(std::max(0, mMinWidth), std::max(0, mMinHeight) + chrome);
        mWidget->setMaximumSize(std::min(mMaxWidth, QWIDGETSIZE_MAX), std::min(mMaxHeight + chrome, QWIDGETSIZE_MAX));
    } else {
        mWidget->setFixedSize(native.size());
    }
    mPushed = native;
    if (mPositionSet)
        mWidget->setGeometry(native);
    else
        mWidget->resize(native.size());
    mPushed = mWidget->geometry();
}

void Window::_NativeGeometryChanged()
{
    if (mClosed) return;
    const QRect native = mWidget->geometry();
    if (native == mPushed) return;
    mPushed = native;
    mPositionSet = true;
    const int chrome = mWidget->ChromeAccounted;
    SetContentRect(QRect(native.x(), native.y() + chrome, native.width(), native.height() - chrome), true);
}

// A position given by code before the first show (the game window centres
// itself) stands: the placement is where the window opens, and code moves it
// from there.
void Window::PlaceForFirstShow()
{
    if (mDefaultLocation == LocationDefault || mPositionSet || ScreenCount() == 0) return;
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
        if (parent) area = parentRect.translated(20, 20);
        break;
    case LocationParentWindowScreen: area = AvailableArea(ScreenAt(parent ? ScreenIndexOf(parentRect) : 0)); break;
    default: break;
    }
    if (area.isNull()) area = AvailableArea(ScreenAt(0));
    QPoint topLeft = area.topLeft();
    if (mDefaultLocation != LocationStagger || !parent)
        topLeft += QPoint((area.width() - Width()) / 2, (area.height() - Height()) / 2);
    // Kept on the screen that holds the window's middle.
    const QRect placed(topLeft, QSize(Width(), Height()));
    topLeft = KeepFrameCornerInside(topLeft, ChromeAboveContent(), AvailableArea(ScreenAt(ScreenIndexOf(placed))));
    mPositionSet = true;
    SetContentRect(QRect(topLeft, placed.size()), false);
}
