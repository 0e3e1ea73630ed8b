#pragma once
// Gradients painted one straight line a step, each line in its own blended
// colour: step i of n weighs the from-colour (n - i) / n and the to-colour i / n.
// Horizontal lines blend red, green and blue; vertical lines blend hue,
// saturation and value. Every line colour is opaque.
#include "platform/graphics/Color.h"
#include "platform/graphics/Graphics.h"

namespace ExtensionGraphics {

// byHue False: the rows top + first to top + last (n = last), from left to
// left + width - 1, or to the graphics' right edge when width is -1.
// byHue True: the columns left + first to left + width (n = width), from top
// to last - top - 1. Drawn with the graphics' pen size.
void PaintGradientTPX(Graphics& g, qint64 first, qint64 last, qint64 top, Color fromColor, Color toColor, qint64 left,
                      qint64 width, bool byHue);

// vertical False: the rows y + start to y + height - 1 (n = height), from x to
// x + width - 1, or to the graphics' right edge when width is -1.
// vertical True: the columns x + start to x + width (n = width), from y to y + height.
// Pen size 1. `native` asks for the platform's own gradient, which this
// platform does not have: it paints the same lines.
void PaintGradientNewTPX(Graphics& g, bool vertical, qint64 x, qint64 y, qint64 width, qint64 height, Color fromColor,
                         Color toColor, qint64 start, bool native);

// A glass face: the upper half (rounded down) and the lower rest, each a
// horizontal gradient of its own two colours.
void PaintGlassTPX(Graphics& g, qint64 x, qint64 y, qint64 width, qint64 height, Color upperFrom, Color upperTo,
                   Color lowerFrom, Color lowerTo, bool native);

} // namespace ExtensionGraphics
