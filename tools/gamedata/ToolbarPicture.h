#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

// The toolbar strip below the scene (picture 5): the game draws the compass,
// the score and the item names over it; the turn arrows are part of the picture
// and lie exactly under the two transparent turn canvases.
inline constexpr QSize kToolbarSize{640, 62};

// Places inside the toolbar (toolbar coordinates, 1x) of the canvases laid over it.
inline constexpr QRectF kTurnLeftArea{268, 20, 54, 22};
inline constexpr QRectF kTurnRightArea{329, 20, 54, 22};

QImage PaintToolbar(int scale);
