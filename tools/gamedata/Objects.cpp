#include "Objects.h"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

using namespace DrawKit;

namespace {

void Wreck(QPainter& p, const QRectF& b)
{
    QPainterPath hull;
    hull.moveTo(b.left(), b.bottom());
    hull.quadTo(b.left() + b.width() * 0.1, b.top() + b.height() * 0.35, b.left() + b.width() * 0.55,
                b.top() + b.height() * 0.3);
    hull.lineTo(b.right(), b.bottom() - b.height() * 0.25);
    hull.lineTo(b.right() - 8, b.bottom());
    hull.closeSubpath();
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(52, 58, 66));
    p.drawPath(hull);
    p.setBrush(QColor(40, 44, 50));
    p.drawRect(QRectF(b.left() + b.width() * 0.42, b.top(), b.width() * 0.16, b.height() * 0.34));
    p.setPen(QPen(QColor(200, 80, 40), 2));
    p.drawLine(QPointF(b.left() + b.width() * 0.3, b.bottom() - 12),
               QPointF(b.left() + b.width() * 0.7, b.bottom() - 22));
    RadialGlow(p, QPointF(b.center().x(), b.bottom() - 10), 30, QColor(255, 140, 60, 70));
}

void BeamDevice(QPainter& p, const QRectF& b)
{
    RadialGlow(p, QPointF(b.center().x(), b.top() - 10), 40, QColor(140, 220, 255, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 220, 255, 120));
    QPolygonF beam;
    beam << QPointF(b.center().x() - 6, b.top() + 10) << QPointF(b.center().x() + 6, b.top() + 10)
         << QPointF(b.center().x() + 2, -10) << QPointF(b.center().x() - 2, -10);
    p.drawPolygon(beam);
    QPolygonF body;
    body << QPointF(b.left(), b.bottom()) << QPointF(b.center().x() - 8, b.top() + 10)
         << QPointF(b.center().x() + 8, b.top() + 10) << QPointF(b.right(), b.bottom());
    p.setPen(QPen(QColor(80, 90, 110), 1));
    p.setBrush(QColor(22, 20, 30));
    p.drawPolygon(body);
}

void Rock(QPainter& p, const QRectF& b)
{
    QPolygonF r;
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
    Rock(p, b.adjusted(-20, -10, 20, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 6, 6));
    p.drawChord(QRectF(b.left() + b.width() * 0.2, b.top() + b.height() * 0.25, b.width() * 0.6, b.height() * 1.5), 0,
                180 * 16);
}

void Crates(QPainter& p, const QRectF& b)
{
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

void Teleporter(QPainter& p, const QRectF& b)
{
    const QRectF pad(b.left(), b.bottom() - 24, b.width(), 24);
    RadialGlow(p, pad.center() - QPointF(0, 40), b.width() * 0.6, QColor(120, 255, 220, 90));
    p.setPen(QPen(QColor(30, 40, 50), 1.5));
    p.setBrush(QColor(80, 100, 110));
    p.drawEllipse(pad);
    p.setBrush(QColor(140, 255, 230, 160));
    p.drawEllipse(pad.adjusted(10, 5, -10, -5));
    p.setPen(QPen(QColor(160, 255, 230, 120), 2));
    for (int i = 1; i < 4; ++i) {
        const double x = pad.left() + i * pad.width() / 4;
        p.drawLine(QPointF(x, pad.center().y()), QPointF(x, b.top()));
    }
}

void Robot(QPainter& p, const QRectF& b)
{
    const QRectF body(b.left() + b.width() * 0.2, b.top() + b.height() * 0.3, b.width() * 0.6, b.height() * 0.5);
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(150, 156, 166));
    p.drawRoundedRect(body, 6, 6);
    p.drawEllipse(QRectF(b.left() + b.width() * 0.3, b.top(), b.width() * 0.4, b.height() * 0.32));
    p.setBrush(QColor(255, 60, 40));
    p.drawEllipse(QPointF(b.center().x(), b.top() + b.height() * 0.16), 4, 4);
    p.setBrush(QColor(60, 60, 66));
    p.drawRect(QRectF(body.left() + 4, body.bottom(), 8, b.bottom() - body.bottom()));
    p.drawRect(QRectF(body.right() - 12, body.bottom(), 8, b.bottom() - body.bottom()));
}

