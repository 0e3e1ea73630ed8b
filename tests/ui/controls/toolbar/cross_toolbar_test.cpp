// The toolbar front: clicks, drop-down menus, the exclusive pressed state, the
// lookups' log lines, the view settings this platform lacks, and its events.
#include "ToolbarFixture.h"

#include "MenuPopUpRecorder.h"
#include "ui/windows/WindowTPX.h"

#include <QAction>
#include <QToolBar>

namespace {

// Builds an item with the given identifier, style and caption, and no value or pictures.
CrossToolbarItemTPXPtr Item(const QString& identifier, int style, const QString& caption = QString())
{
    return std::make_shared<CrossToolbarItemTPX>(identifier, caption, QVariant(), nullptr, style, true, false);
}

} // namespace

// Button 2 is "btnSoftwareUpdate", after the leading space and General. Triggering its native
// action reaches `Action` with the matching item.
TEST_F(ToolbarTest, AClickOnANativeButtonReachesTheWindowWithItsItem)
{
    window->BuildPreferencesToolbar();
    QStringList clicked;
    window->xToolbar->Action = [&](const CrossToolbarItemTPXPtr& item) { clicked << item->Identifier; };
    window->Button(2)->_Action()->trigger();
    EXPECT_EQ(clicked, QStringList{"btnSoftwareUpdate"});
}

// "same" and "SAME" are expected to name the same button, and `Action` reports the last of them. A
// dismissed menu and an unknown name raise nothing, and the unknown name shows no menu, so only
// two menus are shown.
TEST_F(ToolbarTest, ClicksRaiseActionWithTheLastMatchAndDropDownsShowTheirMenu)
{
    const auto first = Item("same", ToolbarButton::PushButton, "first");
    const auto second = Item("SAME", ToolbarButton::PushButton, "second");
    const auto menuButton = Item("menu", ToolbarButton::DropDown);
    window->xToolbar->CreateToolbar(window->xWinToolbar, "t", false, false, 1, 1, true, {first, second, menuButton});

    QStringList events;
    window->xToolbar->Action = [&](const CrossToolbarItemTPXPtr& item) { events << "Action " + item->Caption; };
    window->xToolbar->CreateMenuForItem = [&](const CrossToolbarItemTPXPtr& item, MenuItemPtr& menu) {
        for (const char* text : {"One", "Two"}) {
            auto row = MenuItem::Create();
            row->SetText(text);
            menu->AddMenu(row);
        }
    };
    window->xToolbar->DropDownMenuActionEvent = [&](const CrossToolbarItemTPXPtr& item, const MenuItemPtr& row) {
        events << "Chosen " + item->Identifier + " " + row->Text();
    };
    MenuPopUpRecorder popUp;

    window->xToolbar->ButtonPressed("same");
    popUp.Choice = "Two";
    window->xToolbar->ButtonPressed("menu");
    popUp.Choice.clear();
    window->xToolbar->ButtonPressed("menu");    // dismissed: no event at all
    window->xToolbar->ButtonPressed("nothing"); // no item: nothing to report
    EXPECT_EQ(events, (QStringList{"Action second", "Chosen menu Two"}));
    EXPECT_EQ(popUp.Shown, (QStringList{"One|Two", "One|Two"}));

    // Without a handler the empty menu it made is popped up.
    window->xToolbar->CreateMenuForItem = nullptr;
    window->xToolbar->ButtonPressed("menu");
    // The empty row list joins to "".
    EXPECT_EQ(popUp.Shown.last(), "");

    // A row of a menu the platform attached goes to the first item of the button's name.
    auto row = MenuItem::Create();
    row->SetText("Attached");
    // Button 1 belongs to the "SAME" item, yet the event is expected to report the first item with
    // that name, "same".
    window->xWinToolbar->Event_DropDownMenuAction(window->Button(1).get(), row);
    EXPECT_EQ(events.last(), "Chosen same Attached");
}

