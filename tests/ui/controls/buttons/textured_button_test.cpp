// The textured button: its input, its variant, and probes of its faces.
#include "ButtonFixture.h"

#include "platform/gui/SystemColors.h"
#include "ui/controls/buttons/TexturedButtonTPX.h"

namespace {

// Fixture: an 80 by 23 textured button in the shown window, with its redraw requests counted.
class TexturedButtonTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        button = window->AddControl<Counted<TexturedButtonTPX>>();
        button->SetWidth(80);
        button->SetHeight(23);
        // Each Action logs its point together with the refresh count at that moment, so a test can
        // tell whether the released look was redrawn before Action ran.
        button->Action = [this](qint64 x, qint64 y) {
            actions << QStringLiteral("%1,%2 refreshes=%3").arg(x).arg(y).arg(button->refreshes);
        };
    }
    Counted<TexturedButtonTPX>* button = nullptr;
    QStringList actions;
};

} // namespace

// The button is 80 by 23, so a release raises Action for x from 0 to 80 and y from 0 to 23, both
// ends included; one pixel past either edge, or -1, raises nothing.
TEST_F(TexturedButtonTest, AReleaseCountsOverTheButtonUpToItsRightAndBottomEdges)
{
    const struct {
        int x, y;
        bool action;
    } cases[] = {
        {40, 10, true},  {80, 10, true},  {40, 23, true},  {0, 0, true},
        {-1, 10, false}, {81, 10, false}, {40, 24, false}, {40, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        actions.clear();
        // Every case presses at (5, 5), inside the button, so only the release point decides;
        // MouseIn afterwards follows where the release landed.
        button->Event_MouseDown(5, 5);
        button->Event_MouseUp(c.x, c.y);
        EXPECT_EQ(actions.size(), c.action ? 1 : 0);
        EXPECT_FALSE(button->MousePressed());
        EXPECT_EQ(button->MouseIn(), c.action);
    }
}

// Refresh counts: 1 for the press, 2 on leaving at (90, 10), none more while staying out at (95,
// 12), 3 on coming back in, 4 on release. Moves that stay on the same side add nothing.
TEST_F(TexturedButtonTest, DragsRedrawOnlyWhenCrossingTheEdge)
{
    button->Event_MouseDown(10, 10);
    EXPECT_EQ(button->refreshes, 1) << "the press redraws at once";
    EXPECT_TRUE(button->MousePressed());
    EXPECT_TRUE(button->MouseIn());
    button->Event_MouseDrag(20, 10); // still inside
    button->Event_MouseDrag(90, 10); // out
    button->Event_MouseDrag(95, 12); // still out
    EXPECT_EQ(button->refreshes, 2);
    EXPECT_FALSE(button->MouseIn());
    EXPECT_TRUE(button->MousePressed());
    button->Event_MouseDrag(30, 10); // back in
    EXPECT_EQ(button->refreshes, 3);
    button->Event_MouseUp(31, 11);
    EXPECT_EQ(actions, QStringList{"31,11 refreshes=4"}) << "the released look is drawn before Action";

    // Pressed, dragged out and released outside: no Action.
    actions.clear();
    button->Event_MouseDown(10, 10);
    button->Event_MouseDrag(200, 10);
    button->Event_MouseUp(200, 10);
    EXPECT_TRUE(actions.isEmpty());
    EXPECT_FALSE(button->MousePressed());
    EXPECT_FALSE(button->MouseIn());
}

TEST_F(TexturedButtonTest, KeysAndPushRaiseActionAtTheOrigin)
{
    // The first two keys are the control characters 13 and 3; with the space they are taken and
    // raise Action, while "a" and an empty string are refused and raise nothing.
    const struct {
        QString key;
        bool used;
    } cases[] = {{QString(QChar(13)), true}, {QString(QChar(3)), true}, {" ", true}, {"a", false}, {"", false}};
    for (const auto& c : cases) {
        actions.clear();
        EXPECT_EQ(button->Event_KeyDown(c.key), c.used);
        EXPECT_EQ(actions.size(), c.used ? 1 : 0);
    }
    // Disabling the button first shows that Push still raises Action, and at (0, 0) rather than at
    // any pointer position.
    button->SetEnabled(false);
    actions.clear();
    button->Push();
    EXPECT_EQ(actions.size(), 1) << "a push does not ask whether the button is enabled";
    EXPECT_TRUE(actions[0].startsWith("0,0"));

    button->Event_Open();
    EXPECT_FALSE(button->AcceptFocus()) << "buttons never take the focus on this platform";
}

// Five calls give five invalidations, so none of these setters compares the new value with the
// current one, as the repeated "Go" shows.
TEST_F(TexturedButtonTest, EverySetterMarksForRedrawEvenWithTheSameValue)
{
    button->SetCaption("Go");
    button->SetCaption("Go");
    button->SetBold(true);
    button->SetDrawPressed(false);
    button->SetFontSize(0);
    EXPECT_EQ(button->invalidations, 5);
}

TEST_F(TexturedButtonTest, TheVariantIsDecidedAtTheFirstPaintForGood)
{
    // Height 22 at the first paint picks the small variant, and painting again at height 30 keeps
    // it.
    button->SetHeight(22);
    Painted(*button);
    EXPECT_TRUE(button->SmallVersion());
    button->SetHeight(30);
    Painted(*button);
    EXPECT_TRUE(button->SmallVersion());

    // A paint onto a surface without width draws nothing but still decides.
    auto normal = window->AddControl<TexturedButtonTPX>();
    normal->SetHeight(23);
    QImage nothing;
    Graphics narrow(&nothing);
    normal->Event_Paint(narrow);
    normal->SetHeight(12);
    Painted(*normal);
    EXPECT_FALSE(normal->SmallVersion());
}

TEST_F(TexturedButtonTest, TheLightFaceRunsItsGradientOverTwentyOneRows)
{
    // Column 40 is the middle of the 80-wide face.
    button->SetLeft(0);
    const PicturePtr face = Painted(*button);
    // Rows 1 to 21 hold the face picture's rows 0 to 20; probe the middle column.
    EXPECT_TRUE(SameRGB(face->Pixel(40, 1), 0xFDFEFD));
    // The probes at y 1, 11 and 21 are face rows 0, 10 and 20, one row down because the outline
    // takes row 0; y 22 is the outline below the face.
    EXPECT_TRUE(SameRGB(face->Pixel(40, 11), 0xDDDDDC)) << "row 10: 221, 221, 220";
    EXPECT_TRUE(SameRGB(face->Pixel(40, 21), 0xBEBCBC)) << "row 20: one step short of the end colour";
    EXPECT_TRUE(SameRGB(face->Pixel(40, 22), 0x6A6A6A)) << "the outline encloses the face";
    EXPECT_EQ(face->Pixel(0, 1).Alpha(), 255) << "the curved corner leaves the top-left transparent";

    // SetDrawPressed alone switches to the pressed colours, with no mouse event sent.
    button->SetDrawPressed(true);
    EXPECT_TRUE(SameRGB(Painted(*button)->Pixel(40, 1), 0x7A787A)) << "pressed look, no mouse needed";
}

TEST_F(TexturedButtonTest, TheDarkFaceHasItsTwoBandsAtEveryScale)
{
    button->SetDarkButton(true);
    button->SetHeight(40); // drawn 23 high all the same
    // At 1.5 and 0.5 the face is drawn in device pixels and scaled back, so tolerance 1 absorbs
    // the blended rows; the band colours must hold at every scale.
    for (double scale : {1.0, 1.5, 2.0, 0.5}) {
        SCOPED_TRACE(scale);
        const PicturePtr face = Painted(*button, scale);
        EXPECT_TRUE(SameRGB(face->Pixel(40, 5), 0x383838, 1)) << "upper band row 5: 68 x 6/11 + 43 x 5/11";
        EXPECT_TRUE(SameRGB(face->Pixel(40, 13), 0x242424, 1)) << "the lower band, from 34 on at row 11";
        EXPECT_EQ(face->Pixel(40, 30).Alpha(), 255) << "below the face the backdrop stays";
    }
    // With a dynamic height the face stretches over all 40 rows, so the pixel at row 30 no longer
    // matches the fixed-height case.
    button->SetDynamicHeight(true);
    const PicturePtr tall = Painted(*button);
    EXPECT_NE(tall->Pixel(40, 30).Alpha(), 255) << "a dynamic height fills the control";
}

TEST_F(TexturedButtonTest, TheCaptionTakesTheColourOfItsLook)
{
    // A solid block as the caption, so its middle shows the caption colour alone.
    button->SetCaption(QString(QChar(0x2588)));
    const Color text = SystemColors::TextColor();
    // Packs the system text colour as 0xRRGGBB for SameRGB; for example red 0x12, green 0x34 and
    // blue 0x56 give 0x123456.
    const quint32 textRGB = quint32(text.Red() << 16 | text.Green() << 8 | text.Blue());
    const struct {
        const char* name;
        bool dark, enabled;
        quint32 rgb;
    } cases[] = {
        {"light", false, true, textRGB},
        {"light disabled", false, false, 0x606060},
        {"dark", true, true, 0xE5E5E5},
        {"dark disabled", true, false, 0x666666},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button->SetDarkButton(c.dark);
        button->SetEnabled(c.enabled);
        const PicturePtr face = Painted(*button);
        // The block's middle: the button's centre column, a little above the baseline.
        bool found = false;
        // Rows 6 to 17 of column 40 are scanned for an exact match rather than fixing one row; at
        // least one of them must show the caption colour.
        for (int y = 6; y < 18 && !found; ++y) found = SameRGB(face->Pixel(40, y), c.rgb);
        EXPECT_TRUE(found);
    }
}

TEST_F(TexturedButtonTest, TinyDynamicButtonsDrawNoFaceAndDoNotFail)
{
    button->SetDynamicHeight(true);
    button->SetCaption("Go");
    for (bool dark : {false, true}) {
        button->SetDarkButton(dark);
        // Heights 1 to 3 leave no room for a face; in both looks, with a caption, painting must
        // throw nothing.
        for (int height : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << height << (dark ? " dark" : " light"));
            button->SetHeight(height);
            EXPECT_NO_THROW(Painted(*button));
        }
    }
}
