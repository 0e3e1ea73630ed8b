/*
 * Paints storage props (crates, fuel cans, a water tank, canisters, a courier box, pails and a
 * flask), each scaled into the bounding rectangle it is given. PaintContainer chooses the painter
 * by prop and paints nothing for any other prop. Each painter sets its own pen and brush before
 * drawing and leaves them changed on the painter afterwards.
 */
#include "Containers.h"

#include "DrawKit.h"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

using namespace DrawKit;

namespace {

void Crates(QPainter& p, const QRectF& b)
{
    // The box side is half the shorter side of b. Two boxes sit on the bottom edge and one is
    // centred on top of them, so the stack is 2s square. For example, b of 100×80 gives s = 40 and
    // a stack 80×80.
    const double s = std::min(b.width() / 2, b.height() / 2);
    const QRectF boxes[] = {QRectF(b.left(), b.bottom() - s, s, s), QRectF(b.left() + s, b.bottom() - s, s, s),
                            QRectF(b.left() + s / 2, b.bottom() - 2 * s, s, s)};
    for (const QRectF& c : boxes) {
        p.setPen(QPen(QColor(60, 40, 20), 1.5));
        p.setBrush(QColor(150, 110, 60));
        p.drawRect(c);
        p.drawLine(c.topLeft(), c.bottomRight());
        p.drawLine(c.topRight(), c.bottomLeft());
    }
}

void FuelCans(QPainter& p, const QRectF& b)
{
    // Three cans with 6 px gaps fill the width exactly, since 3w + 12 = width. The middle can (i =
    // 1) is green and stands at 0.8 of the height, while the outer two stand at 0.7. Each can's
    // cap sits 60% of the way across its top.
    const double w = b.width() / 3 - 4;
    for (int i = 0; i < 3; ++i) {
        const QRectF can(b.left() + i * (w + 6), b.bottom() - b.height() * (0.7 + 0.1 * (i % 2)), w,
                         b.height() * (0.7 + 0.1 * (i % 2)));
        p.setPen(QPen(QColor(20, 20, 24), 1.5));
        p.setBrush(i == 1 ? QColor(60, 120, 60) : QColor(170, 50, 40));
        p.drawRoundedRect(can, 3, 3);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(can.left() + w * 0.6, can.top() - 5, w * 0.25, 5));
    }
}

void WaterTank(QPainter& p, const QRectF& b)
{
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(120, 150, 170));
    // The water spans from 40% to 90% of the height, and a light line marks its surface.
    p.drawRoundedRect(b, b.width() * 0.2, 10);
    VerticalGradient(p, QRectF(b.left() + 8, b.top() + b.height() * 0.4, b.width() - 16, b.height() * 0.5),
                     QColor(90, 170, 230), QColor(40, 90, 160));
    p.setPen(QPen(QColor(230, 240, 255), 1));
    p.drawLine(QPointF(b.left() + 8, b.top() + b.height() * 0.4), QPointF(b.right() - 8, b.top() + b.height() * 0.4));
}

