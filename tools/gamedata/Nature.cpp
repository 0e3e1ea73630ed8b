/*
 * Draws the ground props with a QPainter: one file-local routine per shape and a public dispatcher
 * that picks the routine for the prop and draws nothing for any other prop. Each routine places
 * its points as fractions of the box it is given, so the shape scales with the box, though the
 * cactus arms and plant pot use fixed sizes. Only the plants and the moss draw from the shared
 * random generator, so they vary between draws and advance its sequence. Every routine sets its
 * own pen and brush and leaves them set, so callers save and restore the painter around a call.
 */
#include "Nature.h"

#include <QPolygonF>

using namespace DrawKit;

namespace {

void Rock(QPainter& p, const QRectF& b)
{
    QPolygonF r;
    // Five points from the bottom-left corner up to a peak at the top centre and down to the
    // bottom-right corner; a 90x60 box at (0,0) gives (0,60), (13.5,18), (45,0), (81,24), (90,60).
    r << QPointF(b.left(), b.bottom()) << QPointF(b.left() + b.width() * 0.15, b.top() + b.height() * 0.3)
      << QPointF(b.left() + b.width() * 0.5, b.top())
      << QPointF(b.right() - b.width() * 0.1, b.top() + b.height() * 0.4) << QPointF(b.right(), b.bottom());
    p.setPen(QPen(QColor(30, 26, 24), 1.2));
    p.setBrush(QColor(96, 88, 80));
    p.drawPolygon(r);
    p.setPen(QPen(QColor(140, 130, 120), 1));
    p.drawLine(QPointF(b.left() + b.width() * 0.3, b.top() + b.height() * 0.35),
               QPointF(b.left() + b.width() * 0.5, b.top() + 4));
}

void CaveMouth(QPainter& p, const QRectF& b)
{
    // The rock is drawn 20 units wider on each side and 10 taller than the box, so it spills past
    // the box, and the opening is then painted over it.
    Rock(p, b.adjusted(-20, -10, 20, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 6, 6));
    // Qt angles are in sixteenths of a degree, so 0 to 180*16 is the upper half of an ellipse 1.5
    // box heights tall; its centre lies at top + 0.25h + 0.75h, exactly the box bottom, so the
    // arch stands on the ground line.
    p.drawChord(QRectF(b.left() + b.width() * 0.2, b.top() + b.height() * 0.25, b.width() * 0.6, b.height() * 1.5), 0,
                180 * 16);
}

void OozePool(QPainter& p, const QRectF& b)
{
    // The pool is an ellipse across the full width in the lower 45% of the box.
    const QRectF pool(b.left(), b.bottom() - b.height() * 0.45, b.width(), b.height() * 0.45);
    RadialGlow(p, pool.center(), b.width() * 0.6, QColor(120, 255, 60, 90));
    p.setPen(QPen(QColor(40, 90, 20), 1.5));
    p.setBrush(QColor(110, 230, 60));
    p.drawEllipse(pool);
    // The highlight keeps the dark outline pen set above.
    p.setBrush(QColor(190, 255, 140, 180));
    p.drawEllipse(QRectF(pool.left() + pool.width() * 0.2, pool.top() + 4, pool.width() * 0.25, pool.height() * 0.3));
}

void Plants(QPainter& p, const QRectF& b, Random& rng)
{
    p.setPen(QPen(QColor(20, 20, 24), 1));
    p.setBrush(QColor(100, 70, 50));
    p.drawRect(QRectF(b.left() + b.width() * 0.25, b.bottom() - 22, b.width() * 0.5, 22));
    // Each of the six stems draws three random numbers (the spread and two heights), so one plants
    // prop advances the generator 18 times.
    for (int i = 0; i < 6; ++i) {
        const double x = b.center().x() + rng.Range(-b.width() * 0.4, b.width() * 0.4);
        p.setPen(QPen(QColor(150, 170, 180), 2));
        p.drawLine(QPointF(b.center().x(), b.bottom() - 22), QPointF(x, b.top() + rng.Range(0, 30)));
        p.setPen(QPen(QColor(30, 40, 40), 1));
        p.setBrush(QColor(170, 200, 210));
        p.drawEllipse(QPointF(x, b.top() + rng.Range(0, 30)), 7, 4);
    }
}

void Moss(QPainter& p, const QRectF& b, Random& rng)
{
    p.setPen(Qt::NoPen);
    // Each of the 28 blobs draws seven random numbers (three colour channels, position, two
    // radii); centres lie across the full width in the lower 60% of the box, and radii up to 14
    // can reach past its edges.
    for (int i = 0; i < 28; ++i) {
        p.setBrush(QColor(int(rng.Range(40, 80)), int(rng.Range(110, 170)), int(rng.Range(40, 70)), 220));
        p.drawEllipse(QPointF(rng.Range(b.left(), b.right()), rng.Range(b.top() + b.height() * 0.4, b.bottom())),
                      rng.Range(5, 14), rng.Range(3, 8));
    }
}

void Cactus(QPainter& p, const QRectF& b)
{
    p.setPen(QPen(QColor(20, 60, 20), 1.5));
    p.setBrush(QColor(60, 150, 70));
    // The trunk ends 14 above the bottom and the 16-tall pot overlaps it by 2; the arms use fixed
    // offsets from the centre, so they do not widen with the box.
    p.drawRoundedRect(QRectF(b.center().x() - 8, b.top(), 16, b.height() - 14), 8, 8);
    p.drawRoundedRect(QRectF(b.center().x() - 26, b.top() + 24, 12, 30), 6, 6);
    p.drawRoundedRect(QRectF(b.center().x() + 14, b.top() + 14, 12, 26), 6, 6);
    p.setBrush(QColor(170, 90, 50));
    p.drawRect(QRectF(b.center().x() - 16, b.bottom() - 16, 32, 16));
}

} // namespace

void PaintNature(QPainter& p, Prop prop, const QRectF& b, Random& rng)
{
    // Props that are not ground things fall to the default and draw nothing, which lets
    // PaintObject offer every prop to this painter.
    switch (prop) {
    case Prop::Rock: Rock(p, b); break;
    case Prop::CaveMouth: CaveMouth(p, b); break;
    case Prop::OozePool: OozePool(p, b); break;
    case Prop::Plants: Plants(p, b, rng); break;
    case Prop::Moss: Moss(p, b, rng); break;
    case Prop::Cactus: Cactus(p, b); break;
    default: break;
    }
}
