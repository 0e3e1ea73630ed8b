/*
 * A Qt widget stands behind each canvas and turns Qt's paint, mouse, key, hover and activation
 * events into the canvas's Event_ hooks, each run through RuntimeCall; those hooks then run the
 * connected handlers. The widget reaches its canvas through Owner, which the constructor sets and
 * the destructor clears, so events that arrive afterwards are dropped. A press, its drags and its
 * release are tied together by a tracking flag that MouseDown's answer sets. A window's scale
 * factor comes from a property on its native window when one is set, and from Qt's device-pixel
 * ratio otherwise.
 */
#include "platform/gui/Canvas.h"

#include "platform/graphics/Graphics.h"
#include "platform/gui/detail/KeyText.h"
#include "platform/gui/detail/NativeWidget.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Runtime.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// Name of the dynamic property on the native window that holds a factor set by
// SetWindowScaleFactor; while it holds nothing, WindowScaleFactor uses the window's device-pixel
// ratio.
constexpr const char* kScaleFactorProperty = "qmScaleFactor";

class CanvasWidget final : public QWidget {
public:
    // Mouse tracking makes Qt deliver moves while no button is held, which MouseMove needs.
    CanvasWidget() { setMouseTracking(true); }

    // The canvas this widget reports to; nullptr once that canvas is destroyed, and each event
    // handler checks it first.
    Canvas* Owner = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!Owner) return;
        QPainter painter(this);
        // The backdrop is drawn before Paint runs, so whatever Paint draws lands on top of it.
        Graphics g(&painter, width(), height());
        Canvas* canvas = Owner;
        RuntimeCall([&] {
            if (canvas->Backdrop()) g.DrawPicture(canvas->Backdrop(), 0, 0);
            canvas->Event_Paint(g);
        });
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // The press is accepted even when it goes unreported, so Qt never passes it to the widget
        // below; mDoubleClick is cleared here and set again only by mouseDoubleClickEvent.
        event->accept();
        mDoubleClick = false;
        if (!Owner || event->button() != Qt::LeftButton) return;
        Canvas* canvas = Owner;
        const QPoint p = Position(event);
        bool wanted = false;
        RuntimeCall([&] { wanted = canvas->Event_MouseDown(p.x(), p.y()); });
        // The answer decides whether the drags and the release of this press are reported.
        mTracking = wanted;
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        event->accept();
        if (!Owner) return;
        Canvas* canvas = Owner;
        const QPoint p = Position(event);
        // With the left button held, a move is a drag and is reported only when MouseDown wanted
        // the press; without it, the move is a plain MouseMove.
        if (event->buttons() & Qt::LeftButton) {
            if (mTracking) RuntimeCall([&] { canvas->Event_MouseDrag(p.x(), p.y()); });
            return;
        }
        RuntimeCall([&] { canvas->Event_MouseMove(p.x(), p.y()); });
    }

    // Qt reports the second press of a double click in place of a press.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // The press path clears mDoubleClick, so the flag is set only after it, for the release to
        // find.
        mousePressEvent(event);
        mDoubleClick = Owner && event->button() == Qt::LeftButton;
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        // The flag is read and cleared before any early return, so it never carries over to a
        // later release.
        const bool doubleClick = mDoubleClick;
        mDoubleClick = false;
        if (!Owner || event->button() != Qt::LeftButton) return;
        Canvas* canvas = Owner;
        const QPoint p = Position(event);
        // Tracking ends before MouseUp runs, and MouseUp comes before DoubleClick.
        if (mTracking) {
            mTracking = false;
            RuntimeCall([&] { canvas->Event_MouseUp(p.x(), p.y()); });
        }
        // Owner is checked again because MouseUp may have run code that destroyed the canvas,
        // which clears it.
        if (doubleClick && Owner) RuntimeCall([&] { canvas->Event_DoubleClick(p.x(), p.y()); });
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        bool used = false;
        if (Canvas* canvas = Owner) {
            const QString key = FrameworkKeyText(*event);
            if (!key.isEmpty()) RuntimeCall([&] { used = canvas->Event_KeyDown(key); });
        }
        // A key without framework text, or one the canvas did not use, gets QWidget's default
        // handling, which passes it on to the parent.
        if (used)
            event->accept();
        else
            QWidget::keyPressEvent(event);
    }

    void enterEvent(QEnterEvent*) override
    {
        if (Canvas* canvas = Owner) RuntimeCall([canvas] { canvas->Event_MouseEnter(); });
    }

    void leaveEvent(QEvent*) override
    {
        if (Canvas* canvas = Owner) RuntimeCall([canvas] { canvas->Event_MouseExit(); });
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        // Only activation changes are reported; isActiveWindow is read here and handed to the call
        // by value.
        if (event->type() != QEvent::ActivationChange || !Owner) return;
        Canvas* canvas = Owner;
        const bool active = isActiveWindow();
        RuntimeCall([canvas, active] {
            if (active)
                canvas->Event_Activate();
            else
                canvas->Event_Deactivate();
        });
    }

