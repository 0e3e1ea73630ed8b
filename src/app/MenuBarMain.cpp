/*
 * Builds the main menu bar from static entry tables. Each Build*Menu call hands a title and its
 * entries to BuildMenu, which adds the title item and then attaches each entry under that title,
 * or under a submenu entry found by name. MenuBarMain() creates the bar lazily and keeps one
 * shared instance in a file-level pointer until _ResetMenuBarMainForTesting clears it.
 */
#include "app/MenuBarMain.h"

#include <optional>

namespace {

using Kind = MenuItem::Kind;

// One entry of a menu. A shortcut of none means the builder leaves CommandKey
// alone (dividers and submenu titles).
struct Entry {
    // Also the key that submenu rows and the name-based accessors use to find this item.
    const char* name;
    Kind kind;
    const char* caption;
    // An empty string differs from none: SetCommandKey is still called, with an empty key, as for
    // EditClear.
    std::optional<const char*> shortcut;
    bool autoEnable;
    // Must name an entry that appears earlier under the same title, and nesting goes only one
    // level, since the lookup is title, then submenu.
    const char* submenu = nullptr; // the submenu that holds the entry, if any
    qint64 index = 0;              // set only on the dividers that carry one
};

// Lets a row write kNoneSet in the shortcut column, which leaves the optional empty.
constexpr std::nullopt_t kNoneSet = std::nullopt;

// Null before the first MenuBarMain() call and after a test reset.
std::shared_ptr<class MenuBarMain> gBar;

} // namespace

// The title item always gets AutoEnable on and an empty CommandKey, whatever its entries say.
static void BuildMenu(MenuBar& bar, const char* titleName, const char* caption, std::initializer_list<Entry> entries)
{
    auto title = MenuItem::Create();
    title->SetName(QString::fromUtf8(titleName));
    title->SetAutoEnable(true);
    title->SetText(QString::fromUtf8(caption));
    title->SetVisible(true);
    title->SetCommandKey(QString());
    bar.AddMenu(title);

    for (const Entry& e : entries) {
        auto item = MenuItem::Create(e.kind);
        item->SetName(QString::fromUtf8(e.name));
        item->SetAutoEnable(e.autoEnable);
        // Zero means no index, so SetIndex runs only for the Help dividers that carry 1.
        if (e.index != 0) item->SetIndex(e.index);
        item->SetText(QString::fromUtf8(e.caption));
        item->SetVisible(true);
        if (e.shortcut) item->SetCommandKey(QString::fromUtf8(*e.shortcut));
        // The parent is found anew by name, from the bar down.
        MenuItemPtr parent = bar.Child(QString::fromUtf8(titleName));
        // Relies on the submenu row coming first in the list; for example, EditFind finds
        // EditFindSubMenu because that row precedes it.
        if (e.submenu) parent = parent->Child(QString::fromUtf8(e.submenu));
        parent->AddMenu(item);
    }
}

// Each call adds its title with bar.AddMenu, in this order.
MenuBarMain::MenuBarMain()
{
    BuildFileMenu();
    BuildEditMenu();
    BuildViewMenu();
    BuildMusicMenu();
    BuildWindowMenu();
    BuildHelpMenu();
}

void MenuBarMain::BuildFileMenu()
{
    BuildMenu(*this, "FileMenu", "&File",
              {
                  {"FileNewGame", Kind::Plain, "New Game", "Ctrl+N", false},
                  {"FileOpen", Kind::Plain, "Open Game...", "Ctrl+O", false},
                  {"FileDivider1", Kind::Plain, "-", kNoneSet, false},
                  {"FileClose", Kind::Plain, "&Close", "Ctrl+W", false},
                  {"FileSave", Kind::Plain, "Save Game...", "Ctrl+S", false},
                  {"FileSaveGameAs", Kind::Plain, "Save Game As...", "Ctrl+Shift+S", false},
                  {"FileDivider3", Kind::Plain, "-", kNoneSet, false},
                  {"FileQuit", Kind::Quit, "Quit", "Ctrl+Q", true},
              });
}

void MenuBarMain::BuildEditMenu()
{
    // EditFindSubMenu and EditSpeech are plain entries with no shortcut, and they become submenu
    // titles once the rows naming them are attached beneath them.
    BuildMenu(*this, "EditMenu", "&Edit",
              {
                  {"EditUndo", Kind::Plain, "&Undo", "Ctrl+Z", true},
                  {"EditDivider1", Kind::Plain, "-", kNoneSet, false},
                  {"EditCut", Kind::Plain, "Cu&t", "Ctrl+X", true},
                  {"EditCopy", Kind::Plain, "&Copy", "Ctrl+C", true},
                  {"EditPaste", Kind::Plain, "&Paste", "Ctrl+V", true},
                  {"EditClear", Kind::Plain, "&Delete", "", true},
                  {"EditSelectAll", Kind::Plain, "Select &All", "Ctrl+A", true},
                  {"UntitledSeparator", Kind::Plain, "-", kNoneSet, true},
                  {"EditFindSubMenu", Kind::Plain, "Find", kNoneSet, false},
                  {"EditFind", Kind::Plain, "Find", "Ctrl+F", false, "EditFindSubMenu"},
                  {"FindNext", Kind::Plain, "Next", "Ctrl+G", false, "EditFindSubMenu"},
                  {"FindPrevious", Kind::Plain, "Previous", "Ctrl+Shift+G", false, "EditFindSubMenu"},
                  {"EditSpeech", Kind::Plain, "Speech", kNoneSet, false},
                  {"SpeechStartSpeaking", Kind::Plain, "Start Speaking", "", false, "EditSpeech"},
                  {"SpeechStopSpeaking", Kind::Plain, "Stop Speaking", "", false, "EditSpeech"},
                  {"EditDivider2", Kind::Plain, "-", kNoneSet, false},
                  {"EditPreferences", Kind::Prefs, "Preferences\u2026", "Ctrl+,", false},
              });
}

