/*
 * Checks the shared main menu bar against a table of its 64 entries in order, with caption,
 * shortcut, automatic enabling, kind and index for each. Paths walks the built bar depth first and
 * turns each item into a slash-joined path of names, and that list must equal the table's paths
 * one for one. Each name is then looked up with _Lookup and its properties compared. The fixture
 * resets the shared bar before and after every test, so no test sees another's edits. Further
 * tests check that calls share one bar of six menus, and how lookup treats nested and unknown
 * names.
 */
#include "app/MenuBarMain.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// One row of the table; a row that gives only four fields, such as FileMenu's, keeps kind Plain
// and index 0.
struct Expected {
    const char* path; // "Menu/Entry" or "Menu/Submenu/Entry"
    const char* caption;
    const char* shortcut; // nullptr: none set (empty text)
    bool autoEnable;
    MenuItem::Kind kind = MenuItem::Kind::Plain;
    // Only three Help dividers set index 1; every other row keeps 0.
    qint64 index = 0;
};

using K = MenuItem::Kind;

// The whole bar, in order: every menu title is followed by its entries.
const Expected kBar[] = {
    {"FileMenu", "&File", "", true},
    {"FileMenu/FileNewGame", "New Game", "Ctrl+N", false},
    {"FileMenu/FileOpen", "Open Game...", "Ctrl+O", false},
    {"FileMenu/FileDivider1", "-", nullptr, false},
    {"FileMenu/FileClose", "&Close", "Ctrl+W", false},
    {"FileMenu/FileSave", "Save Game...", "Ctrl+S", false},
    {"FileMenu/FileSaveGameAs", "Save Game As...", "Ctrl+Shift+S", false},
    {"FileMenu/FileDivider3", "-", nullptr, false},
    {"FileMenu/FileQuit", "Quit", "Ctrl+Q", true, K::Quit},
    {"EditMenu", "&Edit", "", true},
    {"EditMenu/EditUndo", "&Undo", "Ctrl+Z", true},
    {"EditMenu/EditDivider1", "-", nullptr, false},
    {"EditMenu/EditCut", "Cu&t", "Ctrl+X", true},
    {"EditMenu/EditCopy", "&Copy", "Ctrl+C", true},
    {"EditMenu/EditPaste", "&Paste", "Ctrl+V", true},
    {"EditMenu/EditClear", "&Delete", "", true},
    {"EditMenu/EditSelectAll", "Select &All", "Ctrl+A", true},
    {"EditMenu/UntitledSeparator", "-", nullptr, true},
    {"EditMenu/EditFindSubMenu", "Find", nullptr, false},
    {"EditMenu/EditFindSubMenu/EditFind", "Find", "Ctrl+F", false},
    {"EditMenu/EditFindSubMenu/FindNext", "Next", "Ctrl+G", false},
    {"EditMenu/EditFindSubMenu/FindPrevious", "Previous", "Ctrl+Shift+G", false},
    {"EditMenu/EditSpeech", "Speech", nullptr, false},
    {"EditMenu/EditSpeech/SpeechStartSpeaking", "Start Speaking", "", false},
    {"EditMenu/EditSpeech/SpeechStopSpeaking", "Stop Speaking", "", false},
    {"EditMenu/EditDivider2", "-", nullptr, false},
    {"EditMenu/EditPreferences", "Preferences\u2026", "Ctrl+,", false, K::Prefs},
    {"ViewMenu", "&View", "", true},
    {"ViewMenu/ViewFullScreen", "Full Screen", "Ctrl+F", false},
    {"ViewMenu/UntitledSeparator2", "-", nullptr, true},
    {"ViewMenu/ViewHideShowToolbar", "Show Toolbar", "Ctrl+|", false},
    {"ViewMenu/ViewToolbarView", "Toolbar View", nullptr, true},
    {"ViewMenu/ViewToolbarView/ToolbarViewIcons", "Icons", "", false},
    {"ViewMenu/ViewToolbarView/ToolbarViewIconsText", "Icons && Text", "", false},
    {"ViewMenu/ViewToolbarView/ToolbarViewText", "Text", "", false},
    {"ViewMenu/ViewToolbarView/UntitledSeparator30", "-", nullptr, true},
    {"ViewMenu/ViewToolbarView/ToolbarViewSmall", "Small", "", false},
    {"ViewMenu/ViewCustomizeToolbar", "Customize Toolbar...", "", false},
    {"MusicMenu", "Music", "", true},
    {"MusicMenu/MusicAbyss", "Abyss", "", false},
    {"MusicMenu/MusicAction", "Action", "", false},
    {"MusicMenu/MusicCityscape", "Cityscape", "", false},
    {"MusicMenu/MusicCredits", "Credits", "", false},
    {"MusicMenu/MusicDunes", "Dunes", "", false},
    {"MusicMenu/MusicMomar", "Momar", "", false},
    {"MusicMenu/MusicSpooky", "Spooky", "", false},
    {"MusicMenu/MusicDivider1", "-", nullptr, false},
    {"MusicMenu/MusicStop", "&Stop", "", false},
    {"WindowMenu", "&Window", "", true},
    {"WindowMenu/WindowMinimize", "Mi&nimize", "Ctrl+M", false},
    {"WindowMenu/WindowZoom", "Zoom", "", false},
    {"WindowMenu/WindowDivider1", "-", nullptr, false},
    {"WindowMenu/WindowBringAlltoFront", "Bring All to Front", "", false},
    {"WindowMenu/WindowDivider4", "-", nullptr, false},
    {"HelpMenu", "&Help", "", true},
    {"HelpMenu/HelpHelp", "^0 Help", "Ctrl+?", false},
    {"HelpMenu/HelpReportaBug", "Contact Support...", "", false},
    {"HelpMenu/HelpDividerSection1", "-", nullptr, true, K::Plain, 1},
    {"HelpMenu/HelpReleaseNotes", "Version History", "", false},
    {"HelpMenu/HelpDividerSection2", "-", nullptr, false, K::Plain, 1},
    {"HelpMenu/HelpAbout", "About ^0", "", false, K::Apple},
    {"HelpMenu/HelpDividerSection3", "-", nullptr, true, K::Application, 1},
    {"HelpMenu/HelpCheckForUpdates", "Check for Updates", "", false, K::Apple},
    {"HelpMenu/HelpDividerSection4", "-", nullptr, false, K::Application},
};

