#pragma once
// The preferences window: a toolbar with one button per pane and one pane at a
// time (General, Software Update and, while the debug flag is set, Debug).
// Changing pane resizes the window smoothly: an empty panel shows while the
// window's height runs to the new pane's, and a check timer puts the new pane
// in place once the window has its new size. Settings are stored the moment
// they change; the window stores its state and pane when it closes.
#include "platform/runtime/Timer.h"
#include "ui/windows/WindowTPX.h"

#include <memory>

class ccDebugSettings;
class ccSoftwareUpdate;
class CheckboxTPX;
class CrossToolbarTPX;
class Label;
class NvToolbarTPX;
class PagePanel;

// Fires every 50 ms while a pane change runs; it carries the change's target.
class TimerChangePaneCheck : public Timer {
public:
    qint64 FinalWidth = 0;
    qint64 FinalHeight = 0;
    qint64 DestinationPanel = 0;
};

class wndPreferences : public WindowTPX {
public:
    enum Pane { GeneralPane = 0, SoftwareUpdatePane = 1, DebugPane = 2, ChangingPane = 3 };

    // True while ConfigureControls fills the controls: "Speak text" then stores nothing.
    bool assigningValues = false;

    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();

    PagePanel* panMain() const { return mPanMain; }
    CheckboxTPX* chkSpeakText() const { return mSpeakText; }
    Label* lblSpeakTextIHelp() const { return mSpeakTextHelp; }
    ccSoftwareUpdate* ccSoftwareUpdate1() const { return mSoftwareUpdate; }
    ccDebugSettings* ccDebugSettings1() const { return mDebugSettings; }
    TimerChangePaneCheck* tmrChangePaneCheck() const { return mChangePaneCheck.get(); }
    CrossToolbarTPX* xToolbar() const { return mToolbar; }
    NvToolbarTPX* xWinToolbar() const { return mWinToolbar; }

    void chkSpeakText_Action();
    void tmrChangePaneCheck_Action();

    void AddMenuHandlers() override;

    // Switches to the pane of that index, with the animated resize or at once.
    void ChangeTitle(int index, bool animate);
    // Puts the stored "Speak text" into its box.
    void ConfigureControls();
    // Builds the toolbar's items and the toolbar.
    void ToolbarInitialize();
    // A click on the toolbar item of that identifier.
    void ToolbarHandleClickTPX(const QString& identifier);

protected:
    void OnClose() override;

private:
    PagePanel* mPanMain = nullptr;
    CheckboxTPX* mSpeakText = nullptr;
    Label* mSpeakTextHelp = nullptr;
    ccSoftwareUpdate* mSoftwareUpdate = nullptr;
    ccDebugSettings* mDebugSettings = nullptr;
    std::unique_ptr<TimerChangePaneCheck> mChangePaneCheck;
    CrossToolbarTPX* mToolbar = nullptr;
    NvToolbarTPX* mWinToolbar = nullptr;
};

namespace CoreWhiteLabel {
// The first open preferences window of the application, or none.
std::shared_ptr<wndPreferences> OpenPreferencesWindow();
} // namespace CoreWhiteLabel
