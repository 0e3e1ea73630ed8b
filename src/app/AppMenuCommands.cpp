// The application-wide menu commands. Each answers True once its action has run.
// A command whose window or engine is not part of this build answers False, so
// the framework treats the item as unhandled and the menu update leaves it off.
#include "app/App.h"
#include "core/MakerWebSite.h"
#include "platform/Host.h"
#include "ui/windows/WindowMenu.h"
#include "ui/windows/WindowTPX.h"

void App::Event_EnableMenuItems() { CoreBasicUI::WindowMenuEnable(); }

bool App::_WindowBringAlltoFront_Action()
{
    CoreBasicUI::ActivateApplication();
    return true;
}

bool App::_HelpHelp_Action()
{
    // The manual is served over plain http by the maker's site.
    Host().ShowURL(CoreWhiteLabel::MakerWebURL(QStringLiteral("http"), QStringLiteral("/products/quillmereii/manual.php")));
    return true;
}

bool App::_EditPreferences_Action() { return false; }
bool App::_HelpCheckForUpdates_Action() { return false; }
bool App::_HelpAbout_Action() { return false; }
bool App::_MusicAbyss_Action() { return false; }
bool App::_MusicAction_Action() { return false; }
bool App::_MusicCityscape_Action() { return false; }
bool App::_MusicCredits_Action() { return false; }
bool App::_MusicStop_Action() { return false; }
bool App::_MusicDunes_Action() { return false; }
bool App::_MusicSpooky_Action() { return false; }
bool App::_MusicMomar_Action() { return false; }
bool App::_FileOpen_Action() { return false; }
bool App::_FileNewGame_Action() { return false; }
bool App::_HelpReleaseNotes_Action() { return false; }
bool App::_HelpReportaBug_Action() { return false; }
