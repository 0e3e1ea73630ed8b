// The back end's native buttons as the preferences toolbar makes them, and the
// pictures a highlight change gives them.
#include "ToolbarFixture.h"

#include <QAction>

// Checks how the preferences toolbar's items become the back end's native toolbar buttons, and how
// highlight changes swap their pictures. BuildPreferencesToolbar fills window->xToolbar's items
// and creates xWinToolbar's buttons. The tests read each native button through window->Button(i)
// and compare its name, caption, style, icon and state. CreateImageTPX is tested alone to pin down
// which pair, normal or selected, and which resolution half a highlight and a scale choose. The
// last test passes items straight to CreateToolbar to show how captions, tags, toggles and
// disabled items carry over, and that later setters change the native button but not the item.
TEST_F(ToolbarTest, ThePreferencesItemsBecomeNativeButtonsInTheirOrder)
{
    // The toolbar starts hidden, so the Visible check after the build shows that creating the
    // buttons is what shows it.
    ASSERT_FALSE(window->xWinToolbar->Visible());
    window->BuildPreferencesToolbar();

    // Flexible spaces at both ends surround the three pane buttons. The spaces have no name,
    // caption or icon.
    const struct {
        const char* name;
        const char* caption;
        int style;
        PicturePtr icon;
    } expected[] = {
        {"", "", ToolbarButton::FlexibleSpace, nullptr},
        {"btnGeneral", "General", ToolbarButton::PushButton, window->panes[0].normal->Pic},
        {"btnSoftwareUpdate", "Updates", ToolbarButton::PushButton, window->panes[1].normal->Pic},
        {"btnDebug", "Debug", ToolbarButton::PushButton, window->panes[2].normal->Pic},
        {"", "", ToolbarButton::FlexibleSpace, nullptr},
    };
    // Five buttons: two spaces plus General, Updates and Debug.
    ASSERT_EQ(window->xWinToolbar->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const ToolbarButtonPtr button = window->Button(i);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Name(), expected[i].name);
        EXPECT_EQ(button->Caption(), expected[i].caption);
        EXPECT_EQ(button->ButtonStyle(), expected[i].style);
        EXPECT_EQ(button->Icon(), expected[i].icon) << "the 1x picture, whatever the screen";
        EXPECT_TRUE(button->Enabled());
        EXPECT_FALSE(button->Pressed());
    }
    EXPECT_TRUE(window->xWinToolbar->Visible()) << "shown once its buttons exist";
    EXPECT_TRUE(window->xToolbar->ToolbarVisible());
    EXPECT_EQ(window->xToolbar->xItems.size(), 5u);
    // The native toolbar reports its buttons back to the cross toolbar through ButtonInterface.
    EXPECT_EQ(window->xWinToolbar->ButtonInterface, window->xToolbar);
    // Building must have written nothing to the fixture's log.
    EXPECT_TRUE(log.Lines.isEmpty()) << log.Lines.join("\n").toStdString();

    // A second window built with false leaves out Debug, so four buttons remain and Updates stays
    // at index 2, after the leading space.
    auto withoutDebug = Window::New<ToolbarWindow>();
    withoutDebug->BuildPreferencesToolbar(false);
    EXPECT_EQ(withoutDebug->xWinToolbar->Count(), 4);
    EXPECT_EQ(withoutDebug->Button(2)->Name(), "btnSoftwareUpdate");
}

TEST_F(ToolbarTest, HighlightingGivesOneButtonItsSelectedPicture)
{
    window->BuildPreferencesToolbar();
    // Highlighting goes through the cross toolbar, which sets each item's Highlighted flag and
    // refreshes the native icons.
    CrossToolbarTPX& toolbar = *window->xToolbar;

    // The upper-case name still finds btnGeneral, so the lookup ignores case.
    toolbar.SetButtonHighlighted("BTNGENERAL", false); // the value is not consulted
    EXPECT_EQ(window->Button(1)->Icon(), window->panes[0].selected->Pic);
    EXPECT_EQ(window->Button(2)->Icon(), window->panes[1].normal->Pic);
    EXPECT_EQ(window->Button(3)->Icon(), window->panes[2].normal->Pic);
    // The spaces have no pictures, so they stay without an icon.
    EXPECT_EQ(window->Button(0)->Icon(), nullptr);
    EXPECT_EQ(window->Button(4)->Icon(), nullptr);
    EXPECT_TRUE(toolbar.xItems[1]->Highlighted);
    EXPECT_FALSE(toolbar.xItems[2]->Highlighted);

    // Highlighting a second button clears the first, so only one item is highlighted at a time.
    toolbar.SetButtonHighlighted("btnSoftwareUpdate", true);
    EXPECT_EQ(window->Button(1)->Icon(), window->panes[0].normal->Pic);
    EXPECT_EQ(window->Button(2)->Icon(), window->panes[1].selected->Pic);

    // A name no item has: nothing is highlighted, every button is refreshed, nothing is logged.
    toolbar.SetButtonHighlighted("btnNothing", true);
    for (const auto& item : toolbar.xItems) EXPECT_FALSE(item->Highlighted);
    EXPECT_EQ(window->Button(2)->Icon(), window->panes[1].normal->Pic);

    // Above a scaling of 1 the buttons get the 2x halves.
    toolbar.Scaling = 2;
    toolbar.SetButtonHighlighted("btnDebug", true);
    EXPECT_EQ(window->Button(3)->Icon(), window->panes[2].selected->Pic2x);
    // Buttons that are not highlighted also switch to the 2x half of their normal pair.
    EXPECT_EQ(window->Button(1)->Icon(), window->panes[0].normal->Pic2x);
    EXPECT_TRUE(log.Lines.isEmpty()) << log.Lines.join("\n").toStdString();
}

