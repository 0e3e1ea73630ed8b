/*
 * Draws the characters of a scene: a standing alien made of a trapezoid robe, an oval head and two
 * eyes, all placed as fractions of its box, or a fallen alien laid along the box's bottom.
 * PaintFigure picks the drawing by prop.
 */
#include "Figures.h"

#include "DrawKit.h"

#include <QPainterPath>

using namespace DrawKit;

namespace {

void AlienFigure(QPainter& p, const QRectF& b, const QColor& skin, const QColor& robe)
{
    // The robe narrows from 20–80% of the width at the bottom to 35–65% at 35% height. It is drawn
    // before the head, which reaches down to 38%, so the head covers the neck.
    QPainterPath body;
    body.moveTo(b.left() + b.width() * 0.2, b.bottom());
    body.lineTo(b.left() + b.width() * 0.35, b.top() + b.height() * 0.35);
    body.lineTo(b.left() + b.width() * 0.65, b.top() + b.height() * 0.35);
    body.lineTo(b.left() + b.width() * 0.8, b.bottom());
    body.closeSubpath();
    p.setPen(QPen(QColor(10, 10, 14), 1.5));
    p.setBrush(robe);
    p.drawPath(body);
    p.setBrush(skin);
    p.drawEllipse(QRectF(b.left() + b.width() * 0.28, b.top(), b.width() * 0.44, b.height() * 0.38));
    p.setBrush(QColor(10, 10, 14));
    p.drawEllipse(QRectF(b.left() + b.width() * 0.36, b.top() + b.height() * 0.14, b.width() * 0.1, b.height() * 0.08));
    p.drawEllipse(QRectF(b.left() + b.width() * 0.54, b.top() + b.height() * 0.14, b.width() * 0.1, b.height() * 0.08));
}

void FallenAlien(QPainter& p, const QRectF& b)
{
    // Fixed sizes, not fractions: a 24 px strip ending 2 px above the box bottom, with the body
    // inset 20 px so the head overlaps its left end.
    const QRectF lying(b.left(), b.bottom() - 26, b.width(), 24);
    p.setPen(QPen(QColor(10, 10, 14), 1.5));
    p.setBrush(QColor(70, 40, 100));
    p.drawRoundedRect(lying.adjusted(20, 4, 0, 0), 10, 10);
    p.setBrush(QColor(120, 170, 110));
    p.drawEllipse(QRectF(lying.left(), lying.top(), 28, 22));
}

} // namespace

void PaintFigure(QPainter& p, Prop prop, const QRectF& b)
{
    switch (prop) {
    case Prop::Alien: AlienFigure(p, b, QColor(120, 170, 110), QColor(70, 40, 100)); break;
    case Prop::Guards:
        // Two aliens, each 45% of the width, leave a 10% gap between the guards.
        AlienFigure(p, QRectF(b.left(), b.top(), b.width() * 0.45, b.height()), QColor(120, 170, 110),
                    QColor(100, 30, 30));
        AlienFigure(p, QRectF(b.left() + b.width() * 0.55, b.top(), b.width() * 0.45, b.height()),
                    QColor(110, 160, 120), QColor(100, 30, 30));
        break;
    case Prop::FallenAlien: FallenAlien(p, b); break;
    default: break;
    }
}
