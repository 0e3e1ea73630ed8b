/*
 * Packs clamped components into the AARRGGBB value and converts it to and from hue, saturation and
 * value, or a QColor; each QColor conversion turns the transparency byte into Qt's alpha, or back,
 * by subtracting it from 255.
 */
#include "platform/graphics/Color.h"

#include <algorithm>
#include <cmath>

namespace {

int Clamp255(int v) { return std::clamp(v, 0, 255); }

// A unit reading becomes a byte by rounding: 0.5 gives lround(127.5) = 128; readings outside 0 to
// 1 are clamped.
int Channel(double unit) { return Clamp255(int(std::lround(unit * 255.0))); }

} // namespace

Color RGB(int red, int green, int blue, int alpha)
{
    return Color((quint32(Clamp255(alpha)) << 24) | (quint32(Clamp255(red)) << 16) | (quint32(Clamp255(green)) << 8)
                 | quint32(Clamp255(blue)));
}

Color HSV(double hue, double saturation, double value, int alpha)
{
    saturation = std::clamp(saturation, 0.0, 1.0);
    value = std::clamp(value, 0.0, 1.0);
    // The hue wraps into 0 to 1: -0.25 gives fmod -0.25, then 0.75.
    double h = std::fmod(hue, 1.0);
    if (h < 0) h += 1.0;
    if (saturation == 0.0) return RGB(Channel(value), Channel(value), Channel(value), alpha);

    const double sector = h * 6.0;
    // Six sectors of the wheel; the min keeps a product that rounds up to 6 in the last one.
    // Example: hue 0.5, saturation 1, value 1 gives sector 3, f 0, p 0, q 1, so r 0, g 1, b 1.
    const int i = std::min(int(std::floor(sector)), 5);
    const double f = sector - i;
    const double p = value * (1.0 - saturation);
    const double q = value * (1.0 - saturation * f);
    const double t = value * (1.0 - saturation * (1.0 - f));
    double r = 0, g = 0, b = 0;
    switch (i) {
    case 0:
        r = value;
        g = t;
        b = p;
        break;
    case 1:
        r = q;
        g = value;
        b = p;
        break;
    case 2:
        r = p;
        g = value;
        b = t;
        break;
    case 3:
        r = p;
        g = q;
        b = value;
        break;
    case 4:
        r = t;
        g = p;
        b = value;
        break;
    default:
        r = value;
        g = p;
        b = q;
        break;
    }
    return RGB(Channel(r), Channel(g), Channel(b), alpha);
}

double Color::Value() const { return std::max({Red(), Green(), Blue()}) / 255.0; }

double Color::Saturation() const
{
    const int maxC = std::max({Red(), Green(), Blue()});
    const int minC = std::min({Red(), Green(), Blue()});
    return maxC == 0 ? 0.0 : double(maxC - minC) / maxC;
}

double Color::Hue() const
{
    const double r = Red(), g = Green(), b = Blue();
    const double maxC = std::max({r, g, b});
    const double minC = std::min({r, g, b});
    const double delta = maxC - minC;
    // A grey has no hue; answering 0 also keeps the divisions by delta below from dividing by
    // zero.
    if (delta == 0) return 0.0;
    double h;
    if (maxC == r)
        h = (g - b) / delta;
    else if (maxC == g)
        h = 2.0 + (b - r) / delta;
    else
        h = 4.0 + (r - g) / delta;
    h /= 6.0;
    if (h < 0) h += 1.0;
    return h;
}

// Qt's alpha is opacity, so transparency 0 becomes alpha 255.
QColor Color::ToQColor() const { return QColor(Red(), Green(), Blue(), 255 - Alpha()); }

Color Color::FromQColor(const QColor& color)
{
    const QColor c = color.toRgb();
    return RGB(c.red(), c.green(), c.blue(), 255 - c.alpha());
}