TEST_F(ToolbarTest, TheImageForAHighlightChoosesHalfAndPair)
{
    // Two pairs built from different colours, so each half of each pair is a distinct picture.
    const PictureTPXPtr normal = ColouredPair(RGB(1, 0, 0), RGB(2, 0, 0));
    const PictureTPXPtr selected = ColouredPair(RGB(3, 0, 0), RGB(4, 0, 0));
    // plain has only a normal pair, both has a normal and a selected pair, and none has no picture
    // at all.
    CrossToolbarItemTPX plain("a", "A", QVariant(), normal, ToolbarButton::PushButton, true, false);
    CrossToolbarItemTPX both("b", "B", QVariant(), normal, selected, ToolbarButton::PushButton, true, false);
    CrossToolbarItemTPX none("c", "C", QVariant(), nullptr, ToolbarButton::PushButton, true, false);
    // All three are highlighted, so the selected pair is used wherever one exists.
    plain.Highlighted = both.Highlighted = none.Highlighted = true;

    // both at scale 0 or 1 gives the selected 1x half. At 1.5 or 2 it gives the selected 2x half,
    // because any scale above 1 takes 2x. plain falls back to its normal pair, and none gives no
    // picture.
    const struct {
        const CrossToolbarItemTPX* item;
        double scale;
        PicturePtr expected;
    } cases[] = {
        {&both, 0, selected->Pic},     {&both, 1.0, selected->Pic}, {&both, 1.5, selected->Pic2x},
        {&both, 2.0, selected->Pic2x}, {&plain, 1.0, normal->Pic},  {&plain, 2.0, normal->Pic2x},
        {&none, 2.0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item->Identifier.toStdString() << " at " << c.scale);
        EXPECT_EQ(window->xWinToolbar->CreateImageTPX(c.scale, *c.item), c.expected);
    }
    // Once no longer highlighted, both returns its normal pair even though it has a selected one.
    both.Highlighted = false;
    EXPECT_EQ(window->xWinToolbar->CreateImageTPX(1.0, both), normal->Pic);
}

TEST_F(ToolbarTest, ButtonsAreMadeAsThePlatformShowsThem)
{
    // The items cover ampersands in captions, a tag, a toggle that starts pressed, a disabled item
    // and the unknown style number 42.
    const std::vector<CrossToolbarItemTPXPtr> items = {
        std::make_shared<CrossToolbarItemTPX>("amp", "Save & Quit", QVariant(7), nullptr, ToolbarButton::PushButton,
                                              true, false),
        std::make_shared<CrossToolbarItemTPX>("amp2", "A&&B", QVariant(), nullptr, ToolbarButton::PushButton, true,
                                              false),
        std::make_shared<CrossToolbarItemTPX>("toggle", "T", QVariant(), nullptr, ToolbarButton::ToggleButton, true,
                                              true),
        std::make_shared<CrossToolbarItemTPX>("off", "Off", QVariant(), nullptr, ToolbarButton::PushButton, false,
                                              false),
        std::make_shared<CrossToolbarItemTPX>("odd", "", QVariant(), nullptr, 42, true, false),
    };
    // The buttons come straight from this item list, not from BuildPreferencesToolbar.
    window->xToolbar->CreateToolbar(window->xWinToolbar, "t", false, false, 1, 1, true, items);

    EXPECT_EQ(window->Button(0)->Caption(), "Save && Quit") << "shown as written, not as a mnemonic";
    EXPECT_EQ(window->Button(0)->Tag(), QVariant(7));
    // Every ampersand is doubled, so the two in "A&&B" become four.
    EXPECT_EQ(window->Button(1)->Caption(), "A&&&&B");
    // A toggle item becomes a push button, and its pressed state is dropped.
    EXPECT_EQ(window->Button(2)->ButtonStyle(), ToolbarButton::PushButton) << "no toggles on this platform";
    EXPECT_FALSE(window->Button(2)->Pressed());
    // A disabled item disables both the native button and its QAction.
    EXPECT_FALSE(window->Button(3)->Enabled());
    EXPECT_FALSE(window->Button(3)->_Action()->isEnabled());
    // An unknown style number reaches the native button unchanged.
    EXPECT_EQ(window->Button(4)->ButtonStyle(), 42);

    // Later changes reach the native button only; the caption goes as given.
    window->xToolbar->SetButtonEnabled("OFF", true);
    EXPECT_TRUE(window->Button(3)->Enabled());
    EXPECT_FALSE(items[3]->Enabled);
    // Reading back through "AMP" gives the single ampersand, with none of the doubling done at
    // creation.
    window->xToolbar->SetButtonCaption("amp", "Load & Go");
    EXPECT_EQ(window->xToolbar->GetButtonCaption("AMP"), "Load & Go");
    EXPECT_EQ(items[0]->Caption, "Save & Quit");
}
