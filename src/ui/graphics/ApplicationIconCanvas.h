#pragma once
// A 64 x 64 canvas that shows the program's icon from its top-left corner, at
// the resolution of the screen: the interface picture of the icon, or, while
// that cannot be loaded, the executable file's own system icon.
#include "ui/graphics/CanvasTPX.h"

class ApplicationIconCanvas : public CanvasTPX {
public:
    explicit ApplicationIconCanvas(Window* owner);

    // Raised at the end of every paint, after the icon is drawn.
    std::function<void(Graphics& g)> Paint;

    bool IsEventImplemented(const QString& name) const override;

private:
    void HandleOpen();
    void HandlePaint(Graphics& g);
};