void ScreenBox(QPainter& p, const QRectF& screen, const QColor& glow, Random& rng)
{
    p.setPen(QPen(QColor(16, 16, 20), 2));
    p.setBrush(QColor(10, 20, 24));
    p.drawRect(screen);
    p.setPen(QPen(glow, 1.2));
    for (double y = screen.top() + 6; y < screen.bottom() - 4; y += 6)
        p.drawLine(QPointF(screen.left() + 5, y),
                   QPointF(screen.left() + 5 + rng.Range(0.3, 0.9) * (screen.width() - 10), y));
}

void Computer(QPainter& p, const QRectF& b, Random& rng)
{
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(110, 116, 128));
    p.drawRect(QRectF(b.left(), b.bottom() - b.height() * 0.35, b.width(), b.height() * 0.35));
    ScreenBox(p, QRectF(b.left() + 10, b.top(), b.width() - 20, b.height() * 0.55), QColor(120, 255, 160), rng);
}

void Terminal(QPainter& p, const QRectF& b, Random& rng, bool lit = false)
{
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(90, 96, 110));
    QPolygonF stand;
    stand << QPointF(b.left() + b.width() * 0.3, b.bottom())
          << QPointF(b.left() + b.width() * 0.4, b.top() + b.height() * 0.5)
          << QPointF(b.left() + b.width() * 0.6, b.top() + b.height() * 0.5)
          << QPointF(b.left() + b.width() * 0.7, b.bottom());
    p.drawPolygon(stand);
    const QRectF screen(b.left(), b.top(), b.width(), b.height() * 0.52);
    if (lit) {
        ScreenBox(p, screen, QColor(255, 200, 90), rng);
    } else {
        p.setBrush(QColor(20, 24, 30));
        p.drawRoundedRect(screen, 4, 4);
        p.setPen(QPen(QColor(255, 255, 255, 40), 1));
        p.drawLine(screen.topLeft() + QPointF(6, 6), screen.topLeft() + QPointF(screen.width() * 0.4, 6));
    }
}

void Door(QPainter& p, const QRectF& b)
{
    p.setPen(QPen(QColor(20, 20, 24), 2));
    p.setBrush(QColor(70, 76, 90));
    p.drawRect(b);
    const QRectF leaf = b.adjusted(6, 6, -6, 0);
    VerticalGradient(p, leaf, QColor(130, 140, 156), QColor(86, 92, 106));
    p.setPen(QPen(QColor(30, 30, 36), 1.5));
    p.drawLine(QPointF(leaf.center().x(), leaf.top()), QPointF(leaf.center().x(), leaf.bottom()));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 255, 160));
    p.drawEllipse(QPointF(b.right() + 8, b.center().y()), 3, 3);
}

void Dispenser(QPainter& p, const QRectF& b)
{
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(150, 160, 170));
    p.drawRoundedRect(b, 6, 6);
    const QColor buttons[] = {QColor(255, 80, 60), QColor(80, 200, 255), QColor(255, 220, 80)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(buttons[i]);
        p.drawEllipse(QPointF(b.left() + 16 + i * 18, b.top() + 18), 5, 5);
    }
    p.setBrush(QColor(30, 34, 40));
    p.drawRect(QRectF(b.center().x() - 18, b.top() + 36, 36, b.height() - 50));
    p.setPen(QPen(QColor(120, 200, 255), 3));
    p.drawLine(QPointF(b.center().x(), b.top() + 38), QPointF(b.center().x(), b.top() + 52));
}

void Table(QPainter& p, const QRectF& b)
{
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(110, 90, 70));
    QPolygonF top;
    top << QPointF(b.left() + 14, b.top()) << QPointF(b.right() - 14, b.top()) << QPointF(b.right(), b.top() + 18)
        << QPointF(b.left(), b.top() + 18);
    p.drawPolygon(top);
    p.setBrush(QColor(80, 64, 50));
    p.drawRect(QRectF(b.left() + 8, b.top() + 18, 8, b.height() - 18));
    p.drawRect(QRectF(b.right() - 16, b.top() + 18, 8, b.height() - 18));
}

