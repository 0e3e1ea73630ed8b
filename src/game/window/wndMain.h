#pragma once
// The game window: it owns the game in progress (its public GameState fields),
// composes the scene, toolbar, health bar and speech strip into finished
// pictures that its canvases only copy, runs the narration and story timers,
// plays the music through its hidden player, and handles the keyboard and its
// own menu commands. There is at most one game window.
#include "game/scenes/GameState.h"
#include "game/window/GameTimerGate.h"
#include "game/window/ScenePictures.h"
#include "platform/files/FolderItem.h"
#include "platform/graphics/Picture.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/MenuItem.h"
#include "ui/graphics/PictureTPX.h"
#include "ui/windows/WindowTPX.h"

#include <memory>
#include <optional>
#include <utility>

class Graphics;
class MoviePlayer;
class Timer;
struct wndMainTimers;

class wndMain : public WindowTPX, public GameState {
public:
    // An inventory slot of the toolbar; its Index is the slot number.
    class cvsItem : public Canvas {
    public:
        cvsItem(Window* owner, qint64 index);
        qint64 Index() const { return mIndex; }
        void SetIndex(qint64 index) { mIndex = index; }

    private:
        qint64 mIndex = 0;
    };

    wndMain();
    ~wndMain() override;

    // Every window of the application that is a game window passes this test.
    static wndMain* From(const WindowPtr& window) { return dynamic_cast<wndMain*>(window.get()); }

    // --- Fields of the window that are not saved.
    QString CompassDir;     // "North", "East", "South", "West"; empty until a view with a direction
    FolderItemPtr thisFile; // the saved-game file last loaded or saved
    bool WasFullScreen = false;
    PictureTPXPtr CurrentPicture;
    // The view and drawing scale whose next views were last asked ahead.
    std::pair<qint64, qint64> AheadFor{0, 0};
    PictureTPXPtr CurrentToolbar;
    PictureTPXPtr CurrentHealth;
    PictureTPXPtr CurrentSpeech;
    PictureTPXPtr CurrentBackdrop;

    // --- Construction (the framework runs these before Open).
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();

    // --- Control accessors: the control of that name, found afresh each time.
    Canvas* cvsGameBackdrop() const;
    Canvas* cvsGame() const;
    Canvas* cvsHealth() const;
    Canvas* cvsToolbar() const;
    Canvas* cvsTurnLeft() const;
    Canvas* cvsTurnRight() const;
    cvsItem* cvsItemAt(qint64 index) const;
    Canvas* cvsScore() const;
    Timer* tmrAlienFightback() const;
    Timer* tmrDeath() const;
    Timer* tmrSpeech() const;
    Canvas* cvsSpeech() const;
    MoviePlayer* movMusic() const;

    // --- Control event handlers.
    void cvsGameBackdrop_Paint(Canvas* sender, Graphics& g);
    bool cvsGame_MouseDown(Canvas* sender, qint64 x, qint64 y);
    void cvsGame_Paint(Canvas* sender, Graphics& g);
    // Whether cvsGame_Paint is about to fill the scene canvas with opaque pixels.
    bool cvsGame_CoversItself() const;
    void cvsHealth_Paint(Canvas* sender, Graphics& g);
    void cvsToolbar_Paint(Canvas* sender, Graphics& g);
    bool cvsTurnLeft_MouseDown(Canvas* sender, qint64 x, qint64 y);
    bool cvsTurnRight_MouseDown(Canvas* sender, qint64 x, qint64 y);
    bool cvsItem_MouseDown(cvsItem* sender, qint64 x, qint64 y);
    void tmrAlienFightback_Action(Timer* sender);
    void tmrDeath_Action(Timer* sender);
    void tmrSpeech_Action(Timer* sender);
    void cvsSpeech_Paint(Canvas* sender, Graphics& g);

