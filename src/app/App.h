#pragma once
// The application object: version data, the menu bar, the application events
// and the application-wide menu commands.
#include "platform/Application.h"
#include "platform/DateTime.h"

class App : public Application {
public:
    // Does nothing: the early start-up sets the version data and the menu bar.
    App();

    // When True, closing everything does not save the preferences.
    bool QuitWithoutSaving = false;

    // The application has started.
    void Event_Open() override;

    // The application's part of every menu-enabling pass.
    void Event_EnableMenuItems() override;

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