void Pipes(QPainter& p, const QRectF& b)
{
    p.setBrush(Qt::NoBrush);
    const QColor colours[] = {QColor(150, 120, 90), QColor(120, 130, 140), QColor(170, 90, 60)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(colours[i], 8 - i * 2, Qt::SolidLine, Qt::FlatCap));
        const double x = b.left() + 12 + i * (b.width() - 24) / 2;
        QPainterPath pipe;
        pipe.moveTo(x, b.bottom());
        pipe.lineTo(x, b.top() + 20 + i * 10);
        pipe.quadTo(x, b.top() + i * 10, x + 20, b.top() + i * 10);
        pipe.lineTo(b.right() + 30, b.top() + i * 10);
        p.drawPath(pipe);
    }
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(200, 60, 40));
    p.drawEllipse(QPointF(b.left() + 12, b.top() + b.height() * 0.6), 7, 7);
}

void AlienFigure(QPainter& p, const QRectF& b, const QColor& skin, const QColor& robe)
{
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
    const QRectF lying(b.left(), b.bottom() - 26, b.width(), 24);
    p.setPen(QPen(QColor(10, 10, 14), 1.5));
    p.setBrush(QColor(70, 40, 100));
    p.drawRoundedRect(lying.adjusted(20, 4, 0, 0), 10, 10);
    p.setBrush(QColor(120, 170, 110));
    p.drawEllipse(QRectF(lying.left(), lying.top(), 28, 22));
}

void OozePool(QPainter& p, const QRectF& b)
{
    const QRectF pool(b.left(), b.bottom() - b.height() * 0.45, b.width(), b.height() * 0.45);
    RadialGlow(p, pool.center(), b.width() * 0.6, QColor(120, 255, 60, 90));
    p.setPen(QPen(QColor(40, 90, 20), 1.5));
    p.setBrush(QColor(110, 230, 60));
    p.drawEllipse(pool);
    p.setBrush(QColor(190, 255, 140, 180));
    p.drawEllipse(QRectF(pool.left() + pool.width() * 0.2, pool.top() + 4, pool.width() * 0.25, pool.height() * 0.3));
}

void Debris(QPainter& p, const QRectF& b, Random& rng)
{
    p.setPen(QPen(QColor(20, 20, 20), 1));
    for (int i = 0; i < 5; ++i) {
        const double x = rng.Range(b.left(), b.right() - 20), y = rng.Range(b.center().y(), b.bottom() - 6);
        QPolygonF shard;
        shard << QPointF(x, y + 8) << QPointF(x + rng.Range(8, 20), y) << QPointF(x + rng.Range(14, 26), y + 10);
        p.setBrush(QColor(int(rng.Range(70, 120)), int(rng.Range(70, 110)), int(rng.Range(70, 100))));
        p.drawPolygon(shard);
    }
}