private:
    // Whole pixels; a point left of or above the canvas stays outside it.
    static QPoint Position(const QMouseEvent* event)
    {
        const QPointF p = event->position();
        // Flooring rather than truncating: x = -0.5 gives -1, where int() would give 0 and place
        // the point inside.
        return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
    }

    // Whether MouseDown wanted the press now under way.
    bool mTracking = false;
    // Whether the press now under way was the second of a double click.
    bool mDoubleClick = false;
};

// The constructor creates every canvas's native widget as a CanvasWidget, which makes this cast
// hold.
CanvasWidget* WidgetOf(const Canvas* canvas) { return static_cast<CanvasWidget*>(NativeWidgetOf(canvas)); }

} // namespace

Canvas::Canvas(Window* owner) : Control(owner, new CanvasWidget) { WidgetOf(this)->Owner = this; }

// Clearing Owner makes every later event on the widget return without reaching the canvas.
Canvas::~Canvas() { WidgetOf(this)->Owner = nullptr; }

void Canvas::SetBackdrop(const PicturePtr& picture)
{
    mBackdrop = picture;
    Invalidate(true);
}

void Canvas::Refresh(bool eraseBackground)
{
    QWidget* widget = NativeWidget();
    // Only for a repaint made here and now: what the answer says may not hold
    // by a later one (another picture, another scale).
    const bool opaque = CoversItself && !widget->testAttribute(Qt::WA_OpaquePaintEvent) && CoversItself();
    // WA_OpaquePaintEvent tells Qt not to paint what lies beneath before paintEvent; it is removed
    // afterwards only when set here, so an attribute set elsewhere stays on.
    if (opaque) widget->setAttribute(Qt::WA_OpaquePaintEvent, true);
    Control::Refresh(eraseBackground);
    if (opaque) widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void Canvas::SetAcceptFocus(bool value)
{
    mAcceptFocus = value;
    // StrongFocus takes the focus both by click and by tab.
    NativeWidget()->setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
}

// Without a handler the key counts as unused and goes on to the window.
bool Canvas::Event_KeyDown(const QString& key) { return KeyDown ? KeyDown(key) : false; }

void Canvas::Event_DoubleClick(int x, int y)
{
    if (DoubleClick) DoubleClick(x, y);
}

void Canvas::Event_Open()
{
    if (Open) Open();
}

void Canvas::Event_Paint(Graphics& g)
{
    if (Paint) Paint(g);
}

// Without a handler no press is wanted, so no drags or release follow it.
bool Canvas::Event_MouseDown(int x, int y) { return MouseDown ? MouseDown(x, y) : false; }

void Canvas::Event_MouseDrag(int x, int y)
{
    if (MouseDrag) MouseDrag(x, y);
}

void Canvas::Event_MouseUp(int x, int y)
{
    if (MouseUp) MouseUp(x, y);
}

void Canvas::Event_MouseMove(int x, int y)
{
    if (MouseMove) MouseMove(x, y);
}

void Canvas::Event_MouseEnter()
{
    if (MouseEnter) MouseEnter();
}

void Canvas::Event_MouseExit()
{
    if (MouseExit) MouseExit();
}

void Canvas::Event_Activate()
{
    if (Activate) Activate();
}

void Canvas::Event_Deactivate()
{
    if (Deactivate) Deactivate();
}

double WindowScaleFactor(const Window* window)
{
    if (!window) return 1.0;
    const QMainWindow* native = window->NativeWindow();
    const QVariant set = native->property(kScaleFactorProperty);
    // A factor set through SetWindowScaleFactor wins: 2.0 set on a window of an ordinary screen
    // answers 2.0.
    if (set.isValid()) return set.toDouble();
    return native->devicePixelRatioF();
}

double MainScreenScaleFactor()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // When Qt reports no primary screen the answer is 1.0.
    return screen ? screen->devicePixelRatio() : 1.0;
}

void SetWindowScaleFactor(Window* window, double factor)
{
    if (!window) return;
    // A factor of zero or below stores an empty QVariant, which is invalid, so WindowScaleFactor
    // goes back to the device-pixel ratio.
    window->NativeWindow()->setProperty(kScaleFactorProperty, factor > 0 ? QVariant(factor) : QVariant());
}
