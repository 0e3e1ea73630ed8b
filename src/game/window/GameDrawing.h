#pragma once
// The game window's finished pictures, composed off screen: the toolbar, the
// health bar and the speech strip. The window stores each as a picture pair
// and its canvases only copy it. Every composition is made at the drawing
// scale s (1 or 2), all coordinates, sizes, pen widths and font sizes being
// 1x values times s.
#include "platform/graphics/Picture.h"

#include <QRect>
#include <QString>

#include <array>

namespace GameDrawing {

// s = 1 when the window's scale factor is exactly 1.0, else 2 (1.25 and 1.5 too).
qint64 DrawingScale(double scaleFactor);

// The scale a canvas passes when it paints a pair: the factor cut to a whole number.
qint64 PaintScale(double scaleFactor);

// Each Compose function draws into drawOver when given: a picture for the
// screen of the size it would make, which it draws over from the start, as a
// new one. The window passes its last frame so no redraw needs fresh pixels.

// The rectangles, in window coordinates and 1x units, that place the toolbar's parts.
struct ToolbarLayout {
    QRect Toolbar;
    QRect Score;
    std::array<QRect, 6> Items;
};

// The toolbar: the background at its own size, the compass with its needle
// for "north", "east", "south" or "west" (any case; anything else: no
// needle), "Score: n/1550" right-aligned in the score area and the names of
// slots 0 to 5. Nullptr when no picture of that size can be made.
PicturePtr ComposeToolbar(const ToolbarLayout& layout, qint64 s, const PicturePtr& background,
                          const QString& compassDir, qint64 score, const std::array<QString, 6>& items,
                          PicturePtr drawOver = nullptr);

// The health bar: dark red ground, the remaining share in green from the top
// (health in percent, 0 or less none, above 100 all), stripes every 2·s rows.
PicturePtr ComposeHealth(int width, int height, qint64 s, qint64 health, PicturePtr drawOver = nullptr);

// The speech strip: the line in yellow Arial 14·s with its top at the strip's
// top edge, not wrapped, cut at the right edge; transparent elsewhere.
PicturePtr ComposeSpeech(int width, int height, qint64 s, const QString& text, PicturePtr drawOver = nullptr);

// "Score: " + the score in plain decimal + "/1550".
QString ScoreText(qint64 score);

} // namespace GameDrawing