void RescueRing(QPainter& p, const QRectF& b)
{
    RadialGlow(p, b.center(), b.width() * 0.7, QColor(255, 120, 255, 80));
    p.setPen(QPen(QColor(60, 30, 70), 8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(b.adjusted(6, 0, -6, -10));
    p.setPen(QPen(QColor(255, 120, 255), 3));
    p.drawEllipse(b.adjusted(14, 8, -14, -18));
}

void Fountain(QPainter& p, const QRectF& b)
{
    p.setPen(QPen(QColor(30, 30, 40), 1.5));
    p.setBrush(QColor(150, 150, 170));
    p.drawEllipse(QRectF(b.left(), b.bottom() - 24, b.width(), 24));
    p.setBrush(QColor(90, 180, 240));
    p.drawEllipse(QRectF(b.left() + 8, b.bottom() - 20, b.width() - 16, 14));
    p.setPen(QPen(QColor(160, 220, 255, 200), 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath jet;
    jet.moveTo(b.center().x(), b.bottom() - 14);
    jet.quadTo(b.center().x() - 10, b.top(), b.center().x() - 30, b.bottom() - 18);
    jet.moveTo(b.center().x(), b.bottom() - 14);
    jet.quadTo(b.center().x() + 10, b.top(), b.center().x() + 30, b.bottom() - 18);
    p.drawPath(jet);
}

void Kiosk(QPainter& p, const QRectF& b, Random& rng)
{
    p.setPen(QPen(QColor(20, 20, 24), 2));
    p.setBrush(QColor(70, 90, 120));
    p.drawRoundedRect(b, 10, 10);
    ScreenBox(p, b.adjusted(14, 14, -14, -b.height() * 0.45), QColor(140, 220, 255), rng);
    CentredText(p, QRectF(b.left(), b.bottom() - b.height() * 0.35, b.width(), 20), QStringLiteral("LIBRARY"),
                Font(11, true), QColor(220, 240, 255));
}

void Tools(QPainter& p, const QRectF& b)
{
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(120, 80, 60));
    p.drawRect(QRectF(b.left(), b.top(), b.width(), b.height() * 0.6));
    p.setPen(QPen(QColor(200, 200, 210), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i) {
        const double x = b.left() + 10 + i * (b.width() - 20) / 4;
        p.drawLine(QPointF(x, b.top() + 8), QPointF(x, b.top() + 8 + (i % 2 ? 30 : 22)));
    }
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(90, 60, 44));
    p.drawRect(QRectF(b.left() + 4, b.top() + b.height() * 0.6, 8, b.height() * 0.4));
    p.drawRect(QRectF(b.right() - 12, b.top() + b.height() * 0.6, 8, b.height() * 0.4));
}

void Craft(QPainter& p, const QRectF& b)
{
    QPainterPath hull;
    hull.moveTo(b.left(), b.bottom() - b.height() * 0.3);
    hull.quadTo(b.left() + b.width() * 0.2, b.top(), b.center().x(), b.top() + b.height() * 0.1);
    hull.quadTo(b.right(), b.top() + b.height() * 0.2, b.right(), b.bottom() - b.height() * 0.3);
    hull.quadTo(b.center().x(), b.bottom(), b.left(), b.bottom() - b.height() * 0.3);
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(180, 90, 60));
    p.drawPath(hull);
    p.setBrush(QColor(140, 210, 240));
    p.drawEllipse(QRectF(b.left() + b.width() * 0.35, b.top() + b.height() * 0.12, b.width() * 0.3, b.height() * 0.25));
    RadialGlow(p, QPointF(b.center().x(), b.bottom() - 4), b.width() * 0.3, QColor(120, 220, 255, 90));
}

void FuelCans(QPainter& p, const QRectF& b)
{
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
    p.drawRoundedRect(b, b.width() * 0.2, 10);
    VerticalGradient(p, QRectF(b.left() + 8, b.top() + b.height() * 0.4, b.width() - 16, b.height() * 0.5),
                     QColor(90, 170, 230), QColor(40, 90, 160));
    p.setPen(QPen(QColor(230, 240, 255), 1));
    p.drawLine(QPointF(b.left() + 8, b.top() + b.height() * 0.4), QPointF(b.right() - 8, b.top() + b.height() * 0.4));
}

void Plants(QPainter& p, const QRectF& b, Random& rng)
{
    p.setPen(QPen(QColor(20, 20, 24), 1));
    p.setBrush(QColor(100, 70, 50));
    p.drawRect(QRectF(b.left() + b.width() * 0.25, b.bottom() - 22, b.width() * 0.5, 22));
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
    for (int i = 0; i < 28; ++i) {
        p.setBrush(QColor(int(rng.Range(40, 80)), int(rng.Range(110, 170)), int(rng.Range(40, 70)), 220));
        p.drawEllipse(QPointF(rng.Range(b.left(), b.right()), rng.Range(b.top() + b.height() * 0.4, b.bottom())),
                      rng.Range(5, 14), rng.Range(3, 8));
    }
}

void LabBlocks(QPainter& p, const QRectF& b)
{
    const double w = b.width() / 3 - 6;
    const QColor cores[] = {QColor(255, 90, 90), QColor(90, 200, 255), QColor(255, 230, 90)};
    for (int i = 0; i < 3; ++i) {
        const QRectF block(b.left() + i * (w + 9), b.top() + (i % 2) * 10, w, b.height() - (i % 2) * 10);
        p.setPen(QPen(QColor(200, 230, 255, 200), 1.5));
        p.setBrush(QColor(200, 230, 255, 70));
        p.drawRect(block);
        p.setPen(Qt::NoPen);
        p.setBrush(cores[i]);
        p.drawEllipse(block.center(), w * 0.18, block.height() * 0.2);
    }
}

void NoticeBoard(QPainter& p, const QRectF& b, Random& rng)
{
    p.setPen(QPen(QColor(40, 30, 20), 2));
    p.setBrush(QColor(160, 120, 80));
    p.drawRect(b);
    for (int i = 0; i < 4; ++i) {
        const QRectF note(b.left() + 8 + (i % 2) * b.width() / 2, b.top() + 8 + (i / 2) * b.height() / 2,
                          b.width() / 2 - 16, b.height() / 2 - 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 236, 210));
        p.drawRect(note);
        p.setPen(QPen(QColor(60, 60, 90), 1));
        for (double y = note.top() + 5; y < note.bottom() - 3; y += 5) {
            double x = note.left() + 3;
            while (x < note.right() - 6) {
                const double len = rng.Range(3, 8);
                p.drawLine(QPointF(x, y), QPointF(std::min(x + len, note.right() - 3), y));
                x += len + 3;
            }
        }
    }
}

void Cactus(QPainter& p, const QRectF& b)
{
    p.setPen(QPen(QColor(20, 60, 20), 1.5));
    p.setBrush(QColor(60, 150, 70));
    p.drawRoundedRect(QRectF(b.center().x() - 8, b.top(), 16, b.height() - 14), 8, 8);
    p.drawRoundedRect(QRectF(b.center().x() - 26, b.top() + 24, 12, 30), 6, 6);
    p.drawRoundedRect(QRectF(b.center().x() + 14, b.top() + 14, 12, 26), 6, 6);
    p.setBrush(QColor(170, 90, 50));
    p.drawRect(QRectF(b.center().x() - 16, b.bottom() - 16, 32, 16));
}

void PowerCore(QPainter& p, const QRectF& b)
{
    RadialGlow(p, b.center(), b.width() * 0.8, QColor(120, 200, 255, 110));
    p.setPen(QPen(QColor(20, 20, 24), 2));
    p.setBrush(QColor(70, 80, 96));
    p.drawRect(QRectF(b.left(), b.bottom() - 16, b.width(), 16));
    p.drawRect(QRectF(b.left(), b.top(), b.width(), 14));
    VerticalGradient(p, QRectF(b.left() + 10, b.top() + 14, b.width() - 20, b.height() - 30), QColor(200, 240, 255),
                     QColor(80, 160, 255));
    p.setPen(QPen(QColor(255, 255, 255), 1.5));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(b.left() + 14 + i * 8, b.top() + 20 + i * 20),
                   QPointF(b.right() - 14, b.top() + 30 + i * 18));
}

