/*
 * Draws room furnishings as simple shapes, placed by fixed pixel offsets and by fractions of each
 * prop's box. PaintFurnishing chooses one drawing per prop. Only the notice board uses the shared
 * random generator, and every draw it makes changes the numbers that later users of that generator
 * receive. Each helper sets its own pen and brush and leaves them set for the caller.
 */
#include "Furnishings.h"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

using namespace DrawKit;

namespace {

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
    // The status light sits 8 px right of the box, outside it, at half its height.
    p.drawEllipse(QPointF(b.right() + 8, b.center().y()), 3, 3);
}

void Table(QPainter& p, const QRectF& b)
{
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(110, 90, 70));
    QPolygonF top;
    // The top is a trapezoid 18 px deep, inset 14 px on each side at its back edge. The legs hang
    // from its front edge down to the box bottom.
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
        // The three pipes spread from 12 px inside the left edge to 12 px inside the right. For a
        // 124 px box they stand at 12, 62 and 112, with widths 8, 6 and 4.
        const double x = b.left() + 12 + i * (b.width() - 24) / 2;
        QPainterPath pipe;
        pipe.moveTo(x, b.bottom());
        // Each pipe rises to 20 px below its bend level, curves over and runs level to 30 px past
        // the box's right edge. Each later pipe's level lies 10 px lower than the one before.
        pipe.lineTo(x, b.top() + 20 + i * 10);
        pipe.quadTo(x, b.top() + i * 10, x + 20, b.top() + i * 10);
        pipe.lineTo(b.right() + 30, b.top() + i * 10);
        p.drawPath(pipe);
    }
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(200, 60, 40));
    // A red valve wheel sits on the first pipe, at 60% of the box height.
    p.drawEllipse(QPointF(b.left() + 12, b.top() + b.height() * 0.6), 7, 7);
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
    // Two quadratic arcs leave the basin centre, bow up toward the box top and fall back 30 px to
    // either side, landing inside the water.
    jet.quadTo(b.center().x() - 10, b.top(), b.center().x() - 30, b.bottom() - 18);
    jet.moveTo(b.center().x(), b.bottom() - 14);
    jet.quadTo(b.center().x() + 10, b.top(), b.center().x() + 30, b.bottom() - 18);
    p.drawPath(jet);
}

void Tools(QPainter& p, const QRectF& b)
{
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(120, 80, 60));
    p.drawRect(QRectF(b.left(), b.top(), b.width(), b.height() * 0.6));
    p.setPen(QPen(QColor(200, 200, 210), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i) {
        // Five tools are spaced evenly with 10 px margins; odd-numbered ones hang 30 px long and
        // even ones 22 px.
        const double x = b.left() + 10 + i * (b.width() - 20) / 4;
        p.drawLine(QPointF(x, b.top() + 8), QPointF(x, b.top() + 8 + (i % 2 ? 30 : 22)));
    }
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(90, 60, 44));
    p.drawRect(QRectF(b.left() + 4, b.top() + b.height() * 0.6, 8, b.height() * 0.4));
    p.drawRect(QRectF(b.right() - 12, b.top() + b.height() * 0.6, 8, b.height() * 0.4));
}

void NoticeBoard(QPainter& p, const QRectF& b, Random& rng)
{
    p.setPen(QPen(QColor(40, 30, 20), 2));
    p.setBrush(QColor(160, 120, 80));
    p.drawRect(b);
    for (int i = 0; i < 4; ++i) {
        // The notes form a 2×2 grid, where i % 2 picks the column and i / 2 the row. Each note
        // takes a quarter of the board less 8 px on every side.
        const QRectF note(b.left() + 8 + (i % 2) * b.width() / 2, b.top() + 8 + (i / 2) * b.height() / 2,
                          b.width() / 2 - 16, b.height() / 2 - 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 236, 210));
        p.drawRect(note);
        p.setPen(QPen(QColor(60, 60, 90), 1));
        // Writing is faked with dashes of random length 3–8 px and 3 px gaps, each clipped 3 px
        // short of the note's right edge. Every dash consumes one random number, so the number of
        // dashes shifts everything the generator yields afterwards.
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

void Lamp(QPainter& p, const QRectF& b)
{
    // The glow is painted first so the post, foot and shade are drawn over it.
    RadialGlow(p, QPointF(b.center().x(), b.top() + 10), 40, QColor(255, 230, 160, 90));
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(90, 90, 100));
    p.drawRect(QRectF(b.center().x() - 3, b.top() + 14, 6, b.height() - 14));
    p.drawRect(QRectF(b.center().x() - 14, b.bottom() - 6, 28, 6));
    p.setBrush(QColor(255, 236, 170));
    p.drawEllipse(QRectF(b.center().x() - 12, b.top(), 24, 18));
}