// Every entry of the built bar as "path", depth first, in menu order.
QStringList Paths(const MenuItemPtr& parent, const QString& prefix)
{
    QStringList paths;
    for (int i = 0; i < parent->Count(); ++i) {
        const MenuItemPtr item = parent->Item(i);
        // A top-level item keeps its bare name and deeper ones add the parent's path, for example
        // EditMenu, then EditMenu/EditFindSubMenu, then EditMenu/EditFindSubMenu/FindNext.
        const QString path = prefix.isEmpty() ? item->Name() : prefix + u'/' + item->Name();
        paths << path;
        // Recursing right after appending the item puts a title before its entries and keeps
        // siblings in menu order.
        paths << Paths(item, path);
    }
    return paths;
}

class MenuBarMainTest : public ::testing::Test {
protected:
    // MenuBarMain hands out one shared bar, so resetting on both sides keeps removals and
    // additions made in one test from reaching another.
    void SetUp() override { _ResetMenuBarMainForTesting(); }
    void TearDown() override { _ResetMenuBarMainForTesting(); }
};

} // namespace

TEST_F(MenuBarMainTest, HoldsEveryEntryInOrderWithItsProperties)
{
    const auto bar = MenuBarMain();
    QStringList expectedPaths;
    for (const Expected& e : kBar) expectedPaths << QString::fromUtf8(e.path);
    // This is an assertion because the checks below look items up by name and would mislead if the
    // structure differed.
    ASSERT_EQ(Paths(bar, QString()), expectedPaths);
    EXPECT_EQ(expectedPaths.size(), 64);

    for (const Expected& e : kBar) {
        SCOPED_TRACE(e.path);
        // Takes the last segment, so EditMenu/EditFindSubMenu/FindNext gives FindNext; the lookup
        // is by name across the whole bar, so the test relies on each name appearing once in it.
        const QString name = QString::fromUtf8(e.path).section(u'/', -1);
        const MenuItemPtr item = bar->_Lookup(name);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Name(), name); // exact spelling, letter case included
        EXPECT_EQ(item->Text(), QString::fromUtf8(e.caption));
        // A null QString and an empty one compare equal, so a null shortcut and an empty one in
        // the table pass alike here.
        EXPECT_EQ(item->CommandKey(), e.shortcut ? QString::fromUtf8(e.shortcut) : QString());
        EXPECT_EQ(item->AutoEnable(), e.autoEnable);
        EXPECT_EQ(item->ItemKind(), e.kind);
        EXPECT_EQ(item->Index(), e.index);
        EXPECT_TRUE(item->Visible());
    }
}

TEST_F(MenuBarMainTest, IsBuiltOnceAndSharedByEveryCall)
{
    const auto first = MenuBarMain();
    const auto second = MenuBarMain();
    // The same pointer both times shows the bar is built once and then shared.
    EXPECT_EQ(first, second);
    // Six top-level menus: File, Edit, View, Music, Window and Help.
    EXPECT_EQ(first->Count(), 6);
}

TEST_F(MenuBarMainTest, LookupFindsNestedEntriesAndAnswersNoneForUnknownNames)
{
    const auto bar = MenuBarMain();
    ASSERT_TRUE(bar->_Lookup("FindNext"));
    // Parent answers a raw pointer, so it is compared with the shared pointer's get().
    EXPECT_EQ(bar->_Lookup("FindNext")->Parent(), bar->_Lookup("EditFindSubMenu").get());
    EXPECT_EQ(bar->_Lookup("NoSuchItem"), nullptr);
    // The submenu title and its first entry share a caption but are two items.
    EXPECT_NE(bar->_Lookup("EditFindSubMenu"), bar->_Lookup("EditFind"));
    // Child looks only at direct children; EditFind sits inside EditFindSubMenu, which _Lookup
    // reaches and Child does not.
    EXPECT_EQ(bar->Child("EditMenu")->Child("EditFind"), nullptr); // not a direct child
}