void Canisters(QPainter& p, const QRectF& b)
{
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

void Cabinet(QPainter& p, const QRectF& b)
{
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(120, 126, 136));
    p.drawRect(b);
    p.drawLine(QPointF(b.center().x(), b.top()), QPointF(b.center().x(), b.bottom()));
    p.setBrush(QColor(230, 200, 80));
    p.drawRect(QRectF(b.center().x() - 10, b.center().y() - 4, 6, 8));
    p.drawRect(QRectF(b.center().x() + 4, b.center().y() - 4, 6, 8));
}

void Screens(QPainter& p, const QRectF& b, Random& rng)
{
    const double w = b.width() / 3 - 6;
    const QColor glows[] = {QColor(120, 255, 160), QColor(255, 120, 100), QColor(140, 200, 255)};
    for (int i = 0; i < 3; ++i)
        ScreenBox(p, QRectF(b.left() + i * (w + 9), b.top(), w, b.height() * 0.5), glows[i], rng);
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(80, 86, 100));
    p.drawRect(QRectF(b.left(), b.top() + b.height() * 0.62, b.width(), b.height() * 0.38));
    const QColor buttons[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan};
    for (int i = 0; i < 8; ++i) {
        p.setBrush(buttons[i % 4]);
        p.drawRect(QRectF(b.left() + 10 + i * (b.width() - 20) / 8, b.top() + b.height() * 0.7, 8, 5));
    }
}

void EscapeCraft(QPainter& p, const QRectF& b)
{
    QPainterPath hull;
    hull.moveTo(b.left(), b.center().y() + 10);
    hull.quadTo(b.left() + b.width() * 0.3, b.top(), b.right(), b.center().y());
    hull.quadTo(b.left() + b.width() * 0.3, b.bottom() - 10, b.left(), b.center().y() + 10);
    p.setPen(QPen(QColor(20, 20, 24), 2));
    p.setBrush(QColor(200, 206, 216));
    p.drawPath(hull);
    p.setBrush(QColor(60, 140, 200));
    p.drawEllipse(QRectF(b.left() + b.width() * 0.55, b.center().y() - 16, b.width() * 0.22, 18));
    p.setBrush(QColor(255, 160, 60));
    p.drawEllipse(QRectF(b.left() - 10, b.center().y() - 2, 16, 16));
}