    // --- Menu item accessors: the item of that name in the window's menu bar.
// clang-format off
#define QM_WNDMAIN_MENU_ITEMS(X)                                                                              \
    X(HelpMenu, Plain) X(HelpDividerSection4, Application) X(HelpCheckForUpdates, Apple)                     \
    X(HelpAbout, Apple) X(HelpReleaseNotes, Plain) X(HelpReportaBug, Plain) X(HelpHelp, Plain)                \
    X(WindowMenu, Plain) X(WindowDivider4, Plain) X(WindowBringAlltoFront, Plain) X(WindowDivider1, Plain)     \
    X(WindowZoom, Plain) X(WindowMinimize, Plain) X(MusicMenu, Plain) X(MusicStop, Plain)                     \
    X(MusicDivider1, Plain) X(MusicSpooky, Plain) X(MusicMomar, Plain) X(MusicDunes, Plain)                   \
    X(MusicCredits, Plain) X(MusicCityscape, Plain) X(MusicAction, Plain) X(MusicAbyss, Plain)                \
    X(ViewMenu, Plain) X(ViewCustomizeToolbar, Plain) X(ViewToolbarView, Plain) X(ToolbarViewSmall, Plain)    \
    X(UntitledSeparator30, Plain) X(ToolbarViewText, Plain) X(ToolbarViewIconsText, Plain)                    \
    X(ToolbarViewIcons, Plain) X(ViewHideShowToolbar, Plain) X(UntitledSeparator2, Plain)                     \
    X(ViewFullScreen, Plain) X(EditMenu, Plain) X(EditPreferences, Prefs) X(EditDivider2, Plain)              \
    X(EditSpeech, Plain) X(SpeechStopSpeaking, Plain) X(SpeechStartSpeaking, Plain) X(EditFindSubMenu, Plain) \
    X(FindPrevious, Plain) X(FindNext, Plain) X(EditFind, Plain) X(UntitledSeparator, Plain)                  \
    X(EditSelectAll, Plain) X(EditClear, Plain) X(EditPaste, Plain) X(EditCopy, Plain) X(EditCut, Plain)      \
    X(EditDivider1, Plain) X(EditUndo, Plain) X(FileMenu, Plain) X(FileQuit, Quit) X(FileDivider3, Plain)     \
    X(FileSaveGameAs, Plain) X(FileSave, Plain) X(FileClose, Plain) X(FileDivider1, Plain) X(FileOpen, Plain) \
    X(FileNewGame, Plain)
// clang-format on
#define QM_DECLARE_WNDMAIN_MENU_ITEM(name, kind) MenuItemPtr name() const;
    QM_WNDMAIN_MENU_ITEMS(QM_DECLARE_WNDMAIN_MENU_ITEM)
#undef QM_DECLARE_WNDMAIN_MENU_ITEM
    // The three dividers that appear more than once, by index.
    MenuItemPtr HelpDividerSection3(qint64 index) const;
    MenuItemPtr HelpDividerSection2(qint64 index) const;
    MenuItemPtr HelpDividerSection1(qint64 index) const;

    void AddMenuHandlers() override;

    // --- Window events: those the base raises to the window, then the framework's own.
    void OnOpen() override;
    void OnPaint(Graphics& g) override;
    void OnResized() override;
    void OnMoved() override;
    void OnActivate() override;
    void OnDeactivate() override;
    bool OnCancelClose(bool appQuitting) override;
    void OnClose() override;
    void OnEnableMenuItems() override;
    bool Event_KeyDown(const QString& key) override;
    void Event_MouseMove(int x, int y) override;

    // --- Menu commands of the game window.
    bool _FileSave_Action();
    bool _FileSaveGameAs_Action();
    bool _ViewFullScreen_Action();

    // --- Game operations.
    void DrawSpeech(const QString& text, qint64 speakerKind);
    void RedrawToolbar();
    void RedrawHealth();
    void TurnRight();
    void TurnLeft();
    void SaveDocument(bool saveAs);
    void ToggleFullScreen();
    void RedrawGame();

    // The numbered game picture at the scale, exactly as its file holds it;
    // after a message, an empty picture of the scene canvas's size times the
    // scale when there is none.
    PicturePtr GetPicture(qint64 number, qint64 scale);
    // The same for a picture that is only drawn, in the screen's pixels.
    PicturePtr FindPicture(qint64 number, qint64 scale, ScenePictures::Use use);
    // Starts decoding the pictures of a new game's first view on worker
    // threads, for a window on the main screen, before there is one.
    static void PrefetchFirstView();

    bool IsEventImplemented(const QString& eventName) const;

    // Clicks, turns and keys hold this while they run; the story timers wait for it.
    GameTimerGate& TimerGate() { return mTimerGate; }

private:
    template <class T>
    T* ControlNamedAs(const QString& name) const;
    MenuItemPtr MenuItemNamed(const QString& name, MenuItem::Kind kind, std::optional<qint64> index = {}) const;
    double ScaleFactor() const;
    // Moves every control inside the backdrop frame along with it.
    void MoveBackdropTo(int left, int top);

    std::unique_ptr<wndMainTimers> mTimers;
    bool mClosingForQuit = false;
    GameTimerGate mTimerGate;
};
