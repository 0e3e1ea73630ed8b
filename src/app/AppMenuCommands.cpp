// The application-wide menu commands. Each answers True once its action has run.
#include "app/App.h"
#include "app/CoreFileTypes.h"
#include "bugreporter/BugReporter.h"
#include "core/MakerWebSite.h"
#include "dialogs/LibraryWindows.h"
#include "game/window/CoreEngine.h"
#include "platform/runtime/Host.h"
#include "storage/FileDialogs.h"
#include "ui/windows/WindowTPX.h"
#include "updates/UpdateClients.h"

bool App::_EditPreferences_Action()
{
    CoreWhiteLabel::ShowPreferencesWindow();
    return true;
}

bool App::_WindowBringAlltoFront_Action()
{
    CoreBasicUI::ActivateApplication();
    return true;
}

bool App::_HelpCheckForUpdates_Action()
{
    CoreBasicUI::ShowCheckForUpdates(QString(), false);
    return true;
}

bool App::_HelpAbout_Action()
{
    CoreBasicUI::ShowAboutWindow();
    return true;
}

bool App::_HelpHelp_Action()
{
    // The manual is served over plain http by the maker's site.
    Host().ShowURL(
        CoreWhiteLabel::MakerWebURL(QStringLiteral("http"), QStringLiteral("/products/quillmereii/manual.php")));
    return true;
}

// A Music item's track is its caption with ".mp3".
#define QM_MUSIC_COMMAND(name)                               \
    bool App::_Music##name##_Action()                        \
    {                                                        \
        CoreEngine::LoadMusic(QStringLiteral(#name ".mp3")); \
        return true;                                         \
    }
QM_MUSIC_COMMAND(Abyss)
QM_MUSIC_COMMAND(Action)
QM_MUSIC_COMMAND(Cityscape)
QM_MUSIC_COMMAND(Credits)
QM_MUSIC_COMMAND(Dunes)
QM_MUSIC_COMMAND(Spooky)
QM_MUSIC_COMMAND(Momar)
#undef QM_MUSIC_COMMAND

bool App::_MusicStop_Action()
{
    CoreEngine::StopMusic();
    return true;
}

bool App::_FileOpen_Action()
{
    const FolderItemPtr file = FolderItemExtension::GetOpenFileTPX(QStringLiteral("Choose a Game Save"), QString(),
                                                                   nullptr, {CoreFileTypes::GameFile()});
    // The chosen file takes the road of a saved game handed over by the system.
    if (file) OpenDocument(file);
    return true;
}

bool App::_FileNewGame_Action()
{
    NewGameWindow();
    return true;
}

bool App::_HelpReleaseNotes_Action()
{
    CoreWhiteLabel::ShowReleaseNotes();
    return true;
}

bool App::_HelpReportaBug_Action()
{
    BugReporter::ShowInteractiveBugReporter();
    return true;
}
