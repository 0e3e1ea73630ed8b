/*
 * Paints the named interface pictures: a window backdrop, a cursor, an application icon, six
 * preferences toolbar icons, five bug reporter pictures and a resizer grip. Each painter takes a
 * scale, opens a Canvas at its 1x size and draws in 1x coordinates, so the same calls make the 1x
 * picture and its 2x twin. The toolbar icons share one glyph drawer and differ only in backdrop
 * and ink. Four of the bug reporter pictures sit on a shared round badge. The table at the end
 * pairs each file name with its size, twin flag and painter.
 */
#include "InterfacePictures.h"

#include "DrawKit.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

using namespace DrawKit;

namespace {

// Each painter draws in 1x units; the picture is made at size * scale.
struct Canvas {
    // image is declared before painter, so it is built first and the painter opens on a picture
    // that already exists; swapping the two members would aim the painter at an unbuilt image.
    QImage image;
    QPainter painter;
    Canvas(QSize size, int scale) : image(NewPicture(size, scale)), painter(&image) { Prepare(painter, scale); }
};

// The 800 by 600 window backdrop, drawn in this order: a dark vertical gradient, a violet glow at
// lower left, a blue glow at upper right, 260 faint stars, a swirl over the violet glow, and the
// title along the bottom.
QImage MainBackground(int scale)
{
    Canvas c(QSize(800, 600), scale);
    QPainter& p = c.painter;
    VerticalGradient(p, QRectF(0, 0, 800, 600), QColor(10, 12, 26), QColor(2, 2, 6));
    RadialGlow(p, QPointF(60, 560), 260, QColor(90, 40, 140, 70));
    RadialGlow(p, QPointF(760, 40), 220, QColor(30, 80, 140, 60));
    // A fixed seed and the same calls at every scale, so the stars do not change between runs or
    // between the 1x and 2x pictures, given that Random gives one sequence per seed.
    Random rng(4242);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 260; ++i) {
        p.setBrush(QColor(255, 255, 255, int(rng.Range(30, 170))));
        const double r = rng.Range(0.3, 1.1);
        p.drawEllipse(QPointF(rng.Range(0, 800), rng.Range(0, 600)), r, r);
    }
    Swirl(p, QPointF(60, 560), 120, 1.0, 7.5, QColor(170, 120, 255, 50), 3);
    CentredText(p, QRectF(0, 552, 800, 36), QStringLiteral("QUILLMERE II"), Font(20, true), QColor(180, 150, 90, 200));
    return c.image;
}

QImage GameCursor(int scale)
{
    Canvas c(QSize(32, 32), scale);
    QPainter& p = c.painter;
    // The tip sits exactly at (0, 0), the cursor's hot spot.
    QPolygonF arrow;
    // The outline runs down to (0, 22), in to the notch at (6, 17), along the tail to (10, 26) and
    // (14, 24), back to (10, 15), out to the wing at (18, 15), and closes at the tip.
    arrow << QPointF(0, 0) << QPointF(0, 22) << QPointF(6, 17) << QPointF(10, 26) << QPointF(14, 24) << QPointF(10, 15)
          << QPointF(18, 15);
    // The mitre join keeps every corner sharp, the tip included.
    p.setPen(QPen(QColor(0, 0, 0), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(255, 226, 140));
    p.drawPolygon(arrow);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.drawLine(QPointF(2, 4), QPointF(2, 16));
    return c.image;
}

QImage AppIcon(int scale)
{
    Canvas c(QSize(64, 64), scale);
    QPainter& p = c.painter;
    // Inset by 2 so the 2-unit rim, centred on the edge, stays on the 64-unit canvas: it spans 1
    // to 3 on the left and 61 to 63 on the right.
    const QRectF r(2, 2, 60, 60);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(40, 30, 90));
    g.setColorAt(1, QColor(10, 40, 70));
    p.setPen(QPen(QColor(200, 160, 80), 2));
    p.setBrush(g);
    p.drawRoundedRect(r, 12, 12);
    RadialGlow(p, QPointF(32, 32), 26, QColor(170, 110, 255, 140));
    Swirl(p, QPointF(32, 32), 24, 1.0, 7.5, QColor(210, 180, 255, 200), 2);
    CentredText(p, QRectF(0, 4, 64, 56), QStringLiteral("Q"), Font(36, true), QColor(255, 214, 120), true);
    return c.image;
}

// The preferences toolbar icons: the normal look is a quiet grey glyph, the
// selected look the same glyph lit in blue on a soft highlight.
enum class Glyph { Gear, Updates, Bug };

