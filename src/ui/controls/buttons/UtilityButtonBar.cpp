/*
 * Handles a button-bar segment's input in three roles, chosen by IsButton and IsResizerHandle. The
 * constructor routes the canvas's events to private handlers. These act first and then pass each
 * event on to the owner's callbacks of the same names. Every press records its point and its tick.
 * The tick detects double clicks. The point lets a resizer drag turn the window's pointer position
 * into a new top or left, which RequestNewPosition asks the owner to apply.
 */
#include "ui/controls/buttons/UtilityButtonBar.h"

#include "platform/gui/MouseCursor.h"
#include "platform/gui/Window.h"
#include "platform/runtime/MonotonicClock.h"
#include "ui/windows/ControlExtensions.h"

namespace {
// Two presses this many ticks apart or closer make a double click.
constexpr qint64 kDoubleClickTicks = 30;
} // namespace

UtilityButtonBar::UtilityButtonBar(Window* owner) : CanvasTPX(owner)
{
    CanvasTPX::MouseDown = [this](qint64 x, qint64 y) { return HandleMouseDown(x, y); };
    CanvasTPX::MouseDrag = [this](qint64 x, qint64 y) { HandleMouseDrag(x, y); };
    CanvasTPX::MouseUp = [this](qint64 x, qint64 y) { HandleMouseUp(x, y); };
    CanvasTPX::Open = [this] { HandleOpen(); };
    CanvasTPX::Paint = [this](Graphics& g) { Draw(g); };
}

void UtilityButtonBar::SetCaption(const QString& value)
{
    mCaption = value;
    Invalidate(false);
}

void UtilityButtonBar::SetTextItalic(bool value)
{
    mTextItalic = value;
    Invalidate(false);
}

void UtilityButtonBar::SetTextUnderline(bool value)
{
    mTextUnderline = value;
    Invalidate(false);
}

void UtilityButtonBar::SetTextBold(bool value)
{
    mTextBold = value;
    Invalidate(false);
}

void UtilityButtonBar::SetDrawPressed(bool value)
{
    // Setting an unchanged value returns before the redraw.
    if (value == mDrawPressed) return;
    mDrawPressed = value;
    Invalidate(false);
}

void UtilityButtonBar::SetIcon(const PictureTPXPtr& value)
{
    mIcon = value;
    Invalidate(false);
}

void UtilityButtonBar::Push()
{
    if (IsButton && Action) Action(0, 0);
}

void UtilityButtonBar::HandleOpen()
{
    // A segment wider than tall splits vertically and gets the north-south cursor; any other shape
    // gets the east-west cursor.
    if (IsResizerHandle)
        SetControlMouseCursor(this, Height() < Width() ? SystemCursors::SplitterNorthSouth()
                                                       : SystemCursors::SplitterEastWest());
    if (IsButton) SetAcceptFocus(CoreBasicUI::ButtonsAcceptFocus());
    if (Open) Open();
}

bool UtilityButtonBar::HandleMouseDown(qint64 x, qint64 y)
{
    xMouseDown = x;
    yMouseDown = y;
    // A press within 30 ticks of the last one, e.g. at 120 after 100, is a double click, but only
    // if the last press did not itself finish a double click. iDownMode 1 makes a third quick
    // press start fresh and stops a resizer drag.
    const bool doubleClick = lastClickTicks && *lastClickTicks + kDoubleClickTicks >= System::Ticks() && iDownMode == 0;
    lastClickTicks = System::Ticks();
    if (doubleClick) {
        if (DoubleClick) DoubleClick(x, y);
        iDownMode = 1;
    } else {
        iDownMode = 0;
    }
    // Buttons and resizer handles claim the press whatever the owner answers; other segments
    // return the owner's answer.
    if (IsButton) {
        Refresh(false);
        if (MouseDown) MouseDown(x, y);
        return true;
    }
    if (IsResizerHandle) {
        if (MouseDown) MouseDown(x, y);
        return true;
    }
    return MouseDown ? MouseDown(x, y) : false;
}

void UtilityButtonBar::HandleMouseDrag(qint64 x, qint64 y)
{
    if (IsButton) {
        Refresh(false);
        if (MouseDrag) MouseDrag(x, y);
        return;
    }
    if (IsResizerHandle && iDownMode == 0) {
        const Window* window = TrueWindow();
        if (Height() < Width()) {
            // Subtracting the press point keeps the pointer at the same spot in the handle:
            // pressed at y = 3 with the window's pointer at 203, the new top is 200.
            const qint64 position = (window ? window->MouseY() : 0) - yMouseDown;
            if (position != Top() && RequestNewPosition) RequestNewPosition(position);
        } else {
            const qint64 position = (window ? window->MouseX() : 0) - xMouseDown;
            if (position != Left() && RequestNewPosition) RequestNewPosition(position);
        }
    }
    // Every non-button segment passes the drag to the owner, also after a resize request.
    if (MouseDrag) MouseDrag(x, y);
}

void UtilityButtonBar::HandleMouseUp(qint64 x, qint64 y)
{
    if (IsButton) {
        Refresh(false);
        if (MouseUp) MouseUp(x, y);
        // A button raises Action after the owner's MouseUp.
        if (Action) Action(x, y);
        return;
    }
    if (MouseUp) MouseUp(x, y);
}

bool UtilityButtonBar::Event_KeyDown(const QString& key)
{
    const int code = key.isEmpty() ? -1 : key.at(0).unicode();
    // Only buttons answer the keys; other segments return false so the key goes on.
    if (!IsButton || (code != 3 && code != 13 && code != 32)) return false;
    Push();
    return true;
}

void UtilityButtonBar::Event_DoubleClick(int x, int y)
{
    // The framework's double click is passed straight to the owner, apart from the double clicks
    // found in HandleMouseDown.
    if (DoubleClick) DoubleClick(x, y);
}
