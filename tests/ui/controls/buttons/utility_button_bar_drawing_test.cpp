// Pixel probes of a button-bar segment: its bands, borders, popup arrow,
// icon placement at each scale, the faded icon, and the pictures it asks for.
#include "ButtonFixture.h"

#include "ui/controls/buttons/UtilityButtonBar.h"

namespace {

// Builds an icon whose 1x picture is solid red 16 by 16 and whose 2x picture is solid blue 32 by
// 32, so a probed colour tells which picture was drawn.
PictureTPXPtr RedBluePair()
{
    auto pic = std::make_shared<Picture>(16, 16);
    pic->Graphics().SetDrawingColor(RGB(255, 0, 0));
    pic->Graphics().FillRectangle(0, 0, 16, 16);
    auto pic2x = std::make_shared<Picture>(32, 32);
    pic2x->Graphics().SetDrawingColor(RGB(0, 0, 255));
    pic2x->Graphics().FillRectangle(0, 0, 32, 32);
    return std::make_shared<PictureTPX>(pic, pic2x);
}

// A 60 by 21 segment; SetUp first requires the active window, because the enabled colours probed
// below depend on it.
class UtilityBarDrawingTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        ASSERT_TRUE(window->NativeWindow()->isActiveWindow()) << "the enabled look needs the active window";
        bar = window->AddControl<UtilityButtonBar>();
        bar->SetWidth(60);
        bar->SetHeight(21);
    }
    UtilityButtonBar* bar = nullptr;
};

} // namespace

TEST_F(UtilityBarDrawingTest, TheBandsFollowThePressedLookAndTheTopBorder)
{
    // At height 21 the upper band runs over rows 0 to 9, from 0xFEFEFE to 0xF6F6F6, and the lower
    // band over rows 10 to 20. A top border takes row 0 and moves the upper band down one row, to
    // rows 1 to 10. The pressed look swaps both bands for darker colours.
    const struct {
        const char* name;
        bool pressed, top;
        int row;
        quint32 rgb;
    } cases[] = {
        {"upper start", false, false, 0, 0xFEFEFE},  {"upper end", false, false, 9, 0xF6F6F6},
        {"lower", false, false, 10, 0xEBEBEB},       {"bottom row", false, false, 20, 0xEBEBEB},
        {"pressed upper", true, false, 0, 0xC5C5C5}, {"pressed lower", true, false, 15, 0xBABABA},
        {"border row", false, true, 0, 0x102030},    {"inset start", false, true, 1, 0xFEFEFE},
        {"inset end", false, true, 10, 0xF6F6F6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar->SetDrawPressed(c.pressed);
        bar->HasTopBorder = c.top;
        // The border colour is set in every round, but it shows only in the cases with the top
        // border on.
        bar->SetBorderColor(RGB(0x10, 0x20, 0x30));
        EXPECT_TRUE(SameRGB(Painted(*bar)->Pixel(30, c.row), c.rgb));
    }
}

TEST_F(UtilityBarDrawingTest, BorderLinesStandOnTheChosenSides)
{
    bar->SetBorderColor(RGB(0x10, 0x20, 0x30));
    // On the 60 by 21 face the left, right and bottom lines sit on column 0, column 59 and row 20;
    // with no top border, row 0 keeps the band colour.
    bar->HasLeftBorder = bar->HasRightBorder = bar->HasBottomBorder = true;
    const PicturePtr face = Painted(*bar);
    EXPECT_TRUE(SameRGB(face->Pixel(0, 5), 0x102030));
    EXPECT_TRUE(SameRGB(face->Pixel(59, 5), 0x102030));
    EXPECT_TRUE(SameRGB(face->Pixel(30, 20), 0x102030));
    EXPECT_TRUE(SameRGB(face->Pixel(30, 0), 0xFEFEFE)) << "no top border";
}

TEST_F(UtilityBarDrawingTest, APopupButtonHasItsArrowEightFromTheRight)
{
    // At width 100 the arrow's right corner is at x 92, eight from the edge, and its tip is at y
    // 12. The probe above it allows 20 of tolerance against the upper band colour.
    bar->SetWidth(100);
    bar->IsPopupButton = true;
    const PicturePtr face = Painted(*bar);
    // The triangle (86, 9), (92, 9), (89, 12), tip down.
    EXPECT_TRUE(SameRGB(face->Pixel(89, 10), 0x000000));
    EXPECT_TRUE(SameRGB(face->Pixel(89, 8), 0xF6F6F6, 20)) << "nothing above the arrow";
    EXPECT_TRUE(SameRGB(face->Pixel(95, 10), 0xEBEBEB)) << "nothing right of it";
}

TEST_F(UtilityBarDrawingTest, TheIconIsCentredOrBesideTheCaptionAtTheIntegralScale)
{
    bar->SetHeight(30);
    bar->SetIcon(RedBluePair());
    // With no caption the 16-pixel icon is centred: (60 - 16) / 2 = 22 across and (30 - 16) / 2 =
    // 7 down, so probes at rows 8 and 21 fall inside it. A caption moves it to x 8. Only scale 2.0
    // takes the blue 2x picture; 1.5 and 0.5 use the red 1x one.
    const struct {
        double scale;
        QString caption;
        int x;
        quint32 rgb;
    } cases[] = {
        {1.0, "", 22, 0xFF0000}, {1.5, "", 22, 0xFF0000},  {2.0, "", 22, 0x0000FF},
        {0.5, "", 22, 0xFF0000}, {1.0, "Go", 8, 0xFF0000}, {2.0, "Go", 8, 0x0000FF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.caption.toStdString());
        bar->SetCaption(c.caption);
        const PicturePtr face = Painted(*bar, c.scale);
        EXPECT_TRUE(SameRGB(face->Pixel(c.x + 1, 8), c.rgb)) << "the icon's top-left corner area";
        EXPECT_TRUE(SameRGB(face->Pixel(c.x + 14, 21), c.rgb)) << "its bottom-right area";
        // The pixel just left of the icon must not have the icon's colour.
        EXPECT_FALSE(SameRGB(face->Pixel(c.x - 1, 15), c.rgb)) << "nothing left of it";
    }
}

TEST_F(UtilityBarDrawingTest, TheDisabledLookShowsTheFirstFadedPicture)
{
    bar->SetHeight(30);
    const PictureTPXPtr first = RedBluePair();
    bar->SetIcon(first);
    // Enabled, the red icon shows at (30, 15), inside the centred icon; by this point the faded
    // picture exists and is kept for comparison.
    EXPECT_TRUE(SameRGB(Painted(*bar)->Pixel(30, 15), 0xFF0000));
    const PictureTPXPtr faded = bar->ShownIconDisabled();
    ASSERT_NE(faded, nullptr);

    bar->SetEnabled(false);
    // A quarter of red over the lower band's grey.
    EXPECT_TRUE(SameRGB(Painted(*bar)->Pixel(30, 15), 0xF0B0B0, 3));

    auto green = std::make_shared<Picture>(16, 16);
    green->Graphics().SetDrawingColor(RGB(0, 255, 0));
    green->Graphics().FillRectangle(0, 0, 16, 16);
    // The green icon has no 2x picture.
    bar->SetIcon(std::make_shared<PictureTPX>(green, nullptr));
    Painted(*bar);
    EXPECT_EQ(bar->ShownIconDisabled(), faded) << "made once, kept after the icon changed";
    // Because the faded picture is kept, the disabled look still shows faded red, not green.
    EXPECT_TRUE(SameRGB(Painted(*bar)->Pixel(30, 15), 0xF0B0B0, 3));
}

TEST_F(UtilityBarDrawingTest, AnIconWhosePicturesAreMissingDrawsNothingInItsPlace)
{
    bar->SetHeight(30);
    // In each state, an icon with both pictures null must paint pixel for pixel like no icon at
    // all, and must yield no faded picture.
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        bar->SetEnabled(enabled);
        bar->SetIcon(nullptr);
        const QImage plain = Painted(*bar)->ToImage();
        bar->SetIcon(std::make_shared<PictureTPX>(nullptr, nullptr));
        EXPECT_EQ(Painted(*bar)->ToImage(), plain);
        EXPECT_EQ(bar->ShownIconDisabled(), nullptr);
    }
}

