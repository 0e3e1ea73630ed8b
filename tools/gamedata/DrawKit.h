#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <cstdint>

// Small drawing helpers shared by every picture of the generator. Pictures are
// drawn in 1x coordinates; a 2x picture is the same drawing under a scale of two,
// so both halves of a pair always show the same image.
namespace DrawKit {

// A fully transparent ARGB picture of size * scale, with a painter already
// scaled so that callers draw in 1x units.
QImage NewPicture(QSize size1x, int scale);
void Prepare(QPainter& p, int scale, bool antialias = true);

QFont Font(double pixelSize, bool bold = false);

void VerticalGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom);
void RadialGlow(QPainter& p, QPointF centre, double radius, const QColor& inner);

// Three spiral arms winding out from a centre; `squash` flattens them
// vertically (1 for a circle), `winding` is how far each arm turns, in radians.
void Swirl(QPainter& p, QPointF centre, double radius, double squash, double winding, const QColor& colour,
           double width);

// Text centred in a rectangle, with an optional dark halo so it stays readable
// on any background.
void CentredText(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& colour,
                 bool halo = false);

// Deterministic pseudo-random numbers (splitmix64), so every run draws the same.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    double Unit();                      // [0, 1)
    double Range(double lo, double hi); // [lo, hi)

private:
    uint64_t state_;
};

} // namespace DrawKit
