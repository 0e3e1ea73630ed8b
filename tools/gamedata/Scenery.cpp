/*
 * Paints the far scenery of a stage, placing each piece from the stage's width and horizon.
 * PaintScenery picks one painter per prop and leaves the picture untouched for any other prop.
 * Painters that scatter detail draw from the caller's Random, so every draw here shifts all later
 * values from that generator. The mountain takes its sphere's centre from SphereOnTheSummit, so
 * the painted sphere and the box given to callers stay in step.
 */
#include "Scenery.h"

#include <QPainterPath>
#include <QPolygonF>

using namespace DrawKit;

namespace {

void Sea(QPainter& p, const StageInfo& s, Random& rng)
{
    // The band runs from 2 px above the horizon to 56 px below it. The glints and foam are placed
    // inside it.
    const QRectF band(0, s.horizon - 2, s.width, 58);
    VerticalGradient(p, band, QColor(30, 70, 110), QColor(70, 130, 150));
    p.setPen(QPen(QColor(230, 240, 255, 110), 1.2));
    for (int i = 0; i < 26; ++i) {
        const double x = rng.Range(0, s.width), y = rng.Range(band.top() + 4, band.bottom() - 4);
        p.drawLine(QPointF(x, y), QPointF(x + rng.Range(10, 34), y));
    }
    p.setPen(QPen(QColor(255, 255, 255, 170), 2));
    QPainterPath foam;
    foam.moveTo(0, band.bottom());
    // Foam has one wave every 30 px along the band's lower edge, each bulging 4 px below it.
    // Because the loop runs up to x = width, the last wave can end past the right edge.
    for (double x = 0; x <= s.width; x += 30) foam.quadTo(x + 15, band.bottom() + 4, x + 30, band.bottom());
    p.drawPath(foam);
}

void Mountain(QPainter& p, const StageInfo& s)
{
    // The peak at x 330 stands 130 px above base. The snow cap covers the top 30 px of the
    // mountain.
    const double base = s.horizon + 2;
    QPolygonF m;
    m << QPointF(170, base) << QPointF(330, base - 130) << QPointF(360, base - 118) << QPointF(520, base);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 64, 80));
    p.drawPolygon(m);
    QPolygonF snow;
    snow << QPointF(300, base - 102) << QPointF(330, base - 130) << QPointF(360, base - 118) << QPointF(378, base - 100)
         << QPointF(340, base - 108);
    p.setBrush(QColor(220, 226, 236));
    p.drawPolygon(snow);
    // The sphere on the summit with its circling blue light.
    const QPointF top = SphereOnTheSummit(s).center();
    RadialGlow(p, top, 34, QColor(90, 160, 255, 150));
    p.setBrush(QColor(40, 40, 60));
    p.drawEllipse(top, 10, 10);
    p.setPen(QPen(QColor(120, 200, 255), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(top, 18, 6);
}

void Dunes(QPainter& p, const StageInfo& s, Random& rng)
{
    p.setPen(Qt::NoPen);
    for (int layer = 0; layer < 2; ++layer) {
        QPainterPath d;
        // The second layer lies 14 px lower, with hills 8 px lower. It is drawn over the first, so
        // it reads as the nearer dune.
        const double base = s.horizon + 6 + layer * 14;
        d.moveTo(0, base);
        double x = 0;
        // Hills 90 to 170 px wide are added until the edge is passed. The path then closes 30 px
        // below the base.
        while (x < s.width) {
            const double w = rng.Range(90, 170), h = rng.Range(16, 40) - layer * 8;
            d.quadTo(x + w / 2, base - h, x + w, base);
            x += w;
        }
        d.lineTo(s.width, base + 30);
        d.lineTo(0, base + 30);
        d.closeSubpath();
        p.setBrush(layer == 0 ? QColor(196, 150, 90) : QColor(214, 172, 106));
        p.drawPath(d);
    }
}

void Skyline(QPainter& p, const StageInfo& s, Random& rng)
{
    // Starting at -10 lets the first tower run off the left edge, so no gap shows there.
    double x = -10;
    while (x < s.width) {
        const double w = rng.Range(26, 60), h = rng.Range(50, 140);
        const QRectF tower(x, s.horizon - h, w, h);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(36, 28, 60));
        if (rng.Unit() < 0.4) {
            p.drawRoundedRect(tower, w / 2, w / 3);
        } else {
            p.drawRect(tower);
        }
        p.setBrush(QColor(255, 210, 120, 180));
        // Windows sit on a 12 px by 10 px grid. Each cell costs one draw, so bigger towers consume
        // more random numbers.
        for (double wy = tower.top() + 10; wy < tower.bottom() - 8; wy += 12)
            for (double wx = tower.left() + 5; wx < tower.right() - 6; wx += 10)
                if (rng.Unit() < 0.35) p.drawRect(QRectF(wx, wy, 4, 5));
        x += w + rng.Range(2, 14);
    }
}