// Draws a glyph in a 32-unit box centred on (16, 16), in round-capped 2.2-unit strokes of ink. It
// leaves the pen changed, and for Updates the brush too, which matters only if the caller draws on
// afterwards.
void DrawGlyph(QPainter& p, Glyph glyph, const QColor& ink)
{
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    // Eight teeth 45 degrees apart, each a stroke from radius 9 to 13, round a rim of radius 9 and
    // a hub of radius 3.5.
    case Glyph::Gear: {
        const QPointF c(16, 16);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawLine(c + QPointF(std::cos(a) * 9, std::sin(a) * 9), c + QPointF(std::cos(a) * 13, std::sin(a) * 13));
        }
        p.drawEllipse(c, 9, 9);
        p.drawEllipse(c, 3.5, 3.5);
        break;
    }
    case Glyph::Updates: {
        // Qt arc angles are sixteenths of a degree, counter-clockwise from three o'clock; the two
        // 150-degree arcs leave gaps at 0 to 30 and 180 to 210 degrees.
        p.drawArc(QRectF(5, 5, 22, 22), 30 * 16, 150 * 16);
        p.drawArc(QRectF(5, 5, 22, 22), 210 * 16, 150 * 16);
        QPolygonF head1, head2;
        // Each head sits at an arc's open end: the 30-degree arc starts near (25.5, 10.5), under
        // head1, and the 210-degree arc near (6.5, 21.5), beside head2.
        head1 << QPointF(25, 4) << QPointF(26.5, 11) << QPointF(19.5, 10);
        head2 << QPointF(7, 28) << QPointF(5.5, 21) << QPointF(12.5, 22);
        p.setBrush(ink);
        p.drawPolygon(head1);
        p.drawPolygon(head2);
        // A down arrow in the middle, its stem from y 10 to 20 and two strokes meeting at (16,
        // 20.5).
        p.drawLine(QPointF(16, 10), QPointF(16, 20));
        p.drawLine(QPointF(12, 16.5), QPointF(16, 20.5));
        p.drawLine(QPointF(20, 16.5), QPointF(16, 20.5));
        break;
    }
    case Glyph::Bug: {
        p.drawEllipse(QRectF(10, 9, 12, 17));
        p.drawEllipse(QRectF(12, 4, 8, 6));
        p.drawLine(QPointF(16, 11), QPointF(16, 25));
        // Three legs a side at y 13, 18 and 23, with feet at y − 2, y and y + 2, so the front legs
        // splay up and the back legs down.
        for (int i = 0; i < 3; ++i) {
            const double y = 13 + i * 5;
            p.drawLine(QPointF(10, y), QPointF(5, y - 2 + i * 2));
            p.drawLine(QPointF(22, y), QPointF(27, y - 2 + i * 2));
        }
        p.drawLine(QPointF(14, 5), QPointF(11, 1));
        p.drawLine(QPointF(18, 5), QPointF(21, 1));
        break;
    }
    }
}

// The selected look adds a translucent blue rounded backdrop and blue ink; the normal look is grey
// ink alone.
QImage ToolbarIcon(int scale, Glyph glyph, bool selected)
{
    Canvas c(QSize(32, 32), scale);
    QPainter& p = c.painter;
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 130, 230, 60));
        p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);
    }
    DrawGlyph(p, glyph, selected ? QColor(30, 110, 220) : QColor(90, 94, 104));
    return c.image;
}

// One entry per glyph and state, each with the single-argument signature the table's paint pointer
// takes.
QImage GeneralNormal(int s) { return ToolbarIcon(s, Glyph::Gear, false); }
QImage GeneralSelected(int s) { return ToolbarIcon(s, Glyph::Gear, true); }
QImage UpdatesNormal(int s) { return ToolbarIcon(s, Glyph::Updates, false); }
QImage UpdatesSelected(int s) { return ToolbarIcon(s, Glyph::Updates, true); }
QImage DebugNormal(int s) { return ToolbarIcon(s, Glyph::Bug, false); }
QImage DebugSelected(int s) { return ToolbarIcon(s, Glyph::Bug, true); }

