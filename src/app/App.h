#pragma once
// The application object: version data, the menu bar, the application events
// and the application-wide menu commands.
#include "platform/runtime/Application.h"
#include "platform/values/DateTime.h"

class App : public Application {
public:
    // Does nothing: the early start-up sets the version data and the menu bar.
    App();

    // When True, closing everything does not save the preferences.
    bool QuitWithoutSaving = false;

    // --- The application's events.
    // Runs the start-up sequence; a failed step ends the process.
    void Event_Open() override;
    // Saves the preferences; never refuses to quit.
    bool Event_CancelClose() override;
    // Closes everything.
    void Event_Close() override;
    // The end of the crash road: the crash is reported and the process ends with 1.
    bool Event_UnhandledException(RuntimeException& error) override;
    // A saved game handed to the program: held back during start-up, opened afterwards.
    void Event_OpenDocument(const FolderItemPtr& item) override;
    // Enables the application's own menu items and the Window and Help menus.
    void Event_EnableMenuItems() override;

    // Opens every saved game held back during start-up, in arrival order.
    virtual void EventLoadedPrefs();
    // Closes every window from the last to the first and saves the preferences.
    virtual void PerformAlmostQuit();
    // A start-up step failed: shows the message (when there is one) and ends
    // the process at once with exit code 0.
    [[noreturn]] void AppInitFailed(const QString& message);

    // Opens the game window, or takes the open one, on a new game: the title scene with its music.
    virtual void NewGameWindow();

    // Whether this object handles the named application event.
    bool IsEventImplemented(const QString& eventName) const;

    // The application-wide menu commands, registered by item name at start-up.
    virtual bool _EditPreferences_Action();
    virtual bool _WindowBringAlltoFront_Action();
    virtual bool _HelpCheckForUpdates_Action();
    virtual bool _HelpAbout_Action();
    virtual bool _HelpHelp_Action();
    virtual bool _MusicAbyss_Action();
    virtual bool _MusicAction_Action();
    virtual bool _MusicCityscape_Action();
    virtual bool _MusicCredits_Action();
    virtual bool _MusicStop_Action();
    virtual bool _MusicDunes_Action();
    virtual bool _MusicSpooky_Action();
    virtual bool _MusicMomar_Action();
    virtual bool _FileOpen_Action();
    virtual bool _FileNewGame_Action();
    virtual bool _HelpReleaseNotes_Action();
    virtual bool _HelpReportaBug_Action();
};

// The registered application object, or none before registration. A registered
// object of another class raises IllegalCastException.
class App* App();

// The moment the program was built: 2021-08-06 23:20:41 UTC, a new object each call.
DateTime BuildDateTime(Application* application);
