#pragma once
// The framework's canvas: a control that paints only what its handlers paint
// (what lies below shows through elsewhere) and reports the mouse.
//
// Mouse reports, in canvas coordinates: MouseDown for each press of the main
// button, answering whether the canvas wants that press's MouseDrag and
// MouseUp reports (which then come here wherever the mouse goes); a press is
// never passed on to the control below. MouseMove while no button is held,
// MouseEnter and MouseExit as the pointer crosses the edge.
//
// A window that places a canvas connects the handlers below; a subclass
// overrides the Event_ hooks instead (whose default runs the handler).
#include "platform/graphics/Picture.h"
#include "platform/gui/Control.h"

#include <functional>

class Graphics;
class Window;

class Canvas : public Control {
public:
    explicit Canvas(Window* owner);
    ~Canvas() override;

    // A picture drawn at (0, 0) at its own size under whatever Paint draws.
    PicturePtr Backdrop() const { return mBackdrop; }
    void SetBackdrop(const PicturePtr& picture);

    // Position, size, visibility, the redraw requests and the window come from
    // Control; the whole canvas is always repainted.

    // Handlers a placing window connects.
    std::function<void()> Open;
    std::function<void(Graphics& g)> Paint;
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseDrag;
    std::function<void(int x, int y)> MouseUp;
    std::function<void(int x, int y)> MouseMove;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    std::function<void()> Activate;
    std::function<void()> Deactivate;
    // A key typed while the canvas has the focus, as its text; answers
    // whether the canvas used it (otherwise it goes on to the window).
    std::function<bool(const QString& key)> KeyDown;
    // The second press of a double click, after that press's MouseUp.
    std::function<void(int x, int y)> DoubleClick;
    // Asked at each Refresh: whether Paint is about to cover every pixel of
    // the canvas with opaque ones. Then nothing that lies below is painted
    // for that repaint, as it would not show.
    std::function<bool()> CoversItself;

    void Refresh(bool eraseBackground = true) override;

    // Whether the canvas takes the keyboard focus when clicked or tabbed to.
    bool AcceptFocus() const { return mAcceptFocus; }
    void SetAcceptFocus(bool value);

    // The framework's events; each runs its handler when one is connected
    // (MouseDown without a handler answers False).
    void Event_Open() override;
    virtual void Event_Paint(Graphics& g);
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_MouseDrag(int x, int y);
    virtual void Event_MouseUp(int x, int y);
    virtual void Event_MouseMove(int x, int y);
    virtual void Event_MouseEnter();
    virtual void Event_MouseExit();
    virtual void Event_Activate();
    virtual void Event_Deactivate();
    virtual bool Event_KeyDown(const QString& key);
    virtual void Event_DoubleClick(int x, int y);

private:
    PicturePtr mBackdrop;
    bool mAcceptFocus = false;
};

// The scale factor of the screen the window is on: 1.0 on an ordinary screen,
// 2.0 on a double-density one, 1.25 or 1.5 in between.
double WindowScaleFactor(const Window* window);
// The main screen's pixels per point, what a new window will have there.
double MainScreenScaleFactor();
// Makes WindowScaleFactor answer the factor for that window (tests, or a
// window that knows better); 0 returns to the screen's.
void SetWindowScaleFactor(Window* window, double factor);
