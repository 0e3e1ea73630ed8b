/*
 * Checks three gradient painters pixel by pixel on small pictures, with kTransparent marking each
 * pixel a call must leave untouched. PaintGradientNewTPX blends rows in RGB when its second
 * argument is false, and columns in HSV when it is true. PaintGradientTPX paints a band of rows,
 * or hue columns when its last argument is true. PaintGlassTPX stacks two gradients. Expected
 * colours are worked out from the blend itself, with integer truncation.
 */
#include "ui/graphics/Gradients.h"

#include "PictureFixtures.h"

#include <gtest/gtest.h>

using namespace ExtensionGraphics;

namespace {

const Color kBlack = RGB(0, 0, 0);
const Color kWhite = RGB(255, 255, 255);

// Every pixel of the row from x0 to x1 has the colour.
bool RowIs(const Picture& p, int y, int x0, int x1, Color c)
{
    // Both ends are included, and a range with x0 past x1 gives true without reading any pixel.
    for (int x = x0; x <= x1; ++x)
        if (p.Pixel(x, y) != c) return false;
    return true;
}

} // namespace

TEST(PaintGradientNewTPX, HorizontalRowsBlendInRGBAndStopShortOfTheEnd)
{
    Picture p(20, 6);
    PaintGradientNewTPX(p.Graphics(), false, 0, 0, 10, 4, kBlack, kWhite, 0, false);
    // Row i of 4 gets 255 * i / 4. Row 1 is 63.75, kept as 63, and 255 never appears because row 4
    // is not painted.
    const int levels[] = {0, 63, 127, 191}; // 255 * i / 4, truncated
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const Color grey = RGB(levels[row], levels[row], levels[row]);
        EXPECT_TRUE(RowIs(p, row, 0, 9, grey));
        EXPECT_EQ(p.Pixel(10, row), kTransparent);
    }
    EXPECT_TRUE(RowIs(p, 4, 0, 19, kTransparent));
    EXPECT_EQ(p.Graphics().PenSize(), 1);

    Picture full(20, 4);
    full.Graphics().SetPenSize(5);
    // The pen was 5 wide beforehand, yet row 3 still holds its own level, so each row is painted
    // one pixel high.
    PaintGradientNewTPX(full.Graphics(), false, 0, 0, -1, 4, kBlack, kWhite, 0, true);
    EXPECT_TRUE(RowIs(full, 2, 0, 19, RGB(127, 127, 127))) << "width -1 runs to the graphics' right edge";
    EXPECT_TRUE(RowIs(full, 3, 0, 19, RGB(191, 191, 191))) << "the pen size is set to 1";

    Picture start(4, 4);
    // A start of 2 skips steps 0 and 1 but keeps the levels of a 4-step run, so row 2 gets 255 * 2
    // / 4 = 127, not black.
    PaintGradientNewTPX(start.Graphics(), false, 0, 0, 4, 4, kBlack, kWhite, 2, false);
    EXPECT_TRUE(RowIs(start, 1, 0, 3, kTransparent));
    EXPECT_TRUE(RowIs(start, 2, 0, 3, RGB(127, 127, 127)));

    Picture none(4, 4);
    // A height of 0 paints no row at all.
    PaintGradientNewTPX(none.Graphics(), false, 0, 0, 4, 0, kBlack, kWhite, 0, false);
    EXPECT_TRUE(RowIs(none, 0, 0, 3, kTransparent));
}

TEST(PaintGradientNewTPX, VerticalColumnsBlendInHSVAndReachTheEnd)
{
    Picture p(8, 14);
    const Color from = RGB(255, 0, 0); // hue 0
    const Color to = RGB(0, 0, 255);   // hue 2/3
    // Unlike the horizontal case, the far ends are reached: columns 0 to 4 and rows 0 to 10 are
    // painted.
    PaintGradientNewTPX(p.Graphics(), true, 0, 0, 4, 10, from, to, 0, false);
    for (int x = 0; x <= 4; ++x) {
        SCOPED_TRACE(x);
        // Hue goes from 0 to 2/3 in 4 steps, so column 2 gets hue 1/3.
        const Color expected = HSV((2.0 / 3) * x / 4, 1, 1);
        for (int y = 0; y <= 10; ++y) EXPECT_EQ(p.Pixel(x, y), expected);
        EXPECT_EQ(p.Pixel(x, 11), kTransparent);
    }
    EXPECT_EQ(p.Pixel(5, 0), kTransparent);
    EXPECT_EQ(p.Pixel(2, 5), RGB(0, 255, 0)) << "the hue is blended as a number, through green";
}