// A round badge for the bug reporter's pictures.
void Badge(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    // The fill runs from top to bottom colour; a translucent dark rim outlines the disc and a
    // white ellipse over its upper part adds a gloss.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1.5));
    p.setBrush(g);
    p.drawEllipse(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    // The gloss spans the middle 64% of the width and 6% to 46% of the height; for the 58-unit
    // badge at (3, 3) that is x 13.4 to 50.6 and y 6.5 to 29.7.
    p.drawEllipse(QRectF(r.left() + r.width() * 0.18, r.top() + r.height() * 0.06, r.width() * 0.64, r.height() * 0.4));
}

QImage ReportABug(int scale)
{
    Canvas c(QSize(64, 64), scale);
    QPainter& p = c.painter;
    Badge(p, QRectF(3, 3, 58, 58), QColor(250, 170, 70), QColor(200, 80, 30));
    // The bug glyph, drawn in its own 0 to 32 box, is shifted by 16 so it covers 16 to 48, centred
    // on the badge at (32, 32).
    p.translate(16, 16);
    DrawGlyph(p, Glyph::Bug, QColor(40, 20, 10));
    return c.image;
}

QImage ReportReceived(int scale)
{
    Canvas c(QSize(128, 128), scale);
    QPainter& p = c.painter;
    Badge(p, QRectF(6, 6, 116, 116), QColor(120, 220, 120), QColor(30, 140, 60));
    p.setPen(QPen(Qt::white, 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF tick;
    tick << QPointF(36, 66) << QPointF(56, 86) << QPointF(94, 44);
    p.drawPolyline(tick);
    return c.image;
}

QImage ContactUs(int scale)
{
    Canvas c(QSize(64, 64), scale);
    QPainter& p = c.painter;
    Badge(p, QRectF(3, 3, 58, 58), QColor(110, 170, 250), QColor(30, 90, 200));
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(14, 16, 36, 24), 8, 8);
    QPolygonF tail;
    tail << QPointF(22, 38) << QPointF(20, 48) << QPointF(30, 39);
    bubble.addPolygon(tail);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The tail overlaps the bubble between y 38 and 40; QPainterPath fills by the odd-even rule by
    // default, so without simplified() merging the pieces into one outline, that overlap would
    // stay unfilled.
    p.drawPath(bubble.simplified());
    CentredText(p, QRectF(14, 16, 36, 24), QStringLiteral("?"), Font(18, true), QColor(30, 90, 200));
    return c.image;
}

QImage SendLogs(int scale)
{
    Canvas c(QSize(64, 64), scale);
    QPainter& p = c.painter;
    Badge(p, QRectF(3, 3, 58, 58), QColor(180, 190, 210), QColor(90, 100, 120));
    p.setPen(QPen(QColor(40, 40, 50), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(18, 14, 24, 32));
    p.setPen(QPen(QColor(120, 124, 140), 1.5));
    for (int i = 0; i < 5; ++i) p.drawLine(QPointF(22, 20 + i * 5), QPointF(38, 20 + i * 5));
    p.setPen(QPen(QColor(30, 120, 220), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Drawn after the page, so the arrow crosses the page's right edge at x 42.
    p.drawLine(QPointF(44, 50), QPointF(44, 32));
    QPolygonF head;
    head << QPointF(37, 38) << QPointF(44, 30) << QPointF(51, 38);
    p.drawPolyline(head);
    return c.image;
}

QImage Crashed(int scale)
{
    Canvas c(QSize(64, 64), scale);
    QPainter& p = c.painter;
    QPolygonF triangle;
    triangle << QPointF(32, 5) << QPointF(61, 57) << QPointF(3, 57);
    QLinearGradient g(QPointF(32, 5), QPointF(32, 57));
    g.setColorAt(0, QColor(255, 120, 100));
    g.setColorAt(1, QColor(190, 30, 30));
    p.setPen(QPen(QColor(90, 0, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPolygon(triangle);
    // With a 6-unit round cap, the line gives the bar of the exclamation mark and the single point
    // its dot, 6 units across.
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 22), QPointF(32, 40));
    p.drawPoint(QPointF(32, 49));
    return c.image;
}

QImage BorderlessResizer(int scale)
{
    Canvas c(QSize(16, 16), scale);
    QPainter& p = c.painter;
    p.setPen(Qt::NoPen);
    // Three rows by two columns of dots, centred at x 6 and 10 and y 4, 8 and 12; each dark dot
    // covers a light one shifted half a unit down and right, so it looks pressed in.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col) {
            p.setBrush(QColor(255, 255, 255, 160));
            p.drawEllipse(QPointF(6.5 + col * 4, 4.5 + row * 4), 1.3, 1.3);
            p.setBrush(QColor(0, 0, 0, 150));
            p.drawEllipse(QPointF(6 + col * 4, 4 + row * 4), 1.1, 1.1);
        }
    return c.image;
}

} // namespace

const std::vector<InterfacePicture>& InterfacePictures()
{
    // Built on the first call and kept until the program ends. Each size matches the canvas its
    // painter opens, and only the cursor lacks a 2x twin.
    static const std::vector<InterfacePicture> pictures = {
        {QStringLiteral("picMainBackground"), QSize(800, 600), true, MainBackground},
        {QStringLiteral("picGameCursor"), QSize(32, 32), false, GameCursor},
        {QStringLiteral("picAppIcon"), QSize(64, 64), true, AppIcon},
        {QStringLiteral("picToolbarGeneralNormal"), QSize(32, 32), true, GeneralNormal},
        {QStringLiteral("picToolbarGeneralSelected"), QSize(32, 32), true, GeneralSelected},
        {QStringLiteral("picToolbarUpdatesNormal"), QSize(32, 32), true, UpdatesNormal},
        {QStringLiteral("picToolbarUpdatesSelected"), QSize(32, 32), true, UpdatesSelected},
        {QStringLiteral("picToolbarDebugNormal"), QSize(32, 32), true, DebugNormal},
        {QStringLiteral("picToolbarDebugSelected"), QSize(32, 32), true, DebugSelected},
        {QStringLiteral("picReportABug"), QSize(64, 64), true, ReportABug},
        {QStringLiteral("picReportReceived128px"), QSize(128, 128), true, ReportReceived},
        {QStringLiteral("picBugReporterContactUs64px"), QSize(64, 64), true, ContactUs},
        {QStringLiteral("picBugReporterSendLogs64px"), QSize(64, 64), true, SendLogs},
        {QStringLiteral("picBugReporterCrashed64px"), QSize(64, 64), true, Crashed},
        {QStringLiteral("picBorderlessResizer"), QSize(16, 16), true, BorderlessResizer},
    };
    return pictures;
}
