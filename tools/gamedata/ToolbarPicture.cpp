/*
 * Paints the toolbar picture at the given scale, laying everything out in 1x toolbar coordinates.
 * PaintToolbar draws from back to front: the gradient strip and rivets, the light plate behind the
 * score, the item-name wells, the turn caption and arrow buttons, the name plate, and finally the
 * compass socket. The areas at the top of the file and the turn areas are where the game draws on
 * top, so plates and wells must move together with them.
 */
#include "ToolbarPicture.h"

#include "DrawKit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>

using namespace DrawKit;

namespace {

// Areas the game writes into (toolbar coordinates, 1x).
constexpr QRectF kScoreArea{63, 0, 121, 12};
constexpr QRectF kItemColumnLeft{5, 15, 88, 43};
constexpr QRectF kItemColumnRight{96, 15, 88, 43};
constexpr QRectF kCompassArea{584, 5, 51, 51};

void TurnButton(QPainter& p, const QRectF& r, bool left)
{
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, QColor(92, 100, 116));
    face.setColorAt(1, QColor(44, 48, 58));
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(face);
    // The half-pixel inset keeps the 1-px outline inside r on whole pixels.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(QPointF(r.left() + 4, r.top() + 1.5), QPointF(r.right() - 4, r.top() + 1.5));
    // A bold arrow pointing the way the view turns.
    const double cy = r.center().y();
    // On the left button the tip is at 277, the head's back at 291 and the shaft's end at 312. The
    // right button mirrors this.
    const double tip = left ? r.left() + 9 : r.right() - 9;
    const double back = left ? r.right() - 10 : r.left() + 10;
    const double head = left ? tip + 14 : tip - 14;
    QPolygonF arrow;
    arrow << QPointF(tip, cy) << QPointF(head, cy - 8) << QPointF(head, cy - 3.5) << QPointF(back, cy - 3.5)
          << QPointF(back, cy + 3.5) << QPointF(head, cy + 3.5) << QPointF(head, cy + 8);
    p.setPen(QPen(QColor(20, 40, 10), 1));
    p.setBrush(QColor(120, 230, 90));
    p.drawPolygon(arrow);
}

} // namespace

QImage PaintToolbar(int scale)
{
    QImage image = NewPicture(kToolbarSize, scale);
    QPainter p(&image);
    Prepare(p, scale);
    const QRectF all(0, 0, kToolbarSize.width(), kToolbarSize.height());
    VerticalGradient(p, all, QColor(58, 64, 76), QColor(18, 20, 26));
    p.setPen(QPen(QColor(255, 255, 255, 50), 1));
    p.drawLine(QPointF(0, 0.5), QPointF(all.width(), 0.5));
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    // Rivets along the edges.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 126, 140));
    // This places nine rivets, at x = 200, 246 … 568, along the top and along the bottom.
    for (double x = 200; x < 570; x += 46) {
        p.drawEllipse(QPointF(x, 5), 1.5, 1.5);
        p.drawEllipse(QPointF(x, 57), 1.5, 1.5);
    }

    // The light plate behind the dark score text.
    p.setPen(QPen(QColor(90, 80, 50), 1));
    // The plate reaches 3 px past each side of the score area and 1 px below it.
    VerticalGradient(p, kScoreArea.adjusted(-3, 0, 3, 1), QColor(236, 226, 190), QColor(196, 182, 140));
    p.setBrush(Qt::NoBrush);
    p.drawRect(kScoreArea.adjusted(-2.5, 0.5, 2.5, 0.5));
    p.setFont(Font(9, true));
    p.setPen(QColor(200, 206, 220));
    p.drawText(QRectF(5, 0, 56, 13), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ITEMS"));

    // Two dark wells for the green item names, one row per slot.
    for (const QRectF& column : {kItemColumnLeft, kItemColumnRight}) {
        const QRectF well = column.adjusted(-2, -1, 1, 2);
        p.setPen(QPen(QColor(0, 0, 0), 1));
        p.setBrush(QColor(8, 14, 10));
        p.drawRoundedRect(well, 3, 3);
        p.setPen(QPen(QColor(40, 70, 40), 1));
        for (int row = 1; row < 3; ++row) {
            // Lines at 14 and 29 px below the column top split each 43-px column into three 15-px
            // slots.
            const double y = column.top() + row * 15 - 1;
            p.drawLine(QPointF(well.left() + 3, y), QPointF(well.right() - 3, y));
        }
    }

    // The turn arrows, and their caption above them.
    p.setFont(Font(9, true));
    p.setPen(QColor(200, 206, 220));
    // The caption spans both turn areas, from 268 to 383, centred over them.
    p.drawText(QRectF(kTurnLeftArea.left(), 5, kTurnRightArea.right() - kTurnLeftArea.left(), 13), Qt::AlignCenter,
               QStringLiteral("TURN"));
    TurnButton(p, kTurnLeftArea, true);
    TurnButton(p, kTurnRightArea, false);

    // The name plate.
    CentredText(p, QRectF(395, 14, 175, 34), QStringLiteral("QUILLMERE II"), Font(17, true), QColor(226, 190, 110),
                true);

    // A socket for the compass that the game draws on top.
    const QRectF socket = kCompassArea.adjusted(-3, -3, 3, 3);
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(QColor(28, 30, 36));
    p.drawEllipse(socket);
    return image;
}