TEST_F(UtilityBarDrawingTest, IconsAreAskedForAtEveryPaintWhileThereIsNone)
{
    // ProvideIcons returns an empty pointer, so the segment stays without an icon and asks again
    // at every paint.
    int asked = 0;
    bar->ProvideIcons = [&] {
        ++asked;
        return PictureTPXPtr();
    };
    Painted(*bar);
    Painted(*bar);
    QImage nothing;
    Graphics empty(&nothing);
    // A Graphics over a null QImage has nothing to draw on, yet the request still counts.
    bar->Event_Paint(empty);
    EXPECT_EQ(asked, 3) << "also by a paint with nothing to draw on";

    bar->SetIcon(RedBluePair());
    Painted(*bar);
    EXPECT_EQ(asked, 3);

    bar->IsResizerHandle = true;
    bar->SetIcon(nullptr);
    Painted(*bar);
    EXPECT_EQ(asked, 3) << "a resizer handle shows its own picture";
}

TEST_F(UtilityBarDrawingTest, LowSegmentsDrawWithoutALowerBandOrAStep)
{
    // Heights up to 10 fit inside the upper band. Height 11 leaves the lower band a single row,
    // row 10, shown in its start colour 0xEBEBEB; height 12 leaves it two rows.
    for (int height : {1, 5, 10, 11, 12}) {
        SCOPED_TRACE(height);
        bar->SetHeight(height);
        const PicturePtr face = Painted(*bar);
        EXPECT_TRUE(SameRGB(face->Pixel(30, 0), 0xFEFEFE));
        if (height == 11) {
            EXPECT_TRUE(SameRGB(face->Pixel(30, 10), 0xEBEBEB)) << "a one-line band in its start colour";
        }
    }
}

TEST_F(UtilityBarDrawingTest, ALeftAlignedCaptionNeedsRoomBeyondItsMargins)
{
    bar->SetCaptionAlignment(1);
    // The width left is the segment's less 24, less 1 for each side border.
    const struct {
        int width;
        bool borders;
        bool drawn;
    } cases[] = {{24, false, false}, {26, true, false}, {60, true, true}, {60, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << (c.borders ? " with side borders" : ""));
        bar->SetWidth(c.width);
        bar->HasLeftBorder = bar->HasRightBorder = c.borders;
        // Each case compares the face with an empty caption against the same face with eight W's,
        // so any drawn caption pixel makes the images differ.
        bar->SetCaption("");
        const QImage plain = Painted(*bar)->ToImage();
        bar->SetCaption("WWWWWWWW");
        EXPECT_EQ(Painted(*bar)->ToImage() != plain, c.drawn);
    }
}