void Lamp(QPainter& p, const QRectF& b)
{
    RadialGlow(p, QPointF(b.center().x(), b.top() + 10), 40, QColor(255, 230, 160, 90));
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(90, 90, 100));
    p.drawRect(QRectF(b.center().x() - 3, b.top() + 14, 6, b.height() - 14));
    p.drawRect(QRectF(b.center().x() - 14, b.bottom() - 6, 28, 6));
    p.setBrush(QColor(255, 236, 170));
    p.drawEllipse(QRectF(b.center().x() - 12, b.top(), 24, 18));
}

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

// A valve on a pipe stub, glowing red-hot.
void HotValve(QPainter& p, const QRectF& b)
{
    const QPointF c(b.center().x(), b.top() + b.height() * 0.4);
    const double r = std::min(b.width(), b.height()) * 0.3;
    RadialGlow(p, c, r * 2.2, QColor(255, 110, 40, 140));
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(120, 110, 100));
    p.drawRect(QRectF(b.center().x() - r * 0.35, c.y(), r * 0.7, b.bottom() - c.y()));
    p.setBrush(QColor(230, 70, 30));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(255, 220, 120), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c - QPointF(r * 0.7, 0), c + QPointF(r * 0.7, 0));
    p.drawLine(c - QPointF(0, r * 0.7), c + QPointF(0, r * 0.7));
}

// Something of no use anyone can tell: a twisted shape on a stand.
void Artefact(QPainter& p, const QRectF& b)
{
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(80, 70, 90));
    p.drawRect(QRectF(b.left() + b.width() * 0.2, b.bottom() - b.height() * 0.2, b.width() * 0.6, b.height() * 0.2));
    QPainterPath twist;
    twist.moveTo(b.left() + b.width() * 0.3, b.bottom() - b.height() * 0.2);
    twist.cubicTo(b.left(), b.top() + b.height() * 0.3, b.right(), b.top() + b.height() * 0.4, b.center().x(), b.top());
    twist.cubicTo(b.right() - b.width() * 0.1, b.top() + b.height() * 0.45, b.left() + b.width() * 0.2,
                  b.top() + b.height() * 0.4, b.right() - b.width() * 0.3, b.bottom() - b.height() * 0.2);
    twist.closeSubpath();
    p.setBrush(QColor(200, 170, 60));
    p.drawPath(twist);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 255, 220));
    p.drawEllipse(QPointF(b.center().x(), b.top() + b.height() * 0.45), 5, 5);
}

// A glass flask of red fluid.
void Flask(QPainter& p, const QRectF& b)
{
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
    const double inset = (level - b.top() - b.height() * 0.35) / (b.height() * 0.65) * (b.width() / 2 - neck / 2);
    fluid << QPointF(b.left() + b.width() / 2 - neck / 2 - inset, level)
          << QPointF(b.right() - b.width() / 2 + neck / 2 + inset, level) << QPointF(b.right() - 2, b.bottom() - 1)
          << QPointF(b.left() + 2, b.bottom() - 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 30, 40, 220));
    p.drawPolygon(fluid);
}

// A model of the fortress on a low stand: walls, towers and a dome.
void Model(QPainter& p, const QRectF& b)
{
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(110, 90, 70));
    p.drawRect(QRectF(b.left(), b.bottom() - b.height() * 0.3, b.width(), b.height() * 0.3));
    const double base = b.bottom() - b.height() * 0.3;
    p.setBrush(QColor(210, 170, 110));
    p.drawRect(QRectF(b.left() + b.width() * 0.1, base - b.height() * 0.25, b.width() * 0.8, b.height() * 0.25));
    p.drawRect(QRectF(b.left() + b.width() * 0.1, base - b.height() * 0.5, b.width() * 0.14, b.height() * 0.5));
    p.drawRect(QRectF(b.right() - b.width() * 0.24, base - b.height() * 0.5, b.width() * 0.14, b.height() * 0.5));
    p.setBrush(QColor(150, 200, 230));
    p.drawChord(QRectF(b.center().x() - b.width() * 0.2, base - b.height() * 0.65, b.width() * 0.4, b.height() * 0.8),
                0, 180 * 16);
}

