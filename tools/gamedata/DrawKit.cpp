/*
 * Shared drawing helpers. They give a transparent picture sized for a scale, a painter set to draw
 * in 1x units, a fixed-family font, gradient and glow fills, a three-armed spiral, centred text
 * with an optional halo, and a small seeded number generator. Each helper that changes pen or
 * brush saves and restores the painter around it.
 */
#include "DrawKit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace DrawKit {

QImage NewPicture(QSize size1x, int scale)
{
    // Format_ARGB32 leaves the pixels undefined, so the fill is what makes the picture start
    // transparent; QSize(100, 50) at scale 2 gives 200 by 100 pixels.
    QImage image(size1x * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

void Prepare(QPainter& p, int scale, bool antialias)
{
    p.setRenderHint(QPainter::Antialiasing, antialias);
    p.setRenderHint(QPainter::TextAntialiasing, antialias);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Scaling applies to everything drawn afterwards, so callers pass 1x coordinates whatever the
    // scale.
    p.scale(scale, scale);
}

QFont Font(double pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Rounds to whole pixels and clamps to at least one, since a request of 0.4 would otherwise
    // round to zero.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(bold);
    return font;
}

void VerticalGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

void RadialGlow(QPainter& p, QPointF centre, double radius, const QColor& inner)
{
    QRadialGradient g(centre, radius);
    g.setColorAt(0, inner);
    QColor outer = inner;
    outer.setAlpha(0);
    g.setColorAt(1, outer);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

void Swirl(QPainter& p, QPointF centre, double radius, double squash, double winding, const QColor& colour,
           double width)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    for (int arm = 0; arm < 3; ++arm) {
        QPainterPath spiral;
        for (int i = 0; i <= 80; ++i) {
            const double t = i / 80.0;
            // Each arm starts 2.0944 radians, a third of a turn, after the previous one. Over the
            // 81 points the radius grows from 7% to 100%, and only the vertical offset is
            // squashed.
            const double a = arm * 2.0944 + t * winding;
            const double r = radius * (0.07 + 0.93 * t);
            const QPointF pt(centre.x() + std::cos(a) * r, centre.y() + std::sin(a) * r * squash);
            if (i == 0)
                spiral.moveTo(pt);
            else
                spiral.lineTo(pt);
        }
        p.drawPath(spiral);
    }
    p.restore();
}

void CentredText(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& colour, bool halo)
{
    p.save();
    if (halo) {
        QPainterPath path;
        const QFontMetricsF m(font);
        const QRectF bounds = m.boundingRect(r, Qt::AlignCenter | Qt::TextWordWrap, text);
        // One line per row of the wrapped text keeps the halo simple and exact.
        const QStringList lines = text.split('\n');
        double y = bounds.top() + m.ascent();
        for (const QString& line : lines) {
            const double x = r.left() + (r.width() - m.horizontalAdvance(line)) / 2;
            path.addText(QPointF(x, y), font, line);
            y += m.lineSpacing();
        }
        // The glyph path is first stroked with a dark pen a sixth of the pixel size wide (2 px for
        // a 12 px font). The same path is then filled in the text colour on top, so only the outer
        // half of the stroke shows as the halo.
        p.setPen(QPen(QColor(0, 0, 0, 200), font.pixelSize() / 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(path);
    } else {
        p.setFont(font);
        p.setPen(colour);
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
    }
    p.restore();
}

uint64_t Random::Next()
{
    // Each call advances the state by a fixed step and mixes the result with xor-shifts and
    // multiplies, so equal seeds give equal sequences.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, which a double holds exactly, and divides by 2^53, so the result can be 0
// but stays below 1.
double Random::Unit() { return double(Next() >> 11) / double(1ull << 53); }

double Random::Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

} // namespace DrawKit