void MenuBarMain::BuildViewMenu()
{
    // UntitledSeparator30 sits inside the ViewToolbarView submenu, between the three style choices
    // and Small.
    BuildMenu(*this, "ViewMenu", "&View",
              {
                  {"ViewFullScreen", Kind::Plain, "Full Screen", "Ctrl+F", false},
                  {"UntitledSeparator2", Kind::Plain, "-", kNoneSet, true},
                  {"ViewHideShowToolbar", Kind::Plain, "Show Toolbar", "Ctrl+|", false},
                  {"ViewToolbarView", Kind::Plain, "Toolbar View", kNoneSet, true},
                  {"ToolbarViewIcons", Kind::Plain, "Icons", "", false, "ViewToolbarView"},
                  {"ToolbarViewIconsText", Kind::Plain, "Icons && Text", "", false, "ViewToolbarView"},
                  {"ToolbarViewText", Kind::Plain, "Text", "", false, "ViewToolbarView"},
                  {"UntitledSeparator30", Kind::Plain, "-", kNoneSet, true, "ViewToolbarView"},
                  {"ToolbarViewSmall", Kind::Plain, "Small", "", false, "ViewToolbarView"},
                  {"ViewCustomizeToolbar", Kind::Plain, "Customize Toolbar...", "", false},
              });
}

void MenuBarMain::BuildMusicMenu()
{
    // Item names match the names the menu handlers are registered under. For example, MusicAbyss
    // runs _MusicAbyss_Action, which loads Abyss.mp3.
    BuildMenu(*this, "MusicMenu", "Music",
              {
                  {"MusicAbyss", Kind::Plain, "Abyss", "", false},
                  {"MusicAction", Kind::Plain, "Action", "", false},
                  {"MusicCityscape", Kind::Plain, "Cityscape", "", false},
                  {"MusicCredits", Kind::Plain, "Credits", "", false},
                  {"MusicDunes", Kind::Plain, "Dunes", "", false},
                  {"MusicMomar", Kind::Plain, "Momar", "", false},
                  {"MusicSpooky", Kind::Plain, "Spooky", "", false},
                  {"MusicDivider1", Kind::Plain, "-", kNoneSet, false},
                  {"MusicStop", Kind::Plain, "&Stop", "", false},
              });
}

void MenuBarMain::BuildWindowMenu()
{
    BuildMenu(*this, "WindowMenu", "&Window",
              {
                  {"WindowMinimize", Kind::Plain, "Mi&nimize", "Ctrl+M", false},
                  {"WindowZoom", Kind::Plain, "Zoom", "", false},
                  {"WindowDivider1", Kind::Plain, "-", kNoneSet, false},
                  {"WindowBringAlltoFront", Kind::Plain, "Bring All to Front", "", false},
                  {"WindowDivider4", Kind::Plain, "-", kNoneSet, false},
              });
}

void MenuBarMain::BuildHelpMenu()
{
    // HelpAbout and HelpCheckForUpdates are created as kind Apple, which their accessors check, so
    // giving them another kind here makes those accessors raise IllegalCastException.
    // HelpDividerSection4 keeps index 0, so SetIndex is never called on it.
    BuildMenu(*this, "HelpMenu", "&Help",
              {
                  {"HelpHelp", Kind::Plain, "^0 Help", "Ctrl+?", false},
                  {"HelpReportaBug", Kind::Plain, "Contact Support...", "", false},
                  {"HelpDividerSection1", Kind::Plain, "-", kNoneSet, true, nullptr, 1},
                  {"HelpReleaseNotes", Kind::Plain, "Version History", "", false},
                  {"HelpDividerSection2", Kind::Plain, "-", kNoneSet, false, nullptr, 1},
                  {"HelpAbout", Kind::Apple, "About ^0", "", false},
                  {"HelpDividerSection3", Kind::Application, "-", kNoneSet, true, nullptr, 1},
                  {"HelpCheckForUpdates", Kind::Apple, "Check for Updates", "", false},
                  {"HelpDividerSection4", Kind::Application, "-", kNoneSet, false},
              });
}

// The elaborated class names are needed because this function shares the name MenuBarMain with the
// class.
std::shared_ptr<class MenuBarMain> MenuBarMain()
{
    if (!gBar) {
        // Kept only once fully built: a failed build leaves nothing behind.
        auto bar = std::make_shared<class MenuBarMain>();
        // Reached only when make_shared returned, so a throwing constructor leaves gBar null and
        // the next call tries again.
        gBar = bar;
    }
    return gBar;
}

// Drops only this file's reference; any other shared_ptr copies keep the old bar alive.
void _ResetMenuBarMainForTesting() { gBar.reset(); }