// A framed picture of two moons over the sea.
void Picture(QPainter& p, const QRectF& b)
{
    const QRectF frame(b.left(), b.top(), b.width(), b.height() * 0.7);
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(150, 110, 50));
    p.drawRect(frame);
    const QRectF canvas = frame.adjusted(7, 7, -7, -7);
    VerticalGradient(p, canvas, QColor(30, 40, 90), QColor(70, 120, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 226, 200));
    p.drawEllipse(QPointF(canvas.left() + canvas.width() * 0.3, canvas.top() + canvas.height() * 0.35), 6, 6);
    p.setBrush(QColor(190, 150, 200));
    p.drawEllipse(QPointF(canvas.left() + canvas.width() * 0.55, canvas.top() + canvas.height() * 0.25), 3, 3);
    p.setPen(QPen(QColor(60, 60, 70), 2));
    p.drawLine(QPointF(b.center().x(), frame.bottom()), QPointF(b.center().x(), b.bottom()));
}

// A rubbery sleeve lying in a loose coil.
void Sleeve(QPainter& p, const QRectF& b)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 30, 30), 9, Qt::SolidLine, Qt::RoundCap));
    QPainterPath coil;
    coil.moveTo(b.left(), b.bottom() - 6);
    coil.cubicTo(b.left() + b.width() * 0.3, b.bottom() - b.height() * 0.9, b.right(), b.bottom() - b.height() * 0.8,
                 b.right() - 8, b.bottom() - 8);
    coil.cubicTo(b.right() - b.width() * 0.3, b.bottom(), b.left() + b.width() * 0.3, b.bottom() - b.height() * 0.5,
                 b.center().x(), b.top() + 6);
    p.drawPath(coil);
    p.setPen(QPen(QColor(90, 90, 84), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(coil);
}

// An elongated sphere on a stand, banded like a planet.
void Globe(QPainter& p, const QRectF& b)
{
    const QRectF ball(b.left(), b.top(), b.width(), b.height() * 0.6);
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(90, 80, 70));
    p.drawRect(QRectF(b.center().x() - 4, ball.bottom(), 8, b.bottom() - ball.bottom() - 6));
    p.drawRect(QRectF(b.center().x() - 20, b.bottom() - 6, 40, 6));
    p.setBrush(QColor(70, 130, 200));
    p.drawEllipse(ball);
    p.setBrush(QColor(90, 170, 90));
    p.drawEllipse(QRectF(ball.left() + ball.width() * 0.2, ball.top() + ball.height() * 0.25, ball.width() * 0.35,
                         ball.height() * 0.3));
    p.setPen(QPen(QColor(230, 240, 255, 160), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ball.adjusted(0, ball.height() * 0.38, 0, -ball.height() * 0.38));
}

void CardReader(QPainter& p, const QRectF& b)
{
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(60, 64, 74));
    p.drawRoundedRect(b, 4, 4);
    p.setBrush(QColor(10, 10, 12));
    p.drawRect(QRectF(b.left() + 6, b.top() + 10, b.width() - 12, 4));
    p.setBrush(QColor(255, 60, 60));
    p.drawEllipse(QPointF(b.center().x(), b.bottom() - 12), 4, 4);
}

} // namespace

