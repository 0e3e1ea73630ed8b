#pragma once
// The framework's MouseCursor: a picture with a hot spot. A window or a
// control shows its own cursor while the pointer is over it.
#include <QCursor>
#include <QImage>
#include <memory>

class Window;
class Control;

class MouseCursor {
public:
    // A cursor from a picture; a null picture gives the system's arrow.
    MouseCursor(const QImage& picture, int hotX, int hotY);
    // One of the system's own cursors.
    explicit MouseCursor(Qt::CursorShape shape) : mCursor(shape) {}

    int HotX() const { return mHotX; }
    int HotY() const { return mHotY; }
    bool HasPicture() const { return mHasPicture; }
    const QCursor& NativeCursor() const { return mCursor; }

private:
    QCursor mCursor;
    int mHotX = 0;
    int mHotY = 0;
    bool mHasPicture = false;
};

using MouseCursorPtr = std::shared_ptr<MouseCursor>;

// The cursor a window or control was given, or none.
MouseCursorPtr WindowMouseCursor(const Window* window);
void SetWindowMouseCursor(Window* window, const MouseCursorPtr& cursor);
MouseCursorPtr ControlMouseCursor(const Control* control);
void SetControlMouseCursor(Control* control, const MouseCursorPtr& cursor);

// The system's cursors (the framework's System.Cursors) that controls use.
namespace SystemCursors {
// A split between areas above and below each other, and beside each other.
MouseCursorPtr SplitterNorthSouth();
MouseCursorPtr SplitterEastWest();
} // namespace SystemCursors
