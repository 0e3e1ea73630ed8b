// The application's part of every menu update.
#include "app/App.h"
#include "app/MenuAccessors.h"
#include "bugreporter/BugReporter.h"
#include "dialogs/LibraryWindows.h"
#include "ui/windows/WindowMenu.h"
#include "updates/UpdateClients.h"

namespace CoreWhiteLabel {

// The Help menu's part of the update. Items whose window is not part of this
// build stay off rather than promise something they cannot do.
void EnableMenus_AppHelp()
{
    if (MenuItemPtr updates = HelpCheckForUpdates()) updates->Enable();
    if (MenuItemPtr about = HelpAbout()) about->Enable();
    if (MenuItemPtr help = HelpHelp()) help->Enable();
    if (MenuItemPtr notes = HelpReleaseNotes()) notes->Enable();
    if (MenuItemPtr report = HelpReportaBug(); report) report->Enable();
}

} // namespace CoreWhiteLabel

void App::Event_EnableMenuItems()
{
    for (const MenuItemPtr& item :
         {FileOpen(), FileNewGame(), EditPreferences(), MusicAbyss(), MusicAction(), MusicCityscape(), MusicCredits(),
          MusicDunes(), MusicMomar(), MusicSpooky(), MusicStop()})
        if (item) item->Enable();
    CoreBasicUI::WindowMenuEnable();
    CoreWhiteLabel::EnableMenus_AppHelp();
}
