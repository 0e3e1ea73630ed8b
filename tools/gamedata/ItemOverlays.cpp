/*
 * Defines the items that lie in scenes and paints each one as an overlay. Each item joins its ids,
 * scene, name and 1x area to a painter that fills that area. The painters share a rule: the shape
 * they draw is sized from the rectangle they are given, so moving or resizing an item's area is a
 * change to its table row alone. PaintItemOverlay puts one item on a transparent canvas the size
 * of a scene.
 */
#include "ItemOverlays.h"

#include "DrawKit.h"
#include "ScenePainter.h"

#include <QPainterPath>
#include <QPolygonF>

using namespace DrawKit;

namespace {

// A diagonal wooden handle from the lower left to under the head, then a grey head across the
// upper right, with a light edge along its top.
void Hammer(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(30, 20, 10), 1.2));
    p.setBrush(QColor(150, 100, 55));
    QPolygonF handle;
    handle << QPointF(r.left(), r.bottom() - 4) << QPointF(r.right() - 18, r.top() + 9)
           << QPointF(r.right() - 15, r.top() + 14) << QPointF(r.left() + 3, r.bottom());
    p.drawPolygon(handle);
    p.setBrush(QColor(120, 126, 136));
    QPolygonF head;
    head << QPointF(r.right() - 26, r.top() + 2) << QPointF(r.right() - 14, r.top()) << QPointF(r.right(), r.top() + 16)
         << QPointF(r.right() - 12, r.top() + 20);
    p.drawPolygon(head);
    p.setPen(QPen(QColor(230, 236, 240, 160), 1));
    p.drawLine(QPointF(r.right() - 22, r.top() + 3), QPointF(r.right() - 12, r.top() + 2));
}

void AlienDevice(QPainter& p, const QRectF& r)
{
    RadialGlow(p, r.center(), r.width() * 0.6, QColor(120, 200, 255, 70));
    // Two triangles meet on the centre line, the left one darker, so the device looks lit from the
    // right.
    QPolygonF left, right;
    left << QPointF(r.left() + 4, r.bottom() - 4) << QPointF(r.center().x(), r.top() + 4)
         << QPointF(r.center().x(), r.bottom());
    right << QPointF(r.center().x(), r.top() + 4) << QPointF(r.right() - 4, r.bottom() - 4)
          << QPointF(r.center().x(), r.bottom());
    p.setPen(QPen(QColor(20, 20, 30), 1.2));
    p.setBrush(QColor(80, 70, 110));
    p.drawPolygon(left);
    p.setBrush(QColor(120, 110, 160));
    p.drawPolygon(right);
    // The four lights on its sides.
    const QColor lights[] = {QColor(255, 80, 80), QColor(80, 255, 120), QColor(80, 160, 255), QColor(255, 230, 80)};
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(lights[i]);
        // The four lights sit at 30%, 43%, 56% and 69% of the width; odd ones are raised 6 units,
        // so they zigzag.
        p.drawEllipse(QPointF(r.left() + r.width() * (0.3 + 0.13 * i), r.bottom() - 10 - (i % 2) * 6), 3, 3);
    }
}

void Mug(QPainter& p, const QRectF& r)
{
    // The body leaves 8 units on the right for the handle and 3 at the top for the rim's upper
    // half.
    const QRectF body(r.left(), r.top() + 3, r.width() - 8, r.height() - 3);
    p.setPen(QPen(QColor(30, 30, 40), 1.2));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 200, 210), 3));
    // The right half of a ring, drawn before the body so the body hides the part of the handle
    // that overlaps it.
    p.drawArc(QRectF(body.right() - 5, body.top() + 5, 12, 12), -90 * 16, 180 * 16);
    p.setPen(QPen(QColor(30, 30, 40), 1.2));
    VerticalGradient(p, body, QColor(230, 232, 240), QColor(170, 172, 186));
    p.drawRoundedRect(body, 3, 3);
    p.setBrush(QColor(60, 62, 70));
    p.drawEllipse(QRectF(body.left(), body.top() - 3, body.width(), 6));
}

