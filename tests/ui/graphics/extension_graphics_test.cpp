/*
 * Tests the ExtensionGraphics functions that draw, scale, copy and convert pictures and picture
 * pairs. DrawPictureTPX picks a pair's 1x or 2x half by an integer scale and draws it at that
 * half's size divided by the scale. ScaleTPX fits a picture into a box, with flags that allow
 * enlarging or stretching. CloneTPX copies alpha and masked pictures alike. MakeDisabledTPX and
 * MakeLegacyPictureTPX make faded and masked versions. Drawing and cloning also leave the pictures
 * involved at 72 dpi.
 */
#include "ui/graphics/ExtensionGraphics.h"

#include "PictureFixtures.h"
#include "platform/runtime/Exceptions.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace ExtensionGraphics;

namespace {

const Color kRed = RGB(255, 0, 0);
const Color kBlue = RGB(0, 0, 255);

// A pair whose halves can be told apart: Pic red 100 x 50, Pic2x blue 200 x 100.
PictureTPXPtr RedBluePair()
{
    // A fresh pair for each case, so resolutions set in one case do not carry into the next.
    return std::make_shared<PictureTPX>(FilledPicture(100, 50, kRed), FilledPicture(200, 100, kBlue));
}

} // namespace

TEST(DrawPictureTPX, ChoosesTheHalfAndTheDestinationSizeByScale)
{
    // Scale 1 draws the red 100 by 50 as it is, and scale 2 draws the blue 200 by 100 at 100 by
    // 50. At scale 3 the fractional size leaves a partly covered last column and row, so only 66
    // by 33 pixels are checked.
    const struct {
        qint64 scale;
        Color color;
        int coveredW, coveredH; // pixels fully covered from (10, 20)
    } cases[] = {
        {1, kRed, 100, 50}, {2, kBlue, 100, 50}, {3, kBlue, 66, 33}, // 200 / 3 = 66.7 and 100 / 3 = 33.3
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        PictureTPXPtr pair = RedBluePair();
        // Non-72 resolutions on both halves let the checks below show that the drawn half was
        // reset to 72.
        pair->Pic->SetHorizontalResolution(144);
        pair->Pic2x->SetVerticalResolution(144);
        Picture target(300, 200);
        DrawPictureTPX(target.Graphics(), pair, 10, 20, c.scale);
        EXPECT_EQ(target.Pixel(10, 20), c.color);
        EXPECT_EQ(target.Pixel(10 + c.coveredW - 1, 20 + c.coveredH - 1), c.color);
        // The checks one pixel past the covered area skip the partly covered column at scale 3.
        EXPECT_EQ(target.Pixel(9, 20), kTransparent);
        EXPECT_EQ(target.Pixel(10 + c.coveredW + 1, 20), kTransparent);
        EXPECT_EQ(target.Pixel(10, 20 + c.coveredH + 1), kTransparent);
        const Picture& drawn = c.scale > 1 ? *pair->Pic2x : *pair->Pic;
        EXPECT_EQ(drawn.HorizontalResolution(), 72);
        EXPECT_EQ(drawn.VerticalResolution(), 72);
    }
}

TEST(DrawPictureTPX, DrawsNothingWithoutAPairOrItsChosenHalf)
{
    Picture target(10, 10);
    // A null pair, an empty pair and a pair missing the chosen half all draw nothing and do not
    // throw.
    EXPECT_NO_THROW(DrawPictureTPX(target.Graphics(), nullptr, 0, 0, 1));
    auto empty = std::make_shared<PictureTPX>(nullptr, nullptr);
    EXPECT_NO_THROW(DrawPictureTPX(target.Graphics(), empty, 0, 0, 2));
    PictureTPXPtr half = RedBluePair();
    // The 1x half still exists, but at scale 2 it is not drawn in place of the 2x half.
    half->Pic2x = nullptr;
    EXPECT_NO_THROW(DrawPictureTPX(target.Graphics(), half, 0, 0, 2));
    EXPECT_EQ(target.Pixel(0, 0), kTransparent);
}

