#pragma once
// The base of our own canvases: it keeps a record of the mouse (inside or not,
// pressed or not, where the last drag report was), draws a two-resolution
// backdrop centred in the canvas, and raises each framework event on to its
// subclass or the window that places it.
#include "platform/gui/Canvas.h"
#include "ui/graphics/PictureTPX.h"

#include <QString>
#include <functional>

class CanvasTPX : public Canvas {
public:
    explicit CanvasTPX(Window* owner);

    // The backdrop pair; setting it marks the whole canvas for repainting.
    PictureTPXPtr BackdropTPX() const { return mBackdropTPX; }
    void SetBackdropTPX(const PictureTPXPtr& backdrop);

    bool MouseIsWithin = false;
    bool MouseIsDown = false;
    qint64 MouseLastDragX = 0;
    qint64 MouseLastDragY = 0;

    // Whether (x, y) lies inside the canvas at its present size.
    bool CheckMouseWithin(qint64 x, qint64 y) const;

    // Whether the subclass or the placing window handles the event of that name.
    virtual bool IsEventImplemented(const QString& name) const;

    // The events raised, each after the canvas's own handling. MouseDown
    // answers whether the handler wants this press's MouseUp; without a
    // handler it counts as False.
    std::function<void(Graphics& g)> Paint;
    std::function<bool(qint64 x, qint64 y)> MouseDown;
    std::function<void(qint64 x, qint64 y)> MouseUp;
    std::function<void(qint64 x, qint64 y)> MouseDrag;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    std::function<void(qint64 x, qint64 y)> MouseMove;
    std::function<void()> Deactivate;
    std::function<void()> Activate;
    std::function<void()> Open;

    // Handlers of the framework canvas's events.
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    void Event_MouseMove(int x, int y) override;
    void Event_Deactivate() override;
    void Event_Activate() override;
    void Event_Open() override;

private:
    PictureTPXPtr mBackdropTPX;
    bool WantsMouseUpEvent = false;
};
