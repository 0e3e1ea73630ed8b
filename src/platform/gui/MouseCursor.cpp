/*
 * Gives windows and controls their own cursors and remembers which cursor each widget was given,
 * so the getters answer with the same MouseCursor object. The map is keyed by widget, and an entry
 * is dropped when its widget is destroyed. The system cursors used here are single shared
 * instances.
 */
#include "platform/gui/MouseCursor.h"

#include "platform/gui/Control.h"
#include "platform/gui/detail/NativeWidget.h"
#include "platform/gui/Window.h"

#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <QWidget>

namespace {

// Cursors by the widget they were given to; the entry goes with the widget.
QHash<const QWidget*, MouseCursorPtr>& Given()
{
    static QHash<const QWidget*, MouseCursorPtr> given;
    return given;
}

MouseCursorPtr CursorOf(const QWidget* widget) { return widget ? Given().value(widget) : nullptr; }

void Give(QWidget* widget, const MouseCursorPtr& cursor)
{
    if (!widget) return;
    // The cleanup is connected when the widget has no entry yet, so the map drops the key once the
    // widget is gone.
    if (!Given().contains(widget)) QObject::connect(widget, &QObject::destroyed, [widget] { Given().remove(widget); });
    if (cursor) {
        Given().insert(widget, cursor);
        widget->setCursor(cursor->NativeCursor());
    } else {
        Given().remove(widget);
        widget->unsetCursor();
    }
}

} // namespace

MouseCursor::MouseCursor(const QImage& picture, int hotX, int hotY) : mHotX(hotX), mHotY(hotY)
{
    // A null picture gives the arrow with HasPicture false, while the given hot spot is still
    // stored.
    if (picture.isNull()) {
        mCursor = QCursor(Qt::ArrowCursor);
        return;
    }
    QImage image = picture;
    // One picture pixel is one screen pixel, whatever the file's pixel ratio.
    image.setDevicePixelRatio(1.0);
    mCursor = QCursor(QPixmap::fromImage(image), hotX, hotY);
    mHasPicture = true;
}

MouseCursorPtr WindowMouseCursor(const Window* window) { return window ? CursorOf(window->NativeWindow()) : nullptr; }

void SetWindowMouseCursor(Window* window, const MouseCursorPtr& cursor)
{
    if (window) Give(window->NativeWindow(), cursor);
}

MouseCursorPtr ControlMouseCursor(const Control* control)
{
    return control ? CursorOf(NativeWidgetOf(control)) : nullptr;
}

void SetControlMouseCursor(Control* control, const MouseCursorPtr& cursor)
{
    if (control) Give(NativeWidgetOf(control), cursor);
}

namespace SystemCursors {

MouseCursorPtr SplitterNorthSouth()
{
    // Made once on the first call and shared, so every call answers the same pointer.
    static const MouseCursorPtr cursor = std::make_shared<MouseCursor>(Qt::SplitVCursor);
    return cursor;
}

MouseCursorPtr SplitterEastWest()
{
    static const MouseCursorPtr cursor = std::make_shared<MouseCursor>(Qt::SplitHCursor);
    return cursor;
}

} // namespace SystemCursors