TEST(ScaleTPX, SizesAndIdentity)
{
    // Without enlarge, a picture already inside the box comes back as the same object, though an
    // equal box still gives a copy. Fitting keeps the ratio: 100 by 50 into 40 by 40 uses factor
    // 0.4, giving 40 by 20.
    const struct {
        int w, h;
        qint64 boxW, boxH;
        bool enlarge;
        int expectW, expectH;
        bool same; // the very picture comes back
    } cases[] = {
        {100, 50, 100, 50, false, 100, 50, false}, // same size: a copy
        {100, 50, 200, 200, false, 100, 50, true}, {100, 50, 200, 200, true, 200, 100, false},
        {100, 50, 40, 40, false, 40, 20, false},   {100, 50, 10, 1000, false, 10, 5, false},
        {1000, 10, 3, 3, false, 3, 1, false}, // the height floors to 0 and is raised to 1
        {49, 49, 2, 2, false, 1, 1, false},   // 49 * (2 / 49) falls just below 2
        {0, 0, 10, 10, false, 0, 0, true},         {0, 0, 10, 10, true, 1, 1, false},
        {64, 64, 32, 32, false, 32, 32, false},    {65, 64, 32, 32, false, 32, 31, false},
    };
    // 65 by 64 into 32 by 32 uses factor 32/65, so 64 × 32/65 = 31.5 floors to 31. A 0 by 0
    // picture comes back as itself unless enlarging, which gives 1 by 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " to " << c.boxW << "x" << c.boxH);
        PicturePtr source = FilledPicture(c.w, c.h, kRed);
        PicturePtr scaled = ScaleTPX(source, c.boxW, c.boxH, c.enlarge, false, false, false);
        ASSERT_NE(scaled, nullptr);
        EXPECT_EQ(scaled->Width(), c.expectW);
        EXPECT_EQ(scaled->Height(), c.expectH);
        EXPECT_EQ(scaled == source, c.same);
        // The colour check is skipped when the source or the result has no pixels.
        if (c.expectW > 0 && c.w > 0) {
            EXPECT_EQ(scaled->Pixel(c.expectW / 2, c.expectH / 2), kRed);
        }
    }
    // A null source gives null rather than throwing.
    EXPECT_EQ(ScaleTPX(nullptr, 10, 10, true, false, false, false), nullptr);
}

TEST(ScaleTPX, APictureForTheScreenScalesAndClonesIntoPicturesForTheScreen)
{
    PicturePtr shown = Picture::ForScreen(100, 50);
    shown->Graphics().SetDrawingColor(kRed);
    shown->Graphics().FillRectangle(0, 0, 100, 50);
    // Each scaled result and the clone stay pictures for the screen and keep the red content.
    for (PicturePtr made :
         {ScaleTPX(shown, 50, 25, false, false, false, false), ScaleTPX(shown, 200, 100, true, false, false, false),
          ScaleTPX(shown, 100, 50, false, false, false, false), CloneTPX(shown)}) {
        EXPECT_TRUE(made->IsForScreen());
        EXPECT_EQ(made->Pixel(made->Width() / 2, made->Height() / 2), kRed);
    }
    // An ordinary picture, once scaled, is still not one for the screen.
    EXPECT_FALSE(ScaleTPX(FilledPicture(100, 50, kRed), 50, 25, false, false, false, false)->IsForScreen());
}

TEST(ScaleTPX, ExactSizeStretchesToTheBox)
{
    PicturePtr source = FilledPicture(100, 50, kRed);
    for (bool enlarge : {false, true}) {
        // With the first two flags after enlarge set, the picture fills the 200 by 200 box and
        // ignores its ratio, whether enlarge is set or not.
        PicturePtr stretched = ScaleTPX(source, 200, 200, enlarge, true, true, false);
        EXPECT_EQ(stretched->Width(), 200);
        EXPECT_EQ(stretched->Height(), 200);
        EXPECT_EQ(stretched->Pixel(199, 199), kRed);
        EXPECT_EQ(stretched->Pixel(0, 0), kRed) << "centring moves nothing";
    }
}

