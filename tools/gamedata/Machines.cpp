/*
 * Draws the scene machines, each in a box whose proportions set the shape. PaintMachine picks a
 * drawer by Prop and ignores any other prop. Drawers with screens take lines of random length from
 * the caller's Random, and the terminal also takes one draw to choose lit or dark. The sequence a
 * caller reads after a machine therefore depends on which machine was drawn and how tall its
 * screens are.
 */
#include "Machines.h"

#include <QPolygonF>

using namespace DrawKit;

namespace {

void BeamDevice(QPainter& p, const QRectF& b)
{
    RadialGlow(p, QPointF(b.center().x(), b.top() - 10), 40, QColor(140, 220, 255, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 220, 255, 120));
    QPolygonF beam;
    // The beam narrows from 12 to 4 units and reaches y = −10, past the top edge of the canvas
    // wherever the box stands.
    beam << QPointF(b.center().x() - 6, b.top() + 10) << QPointF(b.center().x() + 6, b.top() + 10)
         << QPointF(b.center().x() + 2, -10) << QPointF(b.center().x() - 2, -10);
    p.drawPolygon(beam);
    QPolygonF body;
    body << QPointF(b.left(), b.bottom()) << QPointF(b.center().x() - 8, b.top() + 10)
         << QPointF(b.center().x() + 8, b.top() + 10) << QPointF(b.right(), b.bottom());
    p.setPen(QPen(QColor(80, 90, 110), 1));
    p.setBrush(QColor(22, 20, 30));
    // Drawn after the beam, so the body's 16-unit top hides the beam's base.
    p.drawPolygon(body);
}

void Teleporter(QPainter& p, const QRectF& b)
{
    const QRectF pad(b.left(), b.bottom() - 24, b.width(), 24);
    // The pad is the box's bottom 24 units; its glow is centred 40 units above the pad.
    RadialGlow(p, pad.center() - QPointF(0, 40), b.width() * 0.6, QColor(120, 255, 220, 90));
    p.setPen(QPen(QColor(30, 40, 50), 1.5));
    p.setBrush(QColor(80, 100, 110));
    p.drawEllipse(pad);
    p.setBrush(QColor(140, 255, 230, 160));
    p.drawEllipse(pad.adjusted(10, 5, -10, -5));
    p.setPen(QPen(QColor(160, 255, 230, 120), 2));
    for (int i = 1; i < 4; ++i) {
        const double x = pad.left() + i * pad.width() / 4;
        // Three light columns at a quarter, a half and three quarters of the pad's width, from the
        // pad's middle up to the box's top.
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
    // The eye is at 16% of the height, the centre of the head, which spans the top 32%.
    p.drawEllipse(QPointF(b.center().x(), b.top() + b.height() * 0.16), 4, 4);
    p.setBrush(QColor(60, 60, 66));
    // Each leg runs from the body's bottom at 80% of the height to the box's bottom, 8 wide and 4
    // in from the body's side.
    p.drawRect(QRectF(body.left() + 4, body.bottom(), 8, b.bottom() - body.bottom()));
    p.drawRect(QRectF(body.right() - 12, body.bottom(), 8, b.bottom() - body.bottom()));
}

void ScreenBox(QPainter& p, const QRectF& screen, const QColor& glow, Random& rng)
{
    p.setPen(QPen(QColor(16, 16, 20), 2));
    p.setBrush(QColor(10, 20, 24));
    p.drawRect(screen);
    p.setPen(QPen(glow, 1.2));
    // One line every 6 units while y is under bottom − 4, each 30 to 90% of the inner width; a
    // 30-tall screen gets lines at top + 6, 12, 18 and 24, so four draws.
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
    // The screen covers the top 52%, drawn after the stand so it hides the stand's top from 50 to
    // 52%.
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
    // The slot is 36 wide and b.height() − 50 tall, from top + 36 to bottom − 14; a 120-tall box
    // gives a 70-tall slot.
    p.drawRect(QRectF(b.center().x() - 18, b.top() + 36, 36, b.height() - 50));
    p.setPen(QPen(QColor(120, 200, 255), 3));
    p.drawLine(QPointF(b.center().x(), b.top() + 38), QPointF(b.center().x(), b.top() + 52));
}

void Kiosk(QPainter& p, const QRectF& b, Random& rng)
{
    p.setPen(QPen(QColor(20, 20, 24), 2));
    p.setBrush(QColor(70, 90, 120));
    p.drawRoundedRect(b, 10, 10);
    // The screen is inset 14 at the top and sides and ends 45% of the height above the bottom; the
    // label band starts 35% above it.
    ScreenBox(p, b.adjusted(14, 14, -14, -b.height() * 0.45), QColor(140, 220, 255), rng);
    CentredText(p, QRectF(b.left(), b.bottom() - b.height() * 0.35, b.width(), 20), QStringLiteral("LIBRARY"),
                Font(11, true), QColor(220, 240, 255));
}

void PowerCore(QPainter& p, const QRectF& b)
{
    RadialGlow(p, b.center(), b.width() * 0.8, QColor(120, 200, 255, 110));
    p.setPen(QPen(QColor(20, 20, 24), 2));
    p.setBrush(QColor(70, 80, 96));
    p.drawRect(QRectF(b.left(), b.bottom() - 16, b.width(), 16));
    p.drawRect(QRectF(b.left(), b.top(), b.width(), 14));
    // A glowing column between the 14-unit cap and the 16-unit base, inset 10 on each side, height
    // b.height() − 30.
    VerticalGradient(p, QRectF(b.left() + 10, b.top() + 14, b.width() - 20, b.height() - 30), QColor(200, 240, 255),
                     QColor(80, 160, 255));
    p.setPen(QPen(QColor(255, 255, 255), 1.5));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(b.left() + 14 + i * 8, b.top() + 20 + i * 20),
                   QPointF(b.right() - 14, b.top() + 30 + i * 18));
}

void Screens(QPainter& p, const QRectF& b, Random& rng)
{
    // Three screens w wide and w + 9 apart fill the width: 3w + 18 equals b.width(), so a 180-wide
    // box gives w = 54 at 0, 63 and 126.
    const double w = b.width() / 3 - 6;
    const QColor glows[] = {QColor(120, 255, 160), QColor(255, 120, 100), QColor(140, 200, 255)};
    for (int i = 0; i < 3; ++i)
        ScreenBox(p, QRectF(b.left() + i * (w + 9), b.top(), w, b.height() * 0.5), glows[i], rng);
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(80, 86, 100));
    p.drawRect(QRectF(b.left(), b.top() + b.height() * 0.62, b.width(), b.height() * 0.38));
    const QColor buttons[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan};
    // Eight buttons cycling red, yellow, green and cyan, at 70% of the height in the console that
    // takes the bottom 38%.
    for (int i = 0; i < 8; ++i) {
        p.setBrush(buttons[i % 4]);
        p.drawRect(QRectF(b.left() + 10 + i * (b.width() - 20) / 8, b.top() + b.height() * 0.7, 8, 5));
    }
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

void RescueRing(QPainter& p, const QRectF& b)
{
    RadialGlow(p, b.center(), b.width() * 0.7, QColor(255, 120, 255, 80));
    p.setPen(QPen(QColor(60, 30, 70), 8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(b.adjusted(6, 0, -6, -10));
    p.setPen(QPen(QColor(255, 120, 255), 3));
    p.drawEllipse(b.adjusted(14, 8, -14, -18));
}

void LabBlocks(QPainter& p, const QRectF& b)
{
    const double w = b.width() / 3 - 6;
    const QColor cores[] = {QColor(255, 90, 90), QColor(90, 200, 255), QColor(255, 230, 90)};
    for (int i = 0; i < 3; ++i) {
        // The same three-part layout as Screens; the middle block starts 10 lower and is 10
        // shorter, so all three stand on the bottom.
        const QRectF block(b.left() + i * (w + 9), b.top() + (i % 2) * 10, w, b.height() - (i % 2) * 10);
        p.setPen(QPen(QColor(200, 230, 255, 200), 1.5));
        p.setBrush(QColor(200, 230, 255, 70));
        p.drawRect(block);
        p.setPen(Qt::NoPen);
        p.setBrush(cores[i]);
        p.drawEllipse(block.center(), w * 0.18, block.height() * 0.2);
    }
}

} // namespace

void PaintMachine(QPainter& p, Prop prop, const QRectF& b, Random& rng)
{
    switch (prop) {
    case Prop::BeamDevice: BeamDevice(p, b); break;
    case Prop::Teleporter: Teleporter(p, b); break;
    case Prop::Robot: Robot(p, b); break;
    case Prop::Computer: Computer(p, b, rng); break;
    // The draw for lit happens here, before the terminal's screen lines take theirs.
    case Prop::Terminal: Terminal(p, b, rng, rng.Unit() < 0.5); break;
    case Prop::Dispenser: Dispenser(p, b); break;
    case Prop::Kiosk: Kiosk(p, b, rng); break;
    case Prop::PowerCore: PowerCore(p, b); break;
    case Prop::Screens: Screens(p, b, rng); break;
    case Prop::CardReader: CardReader(p, b); break;
    case Prop::RescueRing: RescueRing(p, b); break;
    case Prop::LabBlocks: LabBlocks(p, b); break;
    default: break;
    }
}
