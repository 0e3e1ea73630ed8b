/*
 * Base canvas behaviour: each framework Event_ handler first updates the mouse record and then
 * calls the matching std::function, if one is set. Event_MouseDown stores the MouseDown answer,
 * and that decides whether Event_MouseUp reaches MouseUp. Event_Paint draws the centred backdrop
 * before calling Paint, so handlers paint over it.
 */
#include "ui/graphics/CanvasTPX.h"

#include "platform/graphics/Graphics.h"
#include "ui/graphics/ExtensionGraphics.h"

CanvasTPX::CanvasTPX(Window* owner) : Canvas(owner) {}

void CanvasTPX::SetBackdropTPX(const PictureTPXPtr& backdrop)
{
    mBackdropTPX = backdrop;
    // The backdrop is centred, so a change can affect any pixel; the whole canvas is repainted.
    Invalidate(true);
}

bool CanvasTPX::CheckMouseWithin(qint64 x, qint64 y) const
{
    // The bounds are inclusive pixels: on a 64-wide canvas x may be 0 to 63, and 64 is outside.
    if (x < 0 || x > Width() - 1) return false;
    if (y < 0 || y > Height() - 1) return false;
    return true;
}

bool CanvasTPX::IsEventImplemented(const QString& name) const
{
    const struct {
        const char* name;
        bool handled;
    } events[] = {
        {"Paint", bool(Paint)},         {"MouseDown", bool(MouseDown)},   {"MouseUp", bool(MouseUp)},
        {"MouseDrag", bool(MouseDrag)}, {"MouseEnter", bool(MouseEnter)}, {"MouseExit", bool(MouseExit)},
        {"MouseMove", bool(MouseMove)}, {"Deactivate", bool(Deactivate)}, {"Activate", bool(Activate)},
        {"Open", bool(Open)},
    };
    // Names are compared ignoring case; an unknown name answers False.
    for (const auto& e : events)
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) return e.handled;
    return false;
}

void CanvasTPX::Event_Paint(Graphics& g)
{
    // Without a window (a canvas not placed yet) the backdrop is drawn at 1x.
    // A backdrop whose pictures are missing from the installation draws
    // nothing: the crash window must show whatever is missing.
    const Window* window = TrueWindow();
    if (mBackdropTPX && !mBackdropTPX->IsEmpty()) {
        // For example, a 100-wide canvas and a 60-wide backdrop give x = 20; a wider backdrop
        // gives a negative offset.
        const qint64 x = qint64((Width() - mBackdropTPX->WidthTPX()) / 2.0);
        const qint64 y = qint64((Height() - mBackdropTPX->HeightTPX()) / 2.0);
        const qint64 scale = window ? qint64(WindowScaleFactor(window)) : 1;
        ExtensionGraphics::DrawPictureTPX(g, mBackdropTPX, x, y, scale);
    }
    if (Paint) Paint(g);
}

bool CanvasTPX::Event_MouseDown(int x, int y)
{
    MouseLastDragX = x;
    MouseLastDragY = y;
    MouseIsWithin = CheckMouseWithin(x, y);
    MouseIsDown = true;
    // This is stored per press: only a handler that answers True receives this press's MouseUp.
    WantsMouseUpEvent = MouseDown ? MouseDown(x, y) : false;
    // Always take the press, so its drag reports come here whatever the handler wants.
    return true;
}

void CanvasTPX::Event_MouseUp(int x, int y)
{
    MouseIsWithin = CheckMouseWithin(x, y);
    // MouseIsDown clears even when the MouseUp handler is not called.
    MouseIsDown = false;
    if (WantsMouseUpEvent && MouseUp) MouseUp(x, y);
}

void CanvasTPX::Event_MouseDrag(int x, int y)
{
    // Repeated reports at the same point are dropped, so MouseDrag fires only on movement.
    if (x == MouseLastDragX && y == MouseLastDragY) return;
    MouseLastDragX = x;
    MouseLastDragY = y;
    MouseIsWithin = CheckMouseWithin(x, y);
    if (MouseDrag) MouseDrag(x, y);
}

void CanvasTPX::Event_MouseEnter()
{
    MouseIsWithin = true;
    if (MouseEnter) MouseEnter();
}

void CanvasTPX::Event_MouseExit()
{
    MouseIsWithin = false;
    if (MouseExit) MouseExit();
}

void CanvasTPX::Event_MouseMove(int x, int y)
{
    MouseIsWithin = CheckMouseWithin(x, y);
    if (MouseMove) MouseMove(x, y);
}

void CanvasTPX::Event_Deactivate()
{
    if (Deactivate) Deactivate();
}

void CanvasTPX::Event_Activate()
{
    if (Activate) Activate();
}

void CanvasTPX::Event_Open()
{
    if (Open) Open();
}