TEST(CloneTPX, CopiesEitherKindAndSetsTheSourceTo72)
{
    // A 4 by 2 masked picture with its left half hidden, at 96 dpi.
    PicturePtr masked = MaskedPicture(4, 2, RGB(10, 20, 30), true);
    masked->SetHorizontalResolution(96);
    PicturePtr copy = CloneTPX(masked);
    EXPECT_NE(copy, masked);
    // The copy stays masked and 32-bit with no alpha, and its mask matches the source's along row
    // 1.
    EXPECT_FALSE(copy->HasAlphaChannel());
    EXPECT_EQ(copy->Depth(), 32);
    ASSERT_TRUE(copy->HasMaskMBS());
    for (int x = 0; x < 4; ++x) EXPECT_EQ(copy->CopyMask()->Pixel(x, 1), masked->CopyMask()->Pixel(x, 1));
    EXPECT_EQ(copy->Pixel(3, 0), RGB(10, 20, 30));
    // Cloning sets the source's own resolution to 72, not only the copy's.
    EXPECT_EQ(masked->HorizontalResolution(), 72);
    EXPECT_EQ(copy->VerticalResolution(), 72);

    // A half-transparent alpha picture copies as alpha and keeps its alpha value.
    PicturePtr alpha = FilledPicture(3, 3, RGB(1, 2, 3, 128));
    PicturePtr alphaCopy = CloneTPX(alpha);
    EXPECT_TRUE(alphaCopy->HasAlphaChannel());
    EXPECT_EQ(alphaCopy->Pixel(2, 2), RGB(1, 2, 3, 128));
    // Writing to the copy leaves the source's pixel unchanged.
    alphaCopy->SetPixel(0, 0, kBlue);
    EXPECT_EQ(alpha->Pixel(0, 0), RGB(1, 2, 3, 128)) << "a copy, not the same pixels";

    // A masked picture with no mask gives a copy with no mask, and a null source throws.
    EXPECT_FALSE(CloneTPX(MaskedPicture(2, 2, kRed, false))->HasMaskMBS());
    EXPECT_THROW(CloneTPX(nullptr), NilObjectException);
}

TEST(MakeDisabledTPX, AQuarterOfTheOpacityOverTransparency)
{
    PicturePtr red = FilledPicture(4, 4, kRed);
    red->SetHorizontalResolution(144);
    // The result has alpha and keeps the source's colour and resolution, while the source itself
    // is left unchanged.
    PicturePtr disabled = MakeDisabledTPX(red);
    EXPECT_TRUE(disabled->HasAlphaChannel());
    const Color c = disabled->Pixel(2, 2);
    EXPECT_EQ(c.Red(), 255);
    EXPECT_EQ(c.Green(), 0);
    EXPECT_EQ(c.Blue(), 0);
    // In this Color, Alpha 0 is opaque and 255 is transparent, as kTransparent and the hidden
    // pixel below show. So 255 - Alpha is the opacity, and a quarter of 255 is about 64.
    EXPECT_NEAR(255 - c.Alpha(), 64, 1);
    EXPECT_EQ(disabled->HorizontalResolution(), 144);
    EXPECT_EQ(red->Pixel(2, 2), kRed);
    EXPECT_THROW(MakeDisabledTPX(nullptr), NilObjectException);
}

TEST(MakeLegacyPictureTPX, TurnsTransparencyIntoAMask)
{
    PicturePtr alpha = FilledPicture(4, 2, RGB(0, 128, 0));
    // The left 2 by 2 is cleared to transparent.
    alpha->Graphics().ClearRectangle(0, 0, 2, 2);
    // The transparency becomes a mask on a 32-bit picture with no alpha channel.
    PicturePtr legacy = MakeLegacyPictureTPX(alpha);
    EXPECT_FALSE(legacy->HasAlphaChannel());
    EXPECT_EQ(legacy->Depth(), 32);
    ASSERT_TRUE(legacy->HasMaskMBS());
    EXPECT_EQ(legacy->Pixel(0, 0).Alpha(), 255) << "the left half is hidden";
    EXPECT_EQ(legacy->Pixel(3, 1), RGB(0, 128, 0));

    // A masked source keeps its hidden left half and its colour on the right.
    PicturePtr fromMasked = MakeLegacyPictureTPX(MaskedPicture(4, 2, kBlue, true));
    EXPECT_EQ(fromMasked->Pixel(0, 0).Alpha(), 255);
    EXPECT_EQ(fromMasked->Pixel(3, 0), kBlue);

    // A source with no mask gives a result with no mask, so (0,0) shows the colour.
    PicturePtr plain = MakeLegacyPictureTPX(MaskedPicture(4, 2, kBlue, false));
    EXPECT_FALSE(plain->HasMaskMBS());
    EXPECT_EQ(plain->Pixel(0, 0), kBlue);
}