void PaintObject(QPainter& p, Prop prop, const QRectF& b, Random& rng)
{
    switch (prop) {
    case Prop::Wreck: Wreck(p, b); break;
    case Prop::BeamDevice: BeamDevice(p, b); break;
    case Prop::Rock: Rock(p, b); break;
    case Prop::CaveMouth: CaveMouth(p, b); break;
    case Prop::Crates: Crates(p, b); break;
    case Prop::Teleporter: Teleporter(p, b); break;
    case Prop::Robot: Robot(p, b); break;
    case Prop::Computer: Computer(p, b, rng); break;
    case Prop::Terminal: Terminal(p, b, rng, rng.Unit() < 0.5); break;
    case Prop::Door: Door(p, b); break;
    case Prop::Dispenser: Dispenser(p, b); break;
    case Prop::Table: Table(p, b); break;
    case Prop::Pipes: Pipes(p, b); break;
    case Prop::Alien: AlienFigure(p, b, QColor(120, 170, 110), QColor(70, 40, 100)); break;
    case Prop::Guards:
        AlienFigure(p, QRectF(b.left(), b.top(), b.width() * 0.45, b.height()), QColor(120, 170, 110),
                    QColor(100, 30, 30));
        AlienFigure(p, QRectF(b.left() + b.width() * 0.55, b.top(), b.width() * 0.45, b.height()),
                    QColor(110, 160, 120), QColor(100, 30, 30));
        break;
    case Prop::FallenAlien: FallenAlien(p, b); break;
    case Prop::OozePool: OozePool(p, b); break;
    case Prop::Debris: Debris(p, b, rng); break;
    case Prop::RescueRing: RescueRing(p, b); break;
    case Prop::Fountain: Fountain(p, b); break;
    case Prop::Kiosk: Kiosk(p, b, rng); break;
    case Prop::Tools: Tools(p, b); break;
    case Prop::Craft: Craft(p, b); break;
    case Prop::FuelCans: FuelCans(p, b); break;
    case Prop::WaterTank: WaterTank(p, b); break;
    case Prop::Plants: Plants(p, b, rng); break;
    case Prop::Moss: Moss(p, b, rng); break;
    case Prop::LabBlocks: LabBlocks(p, b); break;
    case Prop::NoticeBoard: NoticeBoard(p, b, rng); break;
    case Prop::Cactus: Cactus(p, b); break;
    case Prop::PowerCore: PowerCore(p, b); break;
    case Prop::Canisters: Canisters(p, b); break;
    case Prop::Cabinet: Cabinet(p, b); break;
    case Prop::Screens: Screens(p, b, rng); break;
    case Prop::EscapeCraft: EscapeCraft(p, b); break;
    case Prop::Lamp: Lamp(p, b); break;
    case Prop::CourierBox: CourierBox(p, b); break;
    case Prop::Pails: Pails(p, b); break;
    case Prop::HotValve: HotValve(p, b); break;
    case Prop::Artefact: Artefact(p, b); break;
    case Prop::Flask: Flask(p, b); break;
    case Prop::Model: Model(p, b); break;
    case Prop::Picture: Picture(p, b); break;
    case Prop::Sleeve: Sleeve(p, b); break;
    case Prop::Globe: Globe(p, b); break;
    case Prop::CardReader: CardReader(p, b); break;
    default: break;
    }
}

QSizeF DefaultSize(Prop prop)
{
    switch (prop) {
    case Prop::Wreck: return {200, 90};
    case Prop::BeamDevice: return {60, 90};
    case Prop::Rock: return {90, 60};
    case Prop::CaveMouth: return {170, 120};
    case Prop::Crates: return {110, 110};
    case Prop::Teleporter: return {150, 130};
    case Prop::Robot: return {60, 110};
    case Prop::Computer: return {160, 140};
    case Prop::Terminal: return {90, 130};
    case Prop::Door: return {80, 150};
    case Prop::Dispenser: return {90, 130};
    case Prop::Table: return {170, 70};
    case Prop::Pipes: return {120, 180};
    case Prop::Alien: return {80, 170};
    case Prop::Guards: return {200, 170};
    case Prop::FallenAlien: return {140, 40};
    case Prop::OozePool: return {160, 60};
    case Prop::Debris: return {140, 50};
    case Prop::RescueRing: return {120, 130};
    case Prop::Fountain: return {120, 80};
    case Prop::Kiosk: return {180, 200};
    case Prop::Tools: return {130, 110};
    case Prop::Craft: return {200, 90};
    case Prop::FuelCans: return {90, 60};
    case Prop::WaterTank: return {110, 160};
    case Prop::Plants: return {100, 110};
    case Prop::Moss: return {170, 80};
    case Prop::LabBlocks: return {160, 110};
    case Prop::NoticeBoard: return {150, 110};
    case Prop::Cactus: return {60, 90};
    case Prop::PowerCore: return {90, 170};
    case Prop::Canisters: return {80, 90};
    case Prop::Cabinet: return {90, 140};
    case Prop::Screens: return {220, 130};
    case Prop::EscapeCraft: return {300, 110};
    case Prop::Lamp: return {40, 110};
    case Prop::CourierBox: return {80, 60};
    case Prop::Pails: return {80, 50};
    case Prop::HotValve: return {60, 90};
    case Prop::Artefact: return {70, 100};
    case Prop::Flask: return {60, 80};
    case Prop::Model: return {110, 90};
    case Prop::Picture: return {100, 110};
    case Prop::Sleeve: return {90, 60};
    case Prop::Globe: return {70, 110};
    case Prop::CardReader: return {40, 60};
    default: return {80, 80};
    }
}
