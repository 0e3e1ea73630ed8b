#pragma once
// Drawing steps the canvas-drawn buttons share.
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"

class Control;

namespace ButtonFace {

// The integral part of the window's scale factor, never below 1, so a face is
// never built of no pixels.
qint64 ScaleStep(const Control& control);

// Whether the control draws its enabled look: its window is active and it and
// every control holding it are enabled.
bool EnabledLook(const Control& control);

// Cuts the picture's corners to quarter ellipses of arc x arc pixels, leaving
// them transparent.
void RoundCorners(Picture& face, double arc);

} // namespace ButtonFace
