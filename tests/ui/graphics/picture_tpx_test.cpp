/*
 * Checks PictureTPX, which pairs a 1x picture Pic with a 2x picture Pic2x. Its TPX methods take 1x
 * values and apply them to both halves, doubling coordinates and sizes for Pic2x. Construction
 * fills a missing half by scaling the given one and sets both resolutions to 72. A pair with
 * neither half throws NilObjectException from its other calls. Measurements come from Pic, and
 * transforms return new pairs while leaving the source pictures as they were.
 */
#include "ui/graphics/PictureTPX.h"

#include "PictureFixtures.h"
#include "platform/runtime/Exceptions.h"
#include "support/TestRuntime.h"

#include <QPoint>

#include <gtest/gtest.h>

namespace {

class PictureTPXTest : public ::testing::Test {
protected:
    // The runtime is set up once for the whole suite, not before each test.
    static void SetUpTestSuite() { EnsureTestRuntime(); }
};

// The rows and columns holding any drawn pixel.
QRect InkBounds(const Picture& p)
{
    // The box starts as a null rectangle and grows with each drawn pixel, so a blank picture gives
    // an empty box. Alpha 255 is fully transparent here, so anything below 255 counts as ink.
    QRect box;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.Pixel(x, y).Alpha() < 255) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST_F(PictureTPXTest, ConstructorMakesTheMissingHalf)
{
    // A 100 x 50 1x half gets a 200 x 100 2x half. A 65 x 64 2x half gets a 1x half 32 wide and 32
    // * 64 / 65 = 31.5 high, cut to 31.
    const struct {
        int w1, h1; // 0 for no 1x picture
        int w2, h2; // 0 for no 2x picture
        int expect1W, expect1H, expect2W, expect2H;
    } cases[] = {
        {100, 50, 0, 0, 100, 50, 200, 100},
        {0, 0, 64, 64, 32, 32, 64, 64},
        {0, 0, 65, 64, 32, 31, 65, 64},   // 32 x 32 asked, the aspect ratio kept
        {10, 10, 7, 300, 10, 10, 7, 300}, // two given pictures are held whatever their sizes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w1 << "x" << c.h1 << " / " << c.w2 << "x" << c.h2);
        PicturePtr pic = c.w1 ? FilledPicture(c.w1, c.h1, RGB(1, 2, 3)) : nullptr;
        PicturePtr pic2x = c.w2 ? FilledPicture(c.w2, c.h2, RGB(4, 5, 6)) : nullptr;
        // Resolutions other than 72 are set on the given halves, so the later check shows that
        // construction resets them.
        if (pic) pic->SetHorizontalResolution(96);
        if (pic2x) pic2x->SetVerticalResolution(144);
        PictureTPX pair(pic, pic2x);
        ASSERT_NE(pair.Pic, nullptr);
        ASSERT_NE(pair.Pic2x, nullptr);
        EXPECT_EQ(pair.Pic->Width(), c.expect1W);
        EXPECT_EQ(pair.Pic->Height(), c.expect1H);
        EXPECT_EQ(pair.Pic2x->Width(), c.expect2W);
        EXPECT_EQ(pair.Pic2x->Height(), c.expect2H);
        EXPECT_EQ(pair.WidthTPX(), c.expect1W);
        EXPECT_EQ(pair.HeightTPX(), c.expect1H);
        if (pic) {
            EXPECT_EQ(pair.Pic, pic) << "a given picture is held, not copied";
        }
        if (pic2x) {
            EXPECT_EQ(pair.Pic2x, pic2x);
        }
        for (const PicturePtr& half : {pair.Pic, pair.Pic2x}) {
            EXPECT_EQ(half->HorizontalResolution(), 72);
            EXPECT_EQ(half->VerticalResolution(), 72);
        }
    }
    // The made half shows the image of the given one.
    PictureTPX doubled(FilledPicture(3, 3, RGB(9, 8, 7)), nullptr);
    // The 3 x 3 picture is doubled to 6 x 6, so pixel 5, 5 lies inside the made copy.
    EXPECT_EQ(doubled.Pic2x->Pixel(5, 5), RGB(9, 8, 7));
}

TEST_F(PictureTPXTest, AnEmptyPairFailsEveryOperationButConstruction)
{
    // Construction with two nulls does not throw, but each call below does.
    PictureTPX empty(nullptr, nullptr);
    EXPECT_EQ(empty.Pic, nullptr);
    EXPECT_EQ(empty.Pic2x, nullptr);
    EXPECT_THROW(empty.WidthTPX(), NilObjectException);
    EXPECT_THROW(empty.HeightTPX(), NilObjectException);
    EXPECT_THROW(empty.DrawTextTPX(QStringLiteral("x"), 0, 0), NilObjectException);
    EXPECT_THROW(empty.FillRectangleTPX(0, 0, 1, 1), NilObjectException);
    EXPECT_THROW(empty.SetFontSizeTPX(3), NilObjectException);
    EXPECT_THROW(empty.TextWidthTPX(QStringLiteral("x")), NilObjectException);
    EXPECT_THROW(empty.CloneTPX(), NilObjectException);
    EXPECT_THROW(empty.ScaleTPX(1, 1, false, false, false, false), NilObjectException);
    EXPECT_THROW(empty.HMirrorTPX(), NilObjectException);
    EXPECT_THROW(empty.InvertTPX(), NilObjectException);
    EXPECT_THROW(empty.CreateDisabledTPX(), NilObjectException);
}

TEST_F(PictureTPXTest, StylesGoToBothHalvesWithTheSizeDoubled)
{
    PictureTPX pair(FilledPicture(10, 10, RGB(0, 0, 0)), nullptr);
    pair.SetFontSizeTPX(11);
    EXPECT_EQ(pair.FontSizeTPX(), 11.0);
    EXPECT_EQ(pair.Pic2x->Graphics().FontSize(), 22.0f);
    pair.SetFontSizeTPX(10.3);
    // The size is held as a float. 10.3 reads back as the nearest float, 10.300000190734863, and
    // the 2x half holds the doubled value as a float too.
    EXPECT_EQ(pair.FontSizeTPX(), 10.300000190734863);
    EXPECT_EQ(double(pair.Pic2x->Graphics().FontSize()), 20.600000381469727);

    // Font name, colour and bold go to both halves unchanged, with no doubling.
    pair.SetTextFontTPX(QStringLiteral("Arial"));
    pair.SetForeColorTPX(RGB(1, 2, 3));
    pair.SetBoldTPX(true);
    for (const PicturePtr& half : {pair.Pic, pair.Pic2x}) {
        EXPECT_EQ(half->Graphics().FontName(), QStringLiteral("Arial"));
        EXPECT_EQ(half->Graphics().DrawingColor(), RGB(1, 2, 3));
        EXPECT_TRUE(half->Graphics().Bold());
    }
    EXPECT_EQ(pair.TextFontTPX(), QStringLiteral("Arial"));
    EXPECT_EQ(pair.ForeColorTPX(), RGB(1, 2, 3));
}

// The half made by scaling is made at its first use, from the picture as it was
// given: drawing into the pair first does not reach it twice.
TEST_F(PictureTPXTest, TheMissingHalfShowsThePictureAsGivenEvenWhenDrawnIntoFirst)
{
    // Both directions are tried: a 10 x 10 1x given with the 2x made, and a 20 x 20 2x given with
    // the 1x made.
    for (bool from1x : {true, false}) {
        SCOPED_TRACE(from1x ? "made 2x" : "made 1x");
        const Color white = RGB(255, 255, 255);
        const PicturePtr given = FilledPicture(from1x ? 10 : 20, from1x ? 10 : 20, white);
        given->Graphics().SetDrawingColor(RGB(0, 0, 0)); // as a new picture's, like the made half's
        PictureTPX pair(from1x ? given : nullptr, from1x ? nullptr : given);
        // A 3 x 3 fill at 2, 2 covers 2 to 4 on Pic and 4 to 9 on Pic2x. The white pixels just
        // outside those areas show that the made half holds no other trace of the fill.
        pair.FillRectangleTPX(2, 2, 3, 3);
        EXPECT_TRUE(CoversExactly(*pair.Pic2x, 4, 4, 6, 6, RGB(0, 0, 0)));
        EXPECT_TRUE(CoversExactly(*pair.Pic, 2, 2, 3, 3, RGB(0, 0, 0)));
        for (const QPoint& outside : {QPoint(3, 5), QPoint(10, 5), QPoint(5, 3), QPoint(5, 10)})
            EXPECT_EQ(pair.Pic2x->Pixel(outside.x(), outside.y()), white) << outside.x() << "," << outside.y();
        for (const QPoint& outside : {QPoint(1, 3), QPoint(5, 3)})
            EXPECT_EQ(pair.Pic->Pixel(outside.x(), outside.y()), white) << outside.x() << "," << outside.y();
    }
}

TEST_F(PictureTPXTest, DrawingLandsAtDoubledCoordinatesOnPic2x)
{
    PictureTPX pair(std::make_shared<Picture>(40, 30), nullptr);
    pair.SetForeColorTPX(RGB(0, 200, 0));
    // Pic gets 3 x 4 at 1, 2, and Pic2x gets 6 x 8 at 2, 4.
    pair.FillRectangleTPX(1, 2, 3, 4);
    EXPECT_TRUE(CoversExactly(*pair.Pic, 1, 2, 3, 4, RGB(0, 200, 0)));
    EXPECT_TRUE(CoversExactly(*pair.Pic2x, 2, 4, 6, 8, RGB(0, 200, 0)));

    PictureTPX text(std::make_shared<Picture>(60, 30), nullptr);
    text.SetTextFontTPX(QStringLiteral("Arial"));
    text.SetFontSizeTPX(12);
    // Text on baseline y 20 of Pic lands on baseline 40 of Pic2x. Left edge and width are compared
    // with a tolerance because the font is rendered at two sizes.
    text.DrawTextTPX(QStringLiteral("Hi"), 4, 20, 0, false);
    const QRect small = InkBounds(*text.Pic);
    const QRect large = InkBounds(*text.Pic2x);
    ASSERT_FALSE(small.isEmpty());
    EXPECT_EQ(small.bottom(), 19) << "on the baseline at y 20";
    EXPECT_EQ(large.bottom(), 39) << "on the baseline at y 40";
    EXPECT_NEAR(large.left(), 2 * small.left(), 1);
    EXPECT_NEAR(large.width(), 2 * small.width(), 2);
}

TEST_F(PictureTPXTest, MeasurementsArePic1xTruncated)
{
    PictureTPX pair(std::make_shared<Picture>(10, 10), nullptr);
    pair.SetTextFontTPX(QStringLiteral("Arial"));
    pair.SetFontSizeTPX(13);
    Graphics& g = pair.Pic->Graphics();
    // TextWidthTPX passes Pic's width through unchanged, while the heights and the ascent are cut
    // to whole numbers.
    EXPECT_EQ(pair.TextWidthTPX(QStringLiteral("Quill")), g.TextWidth(QStringLiteral("Quill"))) << "not made whole";
    EXPECT_EQ(pair.TextHeightTPX(), qint64(g.TextHeight()));
    EXPECT_EQ(pair.FontAscentTPX(), qint64(g.FontAscent()));
    const QString words = QStringLiteral("one two three four");
    // Wrapped at a width of 40, the four words take more than one line, so they are taller than
    // one line of text.
    EXPECT_EQ(pair.StringHeightTPX(words, 40), qint64(g.TextHeight(words, 40)));
    EXPECT_GT(pair.StringHeightTPX(words, 40), pair.TextHeightTPX());
}

TEST_F(PictureTPXTest, TransformsMakeNewPairsAndLeaveTheSourceAlone)
{
    PicturePtr pic = FilledPicture(4, 2, RGB(10, 20, 30));
    pic->SetPixel(0, 0, RGB(200, 0, 0));
    PictureTPX pair(pic, nullptr);

    PictureTPXPtr clone = pair.CloneTPX();
    EXPECT_NE(clone->Pic, pair.Pic);
    EXPECT_NE(clone->Pic2x, pair.Pic2x);
    EXPECT_EQ(clone->Pic->Pixel(0, 0), RGB(200, 0, 0));

    // A 4 x 2 pair scaled into 2 x 2 keeps its aspect ratio as 2 x 1, with its 2x half 4 x 2.
    PictureTPXPtr scaled = pair.ScaleTPX(2, 2, false, false, false, false);
    EXPECT_EQ(scaled->Pic->Width(), 2);
    EXPECT_EQ(scaled->Pic->Height(), 1);
    EXPECT_EQ(scaled->Pic2x->Width(), 4);
    EXPECT_EQ(scaled->Pic2x->Height(), 2);
    PictureTPXPtr fits = pair.ScaleTPX(100, 100, false, false, false, false);
    EXPECT_EQ(fits->Pic, pair.Pic) << "a picture that fits is handed back";

    // Mirroring the 4-wide picture moves the red pixel from column 0 to column 3.
    PictureTPXPtr mirrored = pair.HMirrorTPX();
    EXPECT_EQ(mirrored->Pic->Pixel(3, 0), RGB(200, 0, 0));
    EXPECT_TRUE(mirrored->Pic->HasAlphaChannel());

    PictureTPXPtr made = pair.MakeDisabledTPX();
    PictureTPXPtr created = pair.CreateDisabledTPX();
    // MakeDisabledTPX and CreateDisabledTPX must agree pixel for pixel on both halves.
    for (const auto& [a, b] : {std::pair{made->Pic, created->Pic}, std::pair{made->Pic2x, created->Pic2x}})
        for (int y = 0; y < a->Height(); ++y)
            for (int x = 0; x < a->Width(); ++x) EXPECT_EQ(a->Pixel(x, y), b->Pixel(x, y));
    // Since Alpha 255 is fully transparent, a disabled pixel keeps about 64 of 255 parts of
    // opacity.
    EXPECT_NEAR(255 - made->Pic->Pixel(1, 1).Alpha(), 64, 1);

    // The source pair still holds the same picture, and all the transforms above left its pixels
    // unchanged.
    EXPECT_EQ(pair.Pic, pic);
    EXPECT_EQ(pic->Pixel(0, 0), RGB(200, 0, 0));
    EXPECT_EQ(pic->Pixel(3, 0), RGB(10, 20, 30));
}

TEST_F(PictureTPXTest, MirrorOfMaskedPairsCarriesTheirMasks)
{
    // Without a mask: the mirrored colours, no mask.
    PicturePtr plain = MaskedPicture(4, 2, RGB(0, 0, 255), false);
    plain->SetPixel(0, 0, RGB(255, 0, 0));
    PictureTPX bare(plain, MaskedPicture(8, 4, RGB(0, 0, 255), false));
    PictureTPXPtr m1 = bare.HMirrorTPX();
    // Pictures without masks mirror to pictures without masks.
    EXPECT_FALSE(m1->Pic->HasMaskMBS());
    EXPECT_FALSE(m1->Pic2x->HasMaskMBS());
    EXPECT_EQ(m1->Pic->Pixel(3, 0), RGB(255, 0, 0));

    // With masks hiding the left halves: the mirrored halves hide their right halves.
    PictureTPX masked(MaskedPicture(4, 2, RGB(0, 0, 255), true), MaskedPicture(8, 4, RGB(0, 0, 255), true));
    PictureTPXPtr m2 = masked.HMirrorTPX();
    ASSERT_TRUE(m2->Pic->HasMaskMBS());
    ASSERT_TRUE(m2->Pic2x->HasMaskMBS());
    // The hidden left half becomes a hidden right half. On Pic, column 0 shows blue and column 3
    // is transparent; on Pic2x, column 7 is hidden and column 0 is shown.
    EXPECT_EQ(m2->Pic->Pixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(m2->Pic->Pixel(3, 0).Alpha(), 255);
    EXPECT_EQ(m2->Pic2x->Pixel(7, 3).Alpha(), 255);
    EXPECT_EQ(m2->Pic2x->Pixel(0, 3), RGB(0, 0, 255));
}

TEST_F(PictureTPXTest, InvertOfAnAlphaPairGivesMaskedHalves)
{
    PicturePtr pic = FilledPicture(4, 2, RGB(0, 128, 255));
    // Clearing columns 0 and 1 gives the picture transparent pixels in its alpha channel.
    pic->Graphics().ClearRectangle(0, 0, 2, 2);
    PictureTPX pair(pic, nullptr);
    PictureTPXPtr inverted = pair.InvertTPX();
    for (const PicturePtr& half : {inverted->Pic, inverted->Pic2x}) {
        // Inverting an alpha picture gives halves with a mask instead of an alpha channel. The
        // far-right pixel 0, 128, 255 becomes 255, 127, 0.
        EXPECT_FALSE(half->HasAlphaChannel());
        ASSERT_TRUE(half->HasMaskMBS());
        EXPECT_EQ(half->Pixel(0, 0).Alpha(), 255) << "the transparency is kept";
        EXPECT_EQ(half->Pixel(half->Width() - 1, 0), RGB(255, 127, 0)) << "the colours are inverted";
    }
    EXPECT_EQ(pic->Pixel(3, 1), RGB(0, 128, 255));

    // A masked pair keeps its masks, not inverted.
    PictureTPX masked(MaskedPicture(4, 2, RGB(0, 0, 0), true), MaskedPicture(8, 4, RGB(0, 0, 0), true));
    // Black becomes white, while the mask still hides pixel 0, 0.
    PictureTPXPtr m = masked.InvertTPX();
    EXPECT_EQ(m->Pic->Pixel(0, 0).Alpha(), 255);
    EXPECT_EQ(m->Pic->Pixel(3, 0), RGB(255, 255, 255));
}
