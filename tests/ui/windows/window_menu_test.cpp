// The Window menu's entries: which windows are listed, their texts and check
// marks, and choosing one.
#include "windows_fixture.h"

using WindowMenuEntries = WindowsTest;

// Exercises the Window menu through CoreBasicUI::WindowMenuCreate, which rebuilds the window
// entries after the fixed items, and WindowMenuEnable, which sets their texts, check marks and
// enabled state. Results are read through the fixture's WindowEntries, where "*" marks a checked
// entry and "~" a disabled one. A rebuild alone leaves the entries disabled with shortened titles,
// and only the enabling pass brings back full titles and checks. Choosing an entry goes through
// App()->ChooseMenuItem, and the fixture's recorded window-manager calls show whether the
// application was brought forward.
TEST_F(WindowMenuEntries, ListsTheVisibleDocumentWindowsFrontToBackAfterTheFixedItems)
{
    auto back = OpenDocument("Back");
    auto front = OpenDocument("Front");
    // Never shown, so not listed.
    auto hidden = Window::New<WindowTPX>();
    hidden->SetTitle("Hidden");
    auto floating = OpenDocument("Floating");
    // Floating and movable modal windows are shown yet not listed.
    floating->SetType(Window::TypeFloating);
    auto modal = OpenDocument("Modal");
    modal->SetType(Window::TypeMovableModal);
    // A plain Window, not a WindowTPX: it is shown but not listed.
    auto plain = Window::New<Window>();
    plain->SetTitle("Plain");
    plain->Show();
    auto unlisted = OpenDocument("Unlisted");
    unlisted->SetIncludeInWindowMenu(false);
    front->Show(); // to the front of the list

    CoreBasicUI::WindowMenuCreate();
    CoreBasicUI::WindowMenuCreate(); // a second rebuild replaces, never adds
    EXPECT_EQ(WindowEntries(), (QStringList{"~Front", "~Back"}));
    const MenuItemPtr menu = WindowMenu();
    // The five fixed items plus the two entries.
    ASSERT_EQ(menu->Count(), 7);
    const QStringList fixed = {"WindowMinimize", "WindowZoom", "WindowDivider1", "WindowBringAlltoFront",
                               "WindowDivider4"};
    for (int i = 0; i < fixed.size(); ++i) EXPECT_EQ(menu->Item(i)->Name(), fixed[i]);
    // Item 5 is the first entry, and its tag holds the window's handle, by which choosing the
    // entry finds the window.
    EXPECT_EQ(menu->Item(5)->Tag().toLongLong(), front->Handle());
    EXPECT_FALSE(menu->Item(5)->AutoEnable());
}

TEST_F(WindowMenuEntries, TheProductPrefixIsLeftOutUntilTheFirstEnablingPass)
{
    const struct {
        const char* title;
        const char* entry;
    } cases[] = {
        {"Quillmere II - Saved Game", "Saved Game"},
        {"QUILLMERE II - Saved Game", "Saved Game"},
        {"Quillmere II - ", ""},
        {"Quillmere II", "Quillmere II"},
        {"Notes", "Notes"},
    };
    // The rebuild drops the prefix and its " - " in any letter case, so a title of prefix and
    // separator alone leaves an empty text, while the bare prefix stays whole; the enabling pass
    // brings back the full title, checked.
    for (const auto& c : cases) {
        auto window = OpenDocument(c.title);
        CoreBasicUI::WindowMenuCreate();
        EXPECT_EQ(WindowEntries(), QStringList{QString("~") + c.entry}) << c.title;
        CoreBasicUI::WindowMenuEnable();
        EXPECT_EQ(WindowEntries(), QStringList{QString("*") + c.title}) << c.title;
        window->Window::Close();
    }
}

TEST_F(WindowMenuEntries, AnAmpersandInATitleIsShownAsWrittenNotAsAnAccessKey)
{
    auto window = OpenDocument("Quillmere II - Salt & Pepper");
    CoreBasicUI::WindowMenuCreate();
    // Doubled so the menu shows a literal ampersand, not an access key.
    EXPECT_EQ(WindowEntries(), QStringList{"~Salt && Pepper"});
    CoreBasicUI::WindowMenuEnable();
    EXPECT_EQ(WindowEntries(), QStringList{"*Quillmere II - Salt && Pepper"});
}

TEST_F(WindowMenuEntries, OnlyTheFrontmostListedWindowIsChecked)
{
    auto back = OpenDocument("Back");
    auto front = OpenDocument("Front");
    CoreBasicUI::WindowMenuCreate();
    CoreBasicUI::WindowMenuEnable();
    EXPECT_EQ(WindowEntries(), (QStringList{"*Front", "Back"}));

    front->Minimize();
    CoreBasicUI::WindowMenuEnable();
    EXPECT_EQ(WindowEntries(), (QStringList{"Front", "Back"})) << "a minimised front window";

    front->Restore();
    // Front is still the frontmost listed window, yet with a floating window in front nothing is
    // checked.
    auto floating = OpenDocument("Floating");
    floating->SetType(Window::TypeFloating);
    CoreBasicUI::WindowMenuEnable();
    EXPECT_EQ(WindowEntries(), (QStringList{"Front", "Back"})) << "the front window is not listed";

    floating->Window::Close();
    auto plain = Window::New<Window>();
    plain->Show();
    CoreBasicUI::WindowMenuEnable();
    EXPECT_EQ(WindowEntries(), (QStringList{"Front", "Back"})) << "the front window is no WindowTPX";
}

TEST_F(WindowMenuEntries, AnEntryWhoseWindowIsGoneKeepsItsStateAndBringAllToFrontIsEnabled)
{
    auto window = OpenDocument("Gone");
    CoreBasicUI::WindowMenuCreate();
    // Hidden after the rebuild; the pass keeps its entry, still disabled.
    window->Hide();
    WindowBringAlltoFront()->SetEnabled(false);
    EditPreferences()->SetEnabled(false);
    CoreBasicUI::WindowMenuEnable();
    EXPECT_EQ(WindowEntries(), QStringList{"~Gone"});
    EXPECT_TRUE(WindowBringAlltoFront()->Enabled());
    EXPECT_TRUE(EditPreferences()->Enabled());
}

TEST_F(WindowMenuEntries, ChoosingAnEntryShowsItsWindowThroughTheBase)
{
    auto window = OpenDocument("Chosen");
    CoreBasicUI::WindowMenuCreate();
    window->Hide();
    // The recorded window manager reports the application as not in front, so choosing must bring
    // it forward.
    calls.Frontmost = false;
    const MenuItemPtr entry = WindowMenu()->Item(5);
    EXPECT_TRUE(App()->ChooseMenuItem(entry));
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(calls.Calls.size(), 4) << "brought forward: the application was not in front";

    window->Window::Close();
    EXPECT_FALSE(entry->Event_Action()) << "no window has the handle any more";
}

TEST_F(WindowMenuEntries, TheApplicationsEnablingPassAndBringAllToFrontReachTheWindowMenu)
{
    auto window = OpenDocument("Saved Game");
    CoreBasicUI::WindowMenuCreate();
    App()->UpdateMenuItems();
    EXPECT_EQ(WindowEntries(), QStringList{"*Saved Game"});
    EXPECT_TRUE(WindowBringAlltoFront()->Enabled());
    EXPECT_TRUE(App()->ChooseMenuItem(WindowBringAlltoFront()));
    EXPECT_EQ(calls.Calls.size(), 4);
}