// A valve on a pipe stub, glowing red-hot.
void HotValve(QPainter& p, const QRectF& b)
{
    const QPointF c(b.center().x(), b.top() + b.height() * 0.4);
    // The size follows the smaller box side. A 40×60 box gives r = 12, a glow radius of 26.4 and a
    // stub 8.4 px wide from the disc centre to the box bottom. The stub is drawn before the disc,
    // so the disc hides its top.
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
    // The outline rises in one curve to the top centre and falls in a second back toward the
    // stand; closing the path joins the two ends across the stand's top.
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

// A model of the fortress on a low stand: walls, towers and a dome.
void Model(QPainter& p, const QRectF& b)
{
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(110, 90, 70));
    p.drawRect(QRectF(b.left(), b.bottom() - b.height() * 0.3, b.width(), b.height() * 0.3));
    // base is the top of the stand, and the wall and both towers rest on it.
    const double base = b.bottom() - b.height() * 0.3;
    p.setBrush(QColor(210, 170, 110));
    p.drawRect(QRectF(b.left() + b.width() * 0.1, base - b.height() * 0.25, b.width() * 0.8, b.height() * 0.25));
    p.drawRect(QRectF(b.left() + b.width() * 0.1, base - b.height() * 0.5, b.width() * 0.14, b.height() * 0.5));
    p.drawRect(QRectF(b.right() - b.width() * 0.24, base - b.height() * 0.5, b.width() * 0.14, b.height() * 0.5));
    p.setBrush(QColor(150, 200, 230));
    // drawChord angles are in sixteenths of a degree, so 0 to 180*16 keeps the upper half. The
    // chord's rectangle is centred at base − 0.25h, the wall's top, so the dome sits on the wall
    // and peaks 0.65h above the stand.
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
    // The canvas is the frame less a 7 px border. Its moons keep radii of 6 and 3 px whatever the
    // box size.
    const QRectF canvas = frame.adjusted(7, 7, -7, -7);
    VerticalGradient(p, canvas, QColor(30, 40, 90), QColor(70, 120, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 226, 200));
    p.drawEllipse(QPointF(canvas.left() + canvas.width() * 0.3, canvas.top() + canvas.height() * 0.35), 6, 6);
    p.setBrush(QColor(190, 150, 200));
    p.drawEllipse(QPointF(canvas.left() + canvas.width() * 0.55, canvas.top() + canvas.height() * 0.25), 3, 3);
    p.setPen(QPen(QColor(60, 60, 70), 2));
    // This line joins the frame's bottom centre to the box's bottom edge.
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
    // The same path is stroked twice, 9 px dark and then 5 px lighter, leaving a 2 px dark rim on
    // each side.
    p.drawPath(coil);
}

// An elongated sphere on a stand, banded like a planet.
void Globe(QPainter& p, const QRectF& b)
{
    const QRectF ball(b.left(), b.top(), b.width(), b.height() * 0.6);
    p.setPen(QPen(QColor(20, 20, 24), 1.5));
    p.setBrush(QColor(90, 80, 70));
    // The pole runs from the ball's bottom to the 6 px foot and is drawn before the ball, which
    // covers its top.
    p.drawRect(QRectF(b.center().x() - 4, ball.bottom(), 8, b.bottom() - ball.bottom() - 6));
    p.drawRect(QRectF(b.center().x() - 20, b.bottom() - 6, 40, 6));
    p.setBrush(QColor(70, 130, 200));
    p.drawEllipse(ball);
    p.setBrush(QColor(90, 170, 90));
    p.drawEllipse(QRectF(ball.left() + ball.width() * 0.2, ball.top() + ball.height() * 0.25, ball.width() * 0.35,
                         ball.height() * 0.3));
    p.setPen(QPen(QColor(230, 240, 255, 160), 1.5));
    p.setBrush(Qt::NoBrush);
    // Trimming 38% from the top and bottom leaves a flat ellipse across the middle 24% of the
    // ball, stroked as a pale band.
    p.drawEllipse(ball.adjusted(0, ball.height() * 0.38, 0, -ball.height() * 0.38));
}

} // namespace

void PaintFurnishing(QPainter& p, Prop prop, const QRectF& b, Random& rng)
{
    // Props with no case here fall to the default and paint nothing. rng is passed on only to the
    // notice board.
    switch (prop) {
    case Prop::Door: Door(p, b); break;
    case Prop::Table: Table(p, b); break;
    case Prop::Pipes: Pipes(p, b); break;
    case Prop::Fountain: Fountain(p, b); break;
    case Prop::Tools: Tools(p, b); break;
    case Prop::NoticeBoard: NoticeBoard(p, b, rng); break;
    case Prop::Cabinet: Cabinet(p, b); break;
    case Prop::Lamp: Lamp(p, b); break;
    case Prop::HotValve: HotValve(p, b); break;
    case Prop::Artefact: Artefact(p, b); break;
    case Prop::Model: Model(p, b); break;
    case Prop::Picture: Picture(p, b); break;
    case Prop::Sleeve: Sleeve(p, b); break;
    case Prop::Globe: Globe(p, b); break;
    default: break;
    }
}