// Pushing one toggle releases the other toggle. The name is matched ignoring case, and the true or
// false argument makes no difference.
TEST_F(ToolbarTest, PushingIsExclusiveAndIgnoresTheValue)
{
    const auto a = Item("a", ToolbarButton::ToggleButton);
    const auto b = Item("b", ToolbarButton::ToggleButton);
    const auto plain = Item("plain", ToolbarButton::PushButton);
    window->xToolbar->CreateToolbar(window->xWinToolbar, "t", false, false, 1, 1, true, {a, b, plain});
    window->Button(2)->SetPressed(true);

    window->xToolbar->SetButtonPushed("a", true);
    window->xToolbar->SetButtonPushed("B", false); // False presses as well
    EXPECT_FALSE(window->Button(0)->Pressed());
    EXPECT_TRUE(window->Button(1)->Pressed());
    EXPECT_TRUE(window->Button(2)->Pressed()) << "buttons of other items are left alone";
    EXPECT_FALSE(a->Pressed) << "the items keep what they were made with";
    EXPECT_TRUE(log.Lines.isEmpty());

    // The native buttons were made push buttons, so none reads as pushed.
    EXPECT_FALSE(window->xToolbar->GetButtonPushed("b"));
    EXPECT_TRUE(log.Lines.isEmpty()) << "the scan stops at the first button that is not a toggle";
    // "plain" is a push-button item, and the test expects a failure line for it even though a
    // button carries that name.
    window->xToolbar->SetButtonPushed("plain", true);
    EXPECT_EQ(log.Lines, QStringList{"Failed to SetButtonPushed with name: plain"});
}

// Before `CreateToolbar` binds a back end, each call is expected to answer empty or false and log
// nothing.
TEST_F(ToolbarTest, LookupsLogANameNoButtonCarriesAndStaySilentWithoutBackEnd)
{
    CrossToolbarTPX& toolbar = *window->xToolbar;
    // No back end bound yet: empty answers, no lines.
    EXPECT_EQ(toolbar.GetButtonCaption("x"), "");
    EXPECT_FALSE(toolbar.GetButtonPushed("x"));
    EXPECT_FALSE(toolbar.ToolbarVisible());
    toolbar.SetButtonEnabled("x", true);
    toolbar.SetButtonCaption("x", "X");
    toolbar.SetButtonPushed("x", true);
    toolbar.SetToolbarVisible(true);
    toolbar.DropDownMenuAction(nullptr, nullptr);
    EXPECT_TRUE(log.Lines.isEmpty()) << log.Lines.join("\n").toStdString();

    window->xToolbar->CreateToolbar(window->xWinToolbar, "t", false, false, 1, 1, true,
                                    {Item("toggle", ToolbarButton::ToggleButton)});
    EXPECT_EQ(toolbar.GetButtonCaption("missing"), "");
    toolbar.SetButtonEnabled("missing", false);
    toolbar.SetButtonCaption("missing", "M");
    toolbar.SetButtonPushed("missing", true);
    // Four lines are expected in total, so `GetButtonPushed` on a missing name is silent.
    EXPECT_FALSE(toolbar.GetButtonPushed("missing"));
    EXPECT_EQ(log.Lines, (QStringList{
                             "Failed to GetButtonCaption with name: missing",
                             "Failed to SetButtonEnabled with name: missing",
                             "Failed to SetButtonCaption with name: missing",
                             "Failed to SetButtonPushed with name: missing",
                         }));
    log.Lines.clear();

    // Highlighting logs only when no button has an item.
    auto bare = std::make_shared<ToolbarButton>();
    bare->SetName("stranger");
    // The lonely toolbar has no items, so its one button, added directly, carries no item.
    auto lonely = Window::New<ToolbarWindow>();
    lonely->xToolbar->CreateToolbar(lonely->xWinToolbar, "t", false, false, 1, 1, true, {});
    lonely->xWinToolbar->AddButton(bare);
    lonely->xToolbar->SetButtonHighlighted("stranger", true);
    EXPECT_EQ(log.Lines, QStringList{"Failed to SetButtonHighlighted with name: stranger"});
}

