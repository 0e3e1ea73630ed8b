// The standard Close, Minimize, Zoom and toolbar commands and their enabling.
#include "toolbar_stand_in.h"
#include "windows_fixture.h"

namespace {

class ToolbarWindow : public WindowTPX {
public:
    void CreateControls() override { toolbar = AddControl<ToolbarStandIn>(); }
    ToolbarStandIn* toolbar = nullptr;
};

void ResetItems()
{
    // Starting each case with these four items disabled makes whatever Event_EnableMenuItems
    // enables visible.
    for (const MenuItemPtr& item : {WindowMinimize(), WindowZoom(), FileClose(), ViewHideShowToolbar()})
        item->SetEnabled(false);
}

using WindowCommands = WindowsTest;

} // namespace

TEST_F(WindowCommands, TheButtonsDecideWhatIsEnabledAndZoomIsCaptioned)
{
    const struct {
        bool minimize, maximize, close;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, true}, {false, false, false}};
    for (const auto& c : cases) {
        auto window = Window::New<WindowTPX>();
        window->SetHasMinimizeButton(c.minimize);
        window->SetHasMaximizeButton(c.maximize);
        window->SetHasCloseButton(c.close);
        ResetItems();
        window->Event_EnableMenuItems();
        EXPECT_EQ(WindowMinimize()->Enabled(), c.minimize);
        EXPECT_EQ(WindowZoom()->Enabled(), c.maximize);
        EXPECT_EQ(FileClose()->Enabled(), c.close);
        EXPECT_EQ(WindowZoom()->Text(), "Maximize") << "captioned with or without the button";
        // A plain WindowTPX has no toolbar, so the show/hide item stays disabled.
        EXPECT_FALSE(ViewHideShowToolbar()->Enabled()) << "no toolbar";
        // An item enabled elsewhere stays enabled.
        FileClose()->Enable();
        window->Event_EnableMenuItems();
        EXPECT_TRUE(FileClose()->Enabled());
    }
}

TEST_F(WindowCommands, ZoomMaximizesAndRestoresAndReadsAccordingly)
{
    auto window = OpenDocument("Zoom");
    // Each action returns true to report the command handled; zoom toggles maximized and restored,
    // and the caption follows on the next enabling pass.
    EXPECT_TRUE(window->_WindowZoom_Action());
    EXPECT_TRUE(window->IsMaximizedTPX());
    window->Event_EnableMenuItems();
    EXPECT_EQ(WindowZoom()->Text(), "Restore");
    EXPECT_TRUE(window->_WindowZoom_Action());
    EXPECT_FALSE(window->IsMaximizedTPX());
    window->Event_EnableMenuItems();
    EXPECT_EQ(WindowZoom()->Text(), "Maximize");

    EXPECT_TRUE(window->_WindowMinimize_Action());
    EXPECT_TRUE(window->IsMinimizedTPX());
    // After FileClose the window reads as closed.
    EXPECT_TRUE(window->_FileClose_Action());
    EXPECT_TRUE(window->ClosedForSureTPX());
}

TEST_F(WindowCommands, TheFirstPassTakesTheToolbarViewItemsOutForGood)
{
    auto window = Window::New<WindowTPX>();
    // The first enabling pass removes two View-menu items, Customize Toolbar and Toolbar View, and
    // ToolbarViewIcons reads null too; a second pass removes nothing more.
    const int before = ViewMenu()->Count();
    window->Event_EnableMenuItems();
    EXPECT_EQ(ViewCustomizeToolbar(), nullptr);
    EXPECT_EQ(ViewToolbarView(), nullptr);
    EXPECT_EQ(ToolbarViewIcons(), nullptr);
    EXPECT_EQ(ViewMenu()->Count(), before - 2);
    window->Event_EnableMenuItems();
    EXPECT_EQ(ViewMenu()->Count(), before - 2);
    // The show/hide toolbar item is kept.
    EXPECT_NE(ViewHideShowToolbar(), nullptr);
}

TEST_F(WindowCommands, TheToolbarCommandsActOnTheWindowsToolbarOnly)
{
    auto window = Window::New<ToolbarWindow>();
    ToolbarStandIn& toolbar = *window->toolbar;
    window->Event_EnableMenuItems();
    EXPECT_EQ(ViewHideShowToolbar()->Text(), "Hide Toolbar");
    EXPECT_TRUE(ViewHideShowToolbar()->Enabled());
    // ChooseMenuItem finds the window's handler by the item's name and returns true once it is
    // handled.
    EXPECT_TRUE(App()->ChooseMenuItem(ViewHideShowToolbar())) << "bound by item name";
    EXPECT_FALSE(toolbar.shown);
    window->Event_EnableMenuItems();
    EXPECT_EQ(ViewHideShowToolbar()->Text(), "Show Toolbar");

    // The view-mode actions set 2, 3 and 1 in turn; Small sets size 2 while the size reads 0 and 1
    // once it reads 2; Customize then opens the sheet.
    EXPECT_TRUE(window->_ToolbarViewIcons_Action());
    EXPECT_TRUE(window->_ToolbarViewText_Action());
    EXPECT_TRUE(window->_ToolbarViewIconsText_Action());
    EXPECT_TRUE(window->_ToolbarViewSmall_Action());
    toolbar.size = 2;
    EXPECT_TRUE(window->_ToolbarViewSmall_Action());
    EXPECT_TRUE(window->_ViewCustomizeToolbar_Action());
    EXPECT_EQ(toolbar.log,
              (QStringList{"ViewMode=2", "ViewMode=3", "ViewMode=1", "ViewSize=2", "ViewSize=1", "Customize"}));

    // Without a toolbar every command does nothing and still answers True.
    auto plain = Window::New<WindowTPX>();
    // Member-function pointers run each action on the window that has no toolbar.
    for (auto action : {&WindowTPX::_ViewHideShowToolbar_Action, &WindowTPX::_ViewCustomizeToolbar_Action,
                        &WindowTPX::_ToolbarViewIcons_Action, &WindowTPX::_ToolbarViewSmall_Action})
        EXPECT_TRUE(((*plain).*action)());
}

namespace {
class ZoomRefusingWindow : public WindowTPX {
public:
    // Counts calls and returns true without zooming.
    bool _WindowZoom_Action() override
    {
        ++zooms;
        return true;
    }
    int zooms = 0;
};
} // namespace

TEST_F(WindowCommands, AConcreteWindowsOverrideIsTheHandlerCalled)
{
    auto window = OpenDocument<ZoomRefusingWindow>("Own");
    // Choosing Zoom calls the subclass override once, and the window stays unmaximized.
    EXPECT_TRUE(App()->ChooseMenuItem(WindowZoom()));
    EXPECT_EQ(window->zooms, 1);
    EXPECT_FALSE(window->IsMaximized());
    // All nine handlers are still registered on the subclass.
    for (const char* name : {"WindowMinimize", "WindowZoom", "FileClose", "ViewHideShowToolbar", "ViewCustomizeToolbar",
                             "ToolbarViewIcons", "ToolbarViewText", "ToolbarViewIconsText", "ToolbarViewSmall"})
        EXPECT_TRUE(window->HasMenuHandler(name)) << name;
}
