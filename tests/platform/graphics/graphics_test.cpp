/*
 * Tests how Graphics draws into a Picture: which whole pixels outlines, fills, ovals and clears
 * cover; percent transparency; font sizes in pixels and the line height; where text sits and
 * wraps; and how DrawPicture stretches, snapshots its source and maps pixels through a scaled
 * painter. Each check reads pixels back through Pixel, and Ink finds the box of drawn ones.
 * GraphicsTest makes sure the test runtime exists before any test of the suite runs.
 */
#include "platform/graphics/Picture.h"
#include "platform/runtime/Exceptions.h"
#include "support/TestRuntime.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// An alpha byte of 0xFF is fully transparent, so this is the pixel an untouched picture reads
// back.
const Color Transparent(0xFF000000u);

// Any alpha below 255 counts, so partly covered pixels are inked too.
bool Inked(const Picture& p, int x, int y) { return p.Pixel(x, y).Alpha() < 255; }

// Rows and columns holding any drawn pixel.
struct InkBox {
    // The extreme starting values let the first inked pixel set all four sides; right stays -1
    // only where nothing was inked.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

// toY of -1 means through the last row; both row bounds are inclusive.
InkBox Ink(const Picture& p, int fromY = 0, int toY = -1)
{
    InkBox box;
    if (toY < 0) toY = p.Height() - 1;
    for (int y = fromY; y <= toY; ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (Inked(p, x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

class GraphicsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestRuntime(); }
};

} // namespace

TEST_F(GraphicsTest, OutlinesCoverTheirEndPointsWithThePenBelowRight)
{
    Picture p(20, 20);
    Graphics& g = p.Graphics();
    g.SetDrawingColor(RGB(0, 0, 255));
    // End points are inclusive: 0 to 9 inks ten pixels.
    g.DrawLine(0, 5, 9, 5);
    InkBox line = Ink(p);
    EXPECT_EQ(line.left, 0);
    EXPECT_EQ(line.right, 9);
    EXPECT_EQ(line.top, 5);
    EXPECT_EQ(line.bottom, 5);
    EXPECT_EQ(p.Pixel(0, 5), RGB(0, 0, 255)) << "whole pixels, not blended edges";
    EXPECT_EQ(p.Pixel(9, 5), RGB(0, 0, 255));

    Picture q(20, 20);
    q.Graphics().SetPenSize(2);
    q.Graphics().DrawLine(3, 2, 3, 10);
    InkBox thick = Ink(q);
    EXPECT_EQ(thick.left, 3);
    EXPECT_EQ(thick.right, 4);
    EXPECT_EQ(thick.top, 2);
    // A pen of 2 from (3,2) to (3,10) covers columns 3 to 4 and rows 2 to 11: the extra pixel goes
    // right and below.
    EXPECT_EQ(thick.bottom, 11);

    Picture r(20, 20);
    r.Graphics().DrawRectangle(2, 3, 10, 5);
    InkBox rect = Ink(r);
    EXPECT_EQ(rect.left, 2);
    EXPECT_EQ(rect.right, 11);
    EXPECT_EQ(rect.top, 3);
    // Width 10 and height 5 from (2,3) give columns 2 to 11 and rows 3 to 7, since the pen sits
    // below and right of the edge.
    EXPECT_EQ(rect.bottom, 7);
    EXPECT_EQ(r.Pixel(2, 3), RGB(0, 0, 0));
    EXPECT_EQ(r.Pixel(11, 7), RGB(0, 0, 0));
    EXPECT_EQ(r.Pixel(5, 5), Transparent) << "an outline, not a fill";

    Picture o(20, 20);
    o.Graphics().FillOval(0, 0, 10, 10);
    EXPECT_EQ(o.Pixel(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(o.Pixel(0, 0), Transparent);
    // A 10 by 10 fill stays within columns and rows 0 to 9.
    EXPECT_TRUE(Ink(o).right <= 9 && Ink(o).bottom <= 9);
    o.Graphics().DrawOval(10, 10, 10, 10);
    EXPECT_EQ(o.Pixel(15, 15), Transparent);
    // An outline: the centre (15,15) stays clear while the left edge at (10,15) is inked.
    EXPECT_TRUE(Inked(o, 10, 15));
}

TEST_F(GraphicsTest, FillsAndClearsWholePixelsAndIgnoresEmptyRectangles)
{
    Picture p(10, 10);
    Graphics& g = p.Graphics();
    g.SetDrawingColor(RGB(1, 2, 3));
    g.FillRect(2, 2, 3, 4);
    EXPECT_EQ(p.Pixel(2, 2), RGB(1, 2, 3));
    EXPECT_EQ(p.Pixel(4, 5), RGB(1, 2, 3));
    EXPECT_EQ(p.Pixel(5, 5), Transparent);
    // FillRect(2,2,3,4) covers x 2 to 4 and y 2 to 5; (5,5) and (4,6) lie just outside.
    EXPECT_EQ(p.Pixel(4, 6), Transparent);
    g.FillRect(0, 0, 0, 5);
    g.FillRect(0, 0, -3, 5);
    // Zero and negative widths draw nothing.
    EXPECT_EQ(p.Pixel(0, 0), Transparent);
    g.ClearRectangle(3, 3, 1, 1);
    EXPECT_EQ(p.Pixel(3, 3), Transparent);
    EXPECT_EQ(p.Pixel(2, 2), RGB(1, 2, 3));

    Picture m(4, 4, 32);
    m.Graphics().FillRect(0, 0, 4, 4);
    m.Graphics().ClearRectangle(0, 0, 2, 2);
    // Clearing this picture gives white rather than Transparent.
    EXPECT_EQ(m.Pixel(0, 0), RGB(255, 255, 255)) << "a surface without transparency clears to white";
    EXPECT_EQ(m.Pixel(3, 3), RGB(0, 0, 0));
}

TEST_F(GraphicsTest, TransparencyInPercentAppliesToEverythingDrawn)
{
    Picture p(4, 4);
    Graphics& g = p.Graphics();
    g.SetTransparency(50);
    g.SetDrawingColor(RGB(255, 0, 0));
    g.FillRect(0, 0, 4, 4);
    const Color c = p.Pixel(1, 1);
    EXPECT_EQ(c.Red(), 255);
    // 50 percent of 255 is 127.5, so the alpha byte must land within 1 of it.
    EXPECT_NEAR(c.Alpha(), 127.5, 1.0);
    g.SetTransparency(150);
    // 150 is clamped to 100.
    EXPECT_EQ(g.Transparency(), 100);
}

TEST_F(GraphicsTest, FontSizesArePixels)
{
    Picture p(10, 10);
    Graphics& g = p.Graphics();
    g.SetFontName(QStringLiteral("Arial"));
    for (double size : {9.0, 14.0, 25.5}) {
        SCOPED_TRACE(size);
        g.SetFontSize(size);
        // The same face sized in pixels by Qt itself.
        QFont reference(QStringLiteral("Arial"));
        reference.setPixelSize(int(size));
        // 25.5 is set but not compared, since QFont pixel sizes are whole numbers.
        if (size != int(size)) continue;
        const QFontMetricsF m(reference);
        EXPECT_NEAR(g.FontAscent(), m.ascent(), 0.5);
        // A line holds the font's whole height (a "q" or "g" is not cut at
        // the bottom) and starts on a whole pixel, as Qt's labels lay lines out.
        EXPECT_GE(g.TextHeight(), m.ascent() + m.descent());
        EXPECT_GE(g.TextHeight(), m.lineSpacing());
        EXPECT_LT(g.TextHeight(), m.lineSpacing() + 1);
        // Together these keep TextHeight a whole number in [lineSpacing, lineSpacing + 1).
        EXPECT_EQ(g.TextHeight(), std::trunc(g.TextHeight()));
        EXPECT_NEAR(g.TextWidth(QStringLiteral("Quillmere")), m.horizontalAdvance(QStringLiteral("Quillmere")), 0.5);
    }
    g.SetFontSize(14);
    const double width14 = g.TextWidth(QStringLiteral("Quillmere"));
    g.SetFontSize(28);
    // Twice the size gives twice the width, within one pixel.
    EXPECT_NEAR(g.TextWidth(QStringLiteral("Quillmere")), 2 * width14, 1.0);
    EXPECT_EQ(QFontInfo(g.CurrentFont()).family(), QStringLiteral("Liberation Sans"))
        << "Arial resolves to its metric-compatible face";
}

TEST_F(GraphicsTest, TheSmallSystemFontIsSmallerThanTheSystemFont)
{
    Picture p(1, 1);
    Graphics& g = p.Graphics();
    // With size 0 the System fonts keep sizes of their own; a size set afterwards overrides them,
    // as the end of the test shows.
    g.SetFontSize(0);
    g.SetFontName(QStringLiteral("System"));
    const QFont system = g.CurrentFont();
    const double systemLine = g.TextHeight();
    g.SetFontName(QStringLiteral("smallsystem"));
    EXPECT_EQ(QFontInfo(g.CurrentFont()).family(), QFontInfo(system).family()) << "the same face";
    EXPECT_LT(QFontInfo(g.CurrentFont()).pixelSize(), QFontInfo(system).pixelSize());
    EXPECT_LT(g.TextHeight(), systemLine);
    g.SetFontSize(12);
    EXPECT_EQ(QFontInfo(g.CurrentFont()).pixelSize(), 12) << "a size of its own is kept";
}

TEST_F(GraphicsTest, FontSizeIsHeldInSinglePrecision)
{
    Picture p(1, 1);
    p.Graphics().SetFontSize(10.3);
    // FontSize reads back the float nearest 10.3, which differs from the double 10.3.
    EXPECT_EQ(double(p.Graphics().FontSize()), double(10.3f));
    EXPECT_NE(double(p.Graphics().FontSize()), 10.3);
}

TEST_F(GraphicsTest, TextSitsOnItsBaseline)
{
    Picture p(60, 40);
    Graphics& g = p.Graphics();
    g.SetFontName(QStringLiteral("Arial"));
    g.SetFontSize(20);
    g.DrawText(QStringLiteral("HI"), 5, 25);
    const InkBox box = Ink(p);
    ASSERT_FALSE(box.Empty());
    // The baseline is y = 25, so capitals' ink ends on row 24.
    EXPECT_EQ(box.bottom, 24) << "capitals end on the row above the baseline";
    QFont reference(QStringLiteral("Arial"));
    reference.setPixelSize(20);
    EXPECT_NEAR(box.top, 25 - QFontMetricsF(reference).capHeight(), 1.0);
    EXPECT_GE(box.left, 5);
    // Up to two pixels are allowed for the face's left side bearing.
    EXPECT_LE(box.left, 7);
}

TEST_F(GraphicsTest, WrappedTextRunsOneLineHeightApart)
{
    Picture p(200, 100);
    Graphics& g = p.Graphics();
    g.SetFontName(QStringLiteral("Arial"));
    g.SetFontSize(12);
    const QString text = QStringLiteral("alpha beta gamma");
    // Wide enough for "alpha beta" and one pixel more, so "gamma" has to go to a second line.
    const double wrap = g.TextWidth(QStringLiteral("alpha beta")) + 1;
    const double line = g.TextHeight();
    EXPECT_DOUBLE_EQ(g.TextHeight(text, wrap), 2 * line);
    // A wrap width of 0 means no wrapping, though newlines still break lines.
    EXPECT_DOUBLE_EQ(g.TextHeight(text, 0), line);
    EXPECT_DOUBLE_EQ(g.TextHeight(QStringLiteral("one\ntwo\nthree"), 0), 3 * line);

    g.DrawText(text, 0, 20, wrap);
    const InkBox first = Ink(p, 0, 21);
    // Rows 0 to 21 hold the first line, whose baseline is 20, and its descent; rows 22 on hold the
    // second.
    const InkBox second = Ink(p, 22, 99);
    ASSERT_FALSE(second.Empty()) << "the third word went to the next line";
    EXPECT_LE(first.right, wrap);
    // The second baseline lies near 20 + line; 4 pixels are allowed for descenders.
    EXPECT_NEAR(second.bottom, 20 + line, 4.0);
    EXPECT_LE(second.right, g.TextWidth(QStringLiteral("gamma")) + 1);

    Picture q(200, 100);
    q.Graphics().SetFontSize(12);
    // The last argument asks for condensed text, squeezed into the width of "alpha" on one line.
    q.Graphics().DrawText(text, 0, 20, q.Graphics().TextWidth(QStringLiteral("alpha")), true);
    const Graphics& cg = q.Graphics();
    // Ink may reach no lower than the first line's descent below the baseline at 20.
    EXPECT_LE(Ink(q).bottom, 20 + cg.TextHeight() - cg.FontAscent()) << "condensed text stays on one line";
    EXPECT_LE(Ink(q).right, q.Graphics().TextWidth(QStringLiteral("alpha")));
}

TEST_F(GraphicsTest, DrawPictureStretchesTheSourceRectangle)
{
    auto source = std::make_shared<Picture>(2, 1);
    source->SetPixel(0, 0, RGB(255, 0, 0));
    source->SetPixel(1, 0, RGB(0, 0, 255));
    Picture p(10, 10);
    // The 1 by 1 source rectangle at (1,0), the blue pixel, is stretched over the 4 by 4
    // destination at the origin, so (4,4) stays clear.
    p.Graphics().DrawPicture(source, 0, 0, 4, 4, 1, 0, 1, 1);
    EXPECT_EQ(p.Pixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(p.Pixel(3, 3), RGB(0, 0, 255));
    EXPECT_EQ(p.Pixel(4, 4), Transparent);
    EXPECT_THROW(p.Graphics().DrawPicture(nullptr, 0, 0), NilObjectException);

    // A picture drawn into itself reads its pixels as they were.
    auto self = std::make_shared<Picture>(4, 1);
    self->SetPixel(0, 0, RGB(9, 9, 9));
    self->Graphics().DrawPicture(self, 1, 0);
    EXPECT_EQ(self->Pixel(1, 0), RGB(9, 9, 9));
    // Had pixels been read as they were written, pixel 2 would have picked up the grey just copied
    // into pixel 1.
    EXPECT_EQ(self->Pixel(2, 0), Transparent);
}

TEST_F(GraphicsTest, APictureOfTwiceTheDensityLandsPixelForPixelOnAScreenOfTwiceTheDensity)
{
    // A 2x picture of distinct pixels drawn at half its size through a painter
    // scaled by 2, as a canvas paints on a HiDPI screen: each device pixel is
    // the picture's pixel at the same place, wherever the canvas sits.
    auto picture = std::make_shared<Picture>(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) picture->SetPixel(x, y, RGB(x * 40, y * 60, 255 - x * y * 10));
    // (1.5, 0.5) lands on the whole device pixel (3, 1) once scaled by 2.
    for (const QPointF at : {QPointF(0, 0), QPointF(3, 2), QPointF(1.5, 0.5)}) {
        QImage device(20, 16, QImage::Format_ARGB32_Premultiplied);
        device.fill(Qt::black);
        QPainter painter(&device);
        painter.scale(2, 2);
        painter.translate(at);
        Graphics g(&painter, 3, 2);
        // The 6 by 4 source drawn into 3 by 2 logical units covers exactly 6 by 4 device pixels at
        // scale 2.
        g.DrawPicture(picture, 0, 0, 3, 2, 0, 0, 6, 4);
        painter.end();
        // The canvas offset in device pixels; for (3, 2) it is (6, 4).
        const QPoint origin = (at * 2).toPoint();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(device.pixelColor(origin.x() + x, origin.y() + y), picture->Pixel(x, y).ToQColor())
                    << at.x() << "," << at.y() << " pixel " << x << "," << y;
    }
}