TEST(PaintGradientTPX, ButtonBarBands)
{
    Picture p(30, 20);
    const Color from = RGB(10, 20, 30);
    const Color to = RGB(100, 200, 250);
    p.Graphics().SetPenSize(1);
    // Rows 5 to 14 are painted, with step i of 9 at row 5 + i, and -1, -1 make each row span
    // columns 0 to 29. Row 10 is step 5, so its red is 10 + 90 * 5 / 9 = 60.
    PaintGradientTPX(p.Graphics(), 0, 9, 5, from, to, -1, -1, false);
    EXPECT_TRUE(RowIs(p, 4, 0, 29, kTransparent));
    EXPECT_TRUE(RowIs(p, 5, 0, 29, from));
    EXPECT_TRUE(RowIs(p, 14, 0, 29, to)) << "the last row has exactly the to-colour";
    EXPECT_TRUE(RowIs(p, 15, 0, 29, kTransparent));
    EXPECT_TRUE(RowIs(p, 10, 0, 29, RGB(10 + 90 * 5 / 9, 20 + 180 * 5 / 9, 30 + 220 * 5 / 9)));

    // A band whose end lies before its start draws nothing.
    Picture none(10, 10);
    PaintGradientTPX(none.Graphics(), 0, -3, 0, from, to, -1, -1, false);
    EXPECT_TRUE(RowIs(none, 0, 0, 9, kTransparent));

    // One step only: the from-colour.
    Picture single(10, 3);
    // A single step paints row 1 only, across columns 2 to 4, leaving columns 1 and 5 alone.
    PaintGradientTPX(single.Graphics(), 0, 0, 1, from, to, 2, 3, false);
    EXPECT_TRUE(RowIs(single, 1, 2, 4, from));
    EXPECT_EQ(single.Pixel(5, 1), kTransparent);
    EXPECT_EQ(single.Pixel(1, 1), kTransparent);
}

TEST(PaintGradientTPX, ByHueDrawsColumns)
{
    Picture p(10, 10);
    PaintGradientTPX(p.Graphics(), 0, 8, 1, RGB(255, 0, 0), RGB(0, 255, 0), 2, 3, true);
    // Columns left + 0 to left + 3, rows top to last - top - 1.
    for (int i = 0; i <= 3; ++i) {
        // Column i holds hue (1/3) * i / 3, running from red at column 2 to green at column 5.
        EXPECT_EQ(p.Pixel(2 + i, 1), HSV((1.0 / 3) * i / 3, 1, 1));
        EXPECT_EQ(p.Pixel(2 + i, 6), HSV((1.0 / 3) * i / 3, 1, 1));
        EXPECT_EQ(p.Pixel(2 + i, 7), kTransparent);
        EXPECT_EQ(p.Pixel(2 + i, 0), kTransparent);
    }
    EXPECT_EQ(p.Pixel(6, 3), kTransparent);
}

TEST(PaintGlassTPX, TwoGradientsMeetWithoutGapOrOverlap)
{
    Picture p(6, 25);
    const Color upperFrom = RGB(200, 0, 0), upperTo = RGB(100, 0, 0);
    const Color lowerFrom = RGB(0, 0, 200), lowerTo = RGB(0, 0, 100);
    // The 21 rows split into 10 upper rows (2 to 11) and 11 lower rows (12 to 22), across columns
    // 1 to 4. Upper row 11 is step 9 of 10, so its red is 200 - 100 * 9 / 10 = 110.
    PaintGlassTPX(p.Graphics(), 1, 2, 4, 21, upperFrom, upperTo, lowerFrom, lowerTo, false);
    EXPECT_TRUE(RowIs(p, 1, 0, 5, kTransparent));
    EXPECT_TRUE(RowIs(p, 2, 1, 4, upperFrom));
    EXPECT_EQ(p.Pixel(1, 11), RGB(110, 0, 0)) << "row 9 of 10 of the upper part";
    EXPECT_TRUE(RowIs(p, 12, 1, 4, lowerFrom)) << "the lower part starts at y + 10";
    EXPECT_EQ(p.Pixel(1, 22).Blue(), 109) << "200 * 1/11 + 100 * 10/11, truncated";
    EXPECT_TRUE(RowIs(p, 23, 0, 5, kTransparent)) << "11 rows of the lower part";
    EXPECT_EQ(p.Pixel(0, 5), kTransparent);
    EXPECT_EQ(p.Pixel(5, 5), kTransparent);

    Picture flat(3, 4);
    PaintGlassTPX(flat.Graphics(), 0, 0, 3, 4, upperFrom, upperFrom, upperFrom, upperFrom, false);
    for (int y = 0; y < 4; ++y) EXPECT_TRUE(RowIs(flat, y, 0, 2, upperFrom)) << "equal colours paint one flat colour";
}
