/*
 * Paints gradients as runs of lines, each in a colour blended from the two ends by StepWeights.
 * PaintGradientTPX and PaintGradientNewTPX share the blending helpers but read their extents
 * differently. PaintGlassTPX stacks two horizontal PaintGradientNewTPX bands.
 */
#include "ui/graphics/Gradients.h"

#include <cmath>

namespace ExtensionGraphics {

namespace {

struct Weights {
    double from;
    double to;
};

// Step i of n. A gradient of no steps (n = 0) is the from-colour.
Weights StepWeights(qint64 i, qint64 n)
{
    // This guards the division: a step count of zero gives the from-colour alone.
    if (n == 0) return {1.0, 0.0};
    // For example, step 1 of 4 weighs the from-colour 0.75 and the to-colour 0.25.
    return {double(n - i) / double(n), double(i) / double(n)};
}

Color BlendRGB(Color from, Color to, Weights w)
{
    // int() truncates, so mixing red 255 and 0 at 0.5 each gives 127.
    return RGB(int(from.Red() * w.from + to.Red() * w.to), int(from.Green() * w.from + to.Green() * w.to),
               int(from.Blue() * w.from + to.Blue() * w.to));
}

Color BlendHSV(Color from, Color to, Weights w)
{
    return HSV(from.Hue() * w.from + to.Hue() * w.to, from.Saturation() * w.from + to.Saturation() * w.to,
               from.Value() * w.from + to.Value() * w.to);
}

qint64 RightEnd(const Graphics& g, qint64 left, qint64 width)
{
    // Width -1 runs to the graphics' width; otherwise left 10 and width 5 end at 14 inclusive.
    return width == -1 ? qint64(g.Width()) : left + width - 1;
}

} // namespace

void PaintGradientTPX(Graphics& g, qint64 first, qint64 last, qint64 top, Color fromColor, Color toColor, qint64 left,
                      qint64 width, bool byHue)
{
    if (!byHue) {
        const qint64 right = RightEnd(g, left, width);
        for (qint64 i = first; i <= last; ++i) {
            // The step count is last, so the from-colour appears only at i = 0; a first above 0
            // skips the early colours.
            g.SetDrawingColor(BlendRGB(fromColor, toColor, StepWeights(i, last)));
            g.DrawLine(double(left), double(top + i), double(right), double(top + i));
        }
        return;
    }
    for (qint64 i = first; i <= width; ++i) {
        g.SetDrawingColor(BlendHSV(fromColor, toColor, StepWeights(i, width)));
        // The column ends at last - top - 1, so here last acts as a bottom edge rather than a step
        // count.
        g.DrawLine(double(left + i), double(top), double(left + i), double(last - top - 1));
    }
}

void PaintGradientNewTPX(Graphics& g, bool vertical, qint64 x, qint64 y, qint64 width, qint64 height, Color fromColor,
                         Color toColor, qint64 start, bool native)
{
    (void)native;
    g.SetPenSize(1);
    if (!vertical) {
        const qint64 right = RightEnd(g, x, width);
        // Height 4 draws rows y to y + 3 with to-weights 0, 0.25, 0.5 and 0.75, so the pure
        // to-colour is never drawn.
        for (qint64 i = start; i <= height - 1; ++i) {
            g.SetDrawingColor(BlendRGB(fromColor, toColor, StepWeights(i, height)));
            g.DrawLine(double(x), double(y + i), double(right), double(y + i));
        }
        return;
    }
    // This runs to i = width inclusive, so the final column is the pure to-colour.
    for (qint64 i = start; i <= width; ++i) {
        g.SetDrawingColor(BlendHSV(fromColor, toColor, StepWeights(i, width)));
        g.DrawLine(double(x + i), double(y), double(x + i), double(y + height));
    }
}

void PaintGlassTPX(Graphics& g, qint64 x, qint64 y, qint64 width, qint64 height, Color upperFrom, Color upperTo,
                   Color lowerFrom, Color lowerTo, bool native)
{
    // Height 7 gives an upper band of 3 rows and a lower band of 4.
    const qint64 half = qint64(std::floor(double(height) / 2.0));
    PaintGradientNewTPX(g, false, x, y, width, half, upperFrom, upperTo, 0, native);
    PaintGradientNewTPX(g, false, x, y + half, width, height - half, lowerFrom, lowerTo, 0, native);
}

} // namespace ExtensionGraphics