void Gun(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(10, 10, 10), 1));
    p.setBrush(QColor(30, 30, 34));
    // The slide takes the top 38% of the area; the grip drops from 30% of the height to the
    // bottom, in the right-hand third.
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.38));
    QPolygonF grip;
    grip << QPointF(r.right() - r.width() * 0.32, r.top() + r.height() * 0.3)
         << QPointF(r.right() - 4, r.top() + r.height() * 0.3) << QPointF(r.right(), r.bottom())
         << QPointF(r.right() - r.width() * 0.22, r.bottom());
    p.drawPolygon(grip);
    p.setPen(QPen(QColor(120, 120, 130), 1));
    p.drawLine(QPointF(r.left() + 3, r.top() + 3), QPointF(r.right() - r.width() * 0.35, r.top() + 3));
}

void Bullets(QPainter& p, const QRectF& r)
{
    for (int i = 0; i < 5; ++i) {
        const double x = r.left() + i * (r.width() / 5);
        // Five shells, each in a fifth of the width; for the 40-unit Bullets area a slot is 8 wide
        // and a shell 5, starting 1 unit in. The top half of a 12-tall ellipse over each shell,
        // spanning the first 6 units, gives its rounded tip.
        const QRectF shell(x + 1, r.top() + 6, r.width() / 5 - 3, r.height() - 6);
        p.setPen(QPen(QColor(60, 40, 10), 0.8));
        p.setBrush(QColor(210, 170, 70));
        p.drawRect(shell);
        p.setBrush(QColor(170, 110, 60));
        p.drawChord(QRectF(shell.left(), r.top(), shell.width(), 12), 0, 180 * 16);
    }
}

void KeyCard(QPainter& p, const QRectF& r)
{
    QPolygonF card;
    // A card slanted by 8 units, with a blue stripe and a gold chip near its upper left.
    card << QPointF(r.left() + 8, r.top()) << QPointF(r.right(), r.top()) << QPointF(r.right() - 8, r.bottom())
         << QPointF(r.left(), r.bottom());
    p.setPen(QPen(QColor(20, 20, 30), 1));
    p.setBrush(QColor(230, 240, 250));
    p.drawPolygon(card);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 120, 220));
    p.drawRect(QRectF(r.left() + 10, r.top() + 3, r.width() - 24, 4));
    p.setBrush(QColor(230, 190, 60));
    p.drawRect(QRectF(r.left() + 10, r.top() + 9, 8, 5));
}

// Items lie on the floor, below the scene's hot spots, each with the room for
// its caption above it and clear of its neighbour's.
std::vector<ItemOverlay> Build()
{
    // Fields in order: picture id, map id, scene id, name, 1x area, painter. Gun and Bullets share
    // a scene, at x 232 to 294 and 372 to 412.
    return {
        {101, 102, 1004, QStringLiteral("Hammer"), QRectF(252, 306, 76, 28), Hammer},
        {201, 202, 4004, QStringLiteral("Alien Device"), QRectF(262, 292, 64, 46), AlienDevice},
        {301, 302, 9002, QStringLiteral("Mug"), QRectF(144, 300, 28, 28), Mug},
        {401, 402, 11013, QStringLiteral("Gun"), QRectF(232, 302, 62, 24), Gun},
        {501, 502, 11013, QStringLiteral("Bullets"), QRectF(372, 306, 40, 20), Bullets},
        {601, 602, 32001, QStringLiteral("Key Card"), QRectF(130, 306, 46, 16), KeyCard},
    };
}

} // namespace

const std::vector<ItemOverlay>& ItemOverlays()
{
    static const std::vector<ItemOverlay> items = Build();
    return items;
}

// The canvas is a whole scene in size, so the item lands at its area in scene coordinates and the
// rest stays transparent; the painter is prepared for scale before the item draws.
QImage PaintItemOverlay(const ItemOverlay& item, int scale)
{
    QImage image = NewPicture(kSceneSize, scale);
    QPainter p(&image);
    Prepare(p, scale);
    item.paint(p, item.area);
    return image;
}