// The empty name finds the leading flexible space, whose identifier is empty. "btngeneral" finds
// xItems[1] whatever the case.
TEST_F(ToolbarTest, GetToolbarItemCrossFindsTheFirstOfAName)
{
    window->BuildPreferencesToolbar();
    EXPECT_EQ(window->xToolbar->GetToolbarItemCross(""), window->xToolbar->xItems.front());
    EXPECT_EQ(window->xToolbar->GetToolbarItemCross("btngeneral"), window->xToolbar->xItems[1]);
    EXPECT_EQ(window->xToolbar->GetToolbarItemCross("none"), nullptr);
    EXPECT_EQ(window->xToolbar->GetToolbarItemMac("btnGeneral"), nullptr);
    EXPECT_TRUE(log.Lines.isEmpty());

    // A second call binds again and appends its items.
    window->xToolbar->CreateToolbar(window->xWinToolbar, "t", false, false, 1, 1, true, {Item("more", 0)});
    EXPECT_EQ(window->xToolbar->xItems.size(), 6u);
    EXPECT_EQ(window->xWinToolbar->Count(), 6);
}

// Each get or set of view mode or size logs one line, making four in all. `IsCustomizable` and
// `ShowCustomizationSheet` log nothing.
TEST_F(ToolbarTest, ViewSettingsAreNotSupportedAndSayEachTime)
{
    CrossToolbarTPX& toolbar = *window->xToolbar;
    EXPECT_EQ(toolbar.ViewMode(), 0);
    toolbar.SetViewMode(2);
    EXPECT_EQ(toolbar.ViewSize(), 0);
    toolbar.SetViewSize(2);
    EXPECT_FALSE(toolbar.IsCustomizable());
    toolbar.ShowCustomizationSheet();
    EXPECT_EQ(log.Lines, (QStringList{
                             "ViewMode is not supported on this platform.",
                             "ViewMode is not supported on this platform.",
                             "ViewSize is not supported on this platform.",
                             "ViewSize is not supported on this platform.",
                         }));
}

namespace {
// A `WindowTPX` variant without the fixture's size and locks, used to test the window base's own
// actions.
class ToolbarWindowTPX : public WindowTPX {
public:
    void CreateControls() override
    {
        xToolbar = AddControl<CrossToolbarTPX>();
        xWinToolbar = AddControl<NvToolbarTPX>();
        xWinToolbar->SetVisible(false);
    }
    CrossToolbarTPX* xToolbar = nullptr;
    NvToolbarTPX* xWinToolbar = nullptr;
};
} // namespace

TEST_F(ToolbarTest, TheWindowBaseActsOnTheFrontsBackEnd)
{
    auto base = Window::New<ToolbarWindowTPX>();
    ASSERT_EQ(base->GetToolbarTPX(), base->xToolbar);
    base->xToolbar->CreateToolbar(base->xWinToolbar, "t", false, false, 1, 1, true, {Item("a", 0)});
    // The toggle reaches the native toolbar, not only the control's flag.
    const QToolBar* native = base->xWinToolbar->NativeToolbar();
    ASSERT_NE(native, nullptr);
    ASSERT_FALSE(native->isHidden()) << "created visible";
    // Each call flips visibility, starting from the visible state: hidden, shown, hidden. Each
    // call returns true.
    for (const bool shown : {false, true, false}) {
        EXPECT_TRUE(base->_ViewHideShowToolbar_Action());
        EXPECT_EQ(base->xToolbar->ToolbarVisible(), shown);
        EXPECT_EQ(native->isHidden(), !shown);
    }
    // "Small" reads the size first and then assigns 2: two lines, nothing changes.
    EXPECT_TRUE(base->_ToolbarViewSmall_Action());
    EXPECT_EQ(log.Lines, (QStringList{"ViewSize is not supported on this platform.",
                                      "ViewSize is not supported on this platform."}));
}

// `Event_Open` raises `Open` and then `RequestToolbarDetails`. Closing the window raises the
// toolbar's `Close`.
TEST_F(ToolbarTest, OpenIsFollowedByTheRequestForDetailsAndCloseIsPassedOn)
{
    QStringList events;
    auto other = Window::New<ToolbarWindow>();
    other->xToolbar->Open = [&] { events << "Open"; };
    other->xToolbar->RequestToolbarDetails = [&] { events << "RequestToolbarDetails"; };
    other->xToolbar->Close = [&] { events << "Close"; };
    other->xToolbar->Event_Open();
    other->Close();
    EXPECT_EQ(events, (QStringList{"Open", "RequestToolbarDetails", "Close"}));
}
