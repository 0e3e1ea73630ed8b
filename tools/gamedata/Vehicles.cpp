/*
 * Paints the vehicle props into a box given by the caller. Most shapes are placed by fractions of
 * the box's width and height, with a few fixed pixel offsets, so they scale with the box.
 * PaintVehicle picks one painter per prop and ignores the rest. Only Debris draws from the random
 * generator.
 */
#include "Vehicles.h"

#include <QPainterPath>
#include <QPolygonF>

using namespace DrawKit;

namespace {

void Wreck(QPainter& p, const QRectF& b)
{
    QPainterPath hull;
    hull.moveTo(b.left(), b.bottom());
    // The hull rises from the bottom-left corner to a crest 55 percent across and 30 percent down.
    // It then runs to the right edge at 75 percent down and returns to the bottom 8 px short of
    // the corner.
    hull.quadTo(b.left() + b.width() * 0.1, b.top() + b.height() * 0.35, b.left() + b.width() * 0.55,
                b.top() + b.height() * 0.3);
    hull.lineTo(b.right(), b.bottom() - b.height() * 0.25);
    hull.lineTo(b.right() - 8, b.bottom());
    hull.closeSubpath();
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(52, 58, 66));
    p.drawPath(hull);
    // This is drawn after the hull, still with its dark pen, covering 42 to 58 percent across and
    // the top 34 percent.
    p.setBrush(QColor(40, 44, 50));
    p.drawRect(QRectF(b.left() + b.width() * 0.42, b.top(), b.width() * 0.16, b.height() * 0.34));
    p.setPen(QPen(QColor(200, 80, 40), 2));
    p.drawLine(QPointF(b.left() + b.width() * 0.3, b.bottom() - 12),
               QPointF(b.left() + b.width() * 0.7, b.bottom() - 22));
    RadialGlow(p, QPointF(b.center().x(), b.bottom() - 10), 30, QColor(255, 140, 60, 70));
}

void Debris(QPainter& p, const QRectF& b, Random& rng)
{
    p.setPen(QPen(QColor(20, 20, 20), 1));
    // Each of the five shards takes seven draws: x, y, two point offsets and three colour
    // channels. That is 35 values per call.
    for (int i = 0; i < 5; ++i) {
        const double x = rng.Range(b.left(), b.right() - 20), y = rng.Range(b.center().y(), b.bottom() - 6);
        QPolygonF shard;
        shard << QPointF(x, y + 8) << QPointF(x + rng.Range(8, 20), y) << QPointF(x + rng.Range(14, 26), y + 10);
        p.setBrush(QColor(int(rng.Range(70, 120)), int(rng.Range(70, 110)), int(rng.Range(70, 100))));
        p.drawPolygon(shard);
    }
}

void Craft(QPainter& p, const QRectF& b)
{
    QPainterPath hull;
    hull.moveTo(b.left(), b.bottom() - b.height() * 0.3);
    // The outline is three curves: over the top to the centre, down the right side, and a belly
    // curve back to 70 percent down.
    hull.quadTo(b.left() + b.width() * 0.2, b.top(), b.center().x(), b.top() + b.height() * 0.1);
    hull.quadTo(b.right(), b.top() + b.height() * 0.2, b.right(), b.bottom() - b.height() * 0.3);
    hull.quadTo(b.center().x(), b.bottom(), b.left(), b.bottom() - b.height() * 0.3);
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(180, 90, 60));
    p.drawPath(hull);
    p.setBrush(QColor(140, 210, 240));
    p.drawEllipse(QRectF(b.left() + b.width() * 0.35, b.top() + b.height() * 0.12, b.width() * 0.3, b.height() * 0.25));
    // The glow's radius is 30 percent of the box width, centred 4 px above the bottom.
    RadialGlow(p, QPointF(b.center().x(), b.bottom() - 4), b.width() * 0.3, QColor(120, 220, 255, 90));
}

void EscapeCraft(QPainter& p, const QRectF& b)
{
    QPainterPath hull;
    hull.moveTo(b.left(), b.center().y() + 10);
    // The nose points right at mid-height. The tail meets the left edge 10 px below it.
    hull.quadTo(b.left() + b.width() * 0.3, b.top(), b.right(), b.center().y());
    hull.quadTo(b.left() + b.width() * 0.3, b.bottom() - 10, b.left(), b.center().y() + 10);
    p.setPen(QPen(QColor(20, 20, 24), 2));
    p.setBrush(QColor(200, 206, 216));
    p.drawPath(hull);
    p.setBrush(QColor(60, 140, 200));
    p.drawEllipse(QRectF(b.left() + b.width() * 0.55, b.center().y() - 16, b.width() * 0.22, 18));
    p.setBrush(QColor(255, 160, 60));
    // The 16-px disc is centred 2 px left of the box, so it pokes 10 px past its left edge.
    p.drawEllipse(QRectF(b.left() - 10, b.center().y() - 2, 16, 16));
}

} // namespace

void PaintVehicle(QPainter& p, Prop prop, const QRectF& b, Random& rng)
{
    switch (prop) {
    case Prop::Wreck: Wreck(p, b); break;
    case Prop::Debris: Debris(p, b, rng); break;
    case Prop::Craft: Craft(p, b); break;
    case Prop::EscapeCraft: EscapeCraft(p, b); break;
    default: break;
    }
}