void Canisters(QPainter& p, const QRectF& b)
{
    // The two canisters and their 8 px gap fill the width. The second one starts 8 px lower and
    // ends on the same bottom line, and each has a yellow band 12 px tall across its middle.
    const double w = b.width() / 2 - 4;
    for (int i = 0; i < 2; ++i) {
        const QRectF can(b.left() + i * (w + 8), b.top() + i * 8, w, b.height() - i * 8);
        VerticalGradient(p, can, QColor(190, 196, 206), QColor(110, 116, 126));
        p.setPen(QPen(QColor(20, 20, 24), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(can, 6, 6);
        p.setBrush(QColor(230, 200, 40));
        p.drawRect(QRectF(can.left(), can.center().y() - 6, can.width(), 12));
    }
}

// A warning triangle 28 px wide, with a "!" centred in it, sits near the top of the box.
void CourierBox(QPainter& p, const QRectF& b)
{
    p.setPen(QPen(QColor(40, 30, 20), 1.5));
    p.setBrush(QColor(190, 150, 90));
    p.drawRect(b);
    p.setBrush(QColor(240, 200, 40));
    QPolygonF sign;
    sign << QPointF(b.center().x(), b.top() + 8) << QPointF(b.center().x() + 14, b.top() + 32)
         << QPointF(b.center().x() - 14, b.top() + 32);
    p.drawPolygon(sign);
    CentredText(p, QRectF(b.left(), b.top() + 14, b.width(), 18), QStringLiteral("!"), Font(12, true), Qt::black);
}

void Pails(QPainter& p, const QRectF& b)
{
    // The two pails and their 12 px gap fill the width, and each tapers in by 6 px on each side
    // toward the bottom. The handle is the upper half of an ellipse: Qt measures arc angles in
    // sixteenths of a degree, so 180 * 16 spans 180°.
    const double w = b.width() / 2 - 6;
    for (int i = 0; i < 2; ++i) {
        QPolygonF pail;
        const double x = b.left() + i * (w + 12);
        pail << QPointF(x, b.top() + 10) << QPointF(x + w, b.top() + 10) << QPointF(x + w - 6, b.bottom())
             << QPointF(x + 6, b.bottom());
        p.setPen(QPen(QColor(20, 20, 24), 1.5));
        p.setBrush(i ? QColor(90, 130, 180) : QColor(170, 170, 180));
        p.drawPolygon(pail);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(x + 4, b.top() - 6, w - 8, 30), 0, 180 * 16);
    }
}

// A glass flask of red fluid.
void Flask(QPainter& p, const QRectF& b)
{
    // The neck is 20% of the width and runs straight down to 35% of the height, then the glass
    // flares out to the full width at the bottom.
    const double neck = b.width() * 0.2;
    QPainterPath glass;
    glass.moveTo(b.center().x() - neck / 2, b.top());
    glass.lineTo(b.center().x() - neck / 2, b.top() + b.height() * 0.35);
    glass.lineTo(b.left(), b.bottom());
    glass.lineTo(b.right(), b.bottom());
    glass.lineTo(b.center().x() + neck / 2, b.top() + b.height() * 0.35);
    glass.lineTo(b.center().x() + neck / 2, b.top());
    glass.closeSubpath();
    p.setPen(QPen(QColor(220, 235, 245), 1.5));
    p.setBrush(QColor(200, 230, 255, 60));
    p.drawPath(glass);
    QPolygonF fluid;
    const double level = b.top() + b.height() * 0.6;
    // The glass's half-width grows linearly from neck/2 at 35% of the height to width/2 at the
    // bottom, so the fluid's top edge at 60% is widened by the matching share of that growth. For
    // a 100×100 flask, that is (25 / 65) × 40 ≈ 15.4 px on each side beyond the neck.
    const double inset = (level - b.top() - b.height() * 0.35) / (b.height() * 0.65) * (b.width() / 2 - neck / 2);
    fluid << QPointF(b.left() + b.width() / 2 - neck / 2 - inset, level)
          << QPointF(b.right() - b.width() / 2 + neck / 2 + inset, level) << QPointF(b.right() - 2, b.bottom() - 1)
          << QPointF(b.left() + 2, b.bottom() - 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 30, 40, 220));
    p.drawPolygon(fluid);
}

} // namespace

void PaintContainer(QPainter& p, Prop prop, const QRectF& b)
{
    switch (prop) {
    case Prop::Crates: Crates(p, b); break;
    case Prop::FuelCans: FuelCans(p, b); break;
    case Prop::WaterTank: WaterTank(p, b); break;
    case Prop::Canisters: Canisters(p, b); break;
    case Prop::CourierBox: CourierBox(p, b); break;
    case Prop::Pails: Pails(p, b); break;
    case Prop::Flask: Flask(p, b); break;
    default: break;
    }
}