void ShieldDome(QPainter& p, const StageInfo& s)
{
    const double base = s.horizon + 4;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 80, 96));
    p.drawRect(QRectF(210, base - 70, 40, 70));
    p.drawEllipse(QRectF(250, base - 60, 90, 120));
    p.drawRect(QRectF(350, base - 95, 26, 95));
    p.setBrush(QColor(110, 200, 255, 70));
    p.setPen(QPen(QColor(160, 230, 255, 160), 1.5));
    // Qt measures chord angles in sixteenths of a degree. This draws the upper half of a circle of
    // radius 140 centred at (300, base), closed along the base line. The translucent fill lets the
    // buildings show through.
    p.drawChord(QRectF(160, base - 140, 280, 280), 0, 180 * 16);
}

void Vortex(QPainter& p, const StageInfo& s)
{
    // The centre is placed mid-stage at 48 percent of the horizon's height, which keeps it in the
    // sky.
    const QPointF c(s.width / 2, s.horizon * 0.48);
    RadialGlow(p, c, 110, QColor(170, 90, 255, 120));
    Swirl(p, c, 96, 0.55, 9.0, QColor(200, 160, 255, 200), 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 240, 255));
    p.drawEllipse(c, 7, 5);
}

void ConcreteWall(QPainter& p, const StageInfo& s)
{
    // The wall spans from 120 px above the horizon to 30 px below it.
    const QRectF wall(0, s.horizon - 120, s.width, 150);
    VerticalGradient(p, wall, QColor(150, 146, 140), QColor(110, 106, 100));
    p.setPen(QPen(QColor(80, 76, 70), 1));
    for (double x = 0; x < s.width; x += 48) p.drawLine(QPointF(x, wall.top()), QPointF(x, wall.bottom()));
    p.drawLine(QPointF(0, wall.top() + 50), QPointF(s.width, wall.top() + 50));
}

void Window(QPainter& p, const StageInfo& s)
{
    // The pane spans x 150 to 440, from y 40 down to 50 px above the horizon. The frame is drawn
    // last so it covers the edges of the gradient.
    const QRectF w(150, 40, 290, s.horizon - 90);
    VerticalGradient(p, w, QColor(40, 30, 80), QColor(200, 130, 130));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 226, 200));
    p.drawEllipse(QPointF(w.right() - 50, w.top() + 30), 12, 12);
    p.setPen(QPen(QColor(30, 30, 36), 6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(w);
    p.drawLine(QPointF(w.center().x(), w.top()), QPointF(w.center().x(), w.bottom()));
}

} // namespace

void PaintScenery(QPainter& p, Prop prop, const StageInfo& stage, Random& rng)
{
    // Only Sea, Dunes and Skyline draw from rng.
    switch (prop) {
    case Prop::Sea: Sea(p, stage, rng); break;
    case Prop::Mountain: Mountain(p, stage); break;
    case Prop::Dunes: Dunes(p, stage, rng); break;
    case Prop::Skyline: Skyline(p, stage, rng); break;
    case Prop::ShieldDome: ShieldDome(p, stage); break;
    case Prop::Vortex: Vortex(p, stage); break;
    case Prop::ConcreteWall: ConcreteWall(p, stage); break;
    case Prop::Window: Window(p, stage); break;
    default: break;
    }
}

QRectF SphereOnTheSummit(const StageInfo& stage)
{
    // A ball of radius 10, and round it a ring of 18 by 6 under a pen of 2.
    const QPointF centre(335, stage.horizon + 2 - 142);
    // The box is the ball and ring plus half the 2-px pen. Across: 18 + 1 = 19 on each side. Down:
    // the ball's 10 + 1 = 11, since the ring is only 6 high.
    return QRectF(centre.x() - 19, centre.y() - 11, 38, 22);
}
