// The preferences window: one at a time, opened on the remembered pane at
// that pane's height, changing pane with the animated resize, storing "Speak
// text" at once and its pane when it closes.
#include "DialogsFixture.h"

#include "app/App.h"
#include "app/MenuAccessors.h"
#include "dialogs/LibraryWindows.h"
#include "dialogs/ccDebugSettings.h"
#include "dialogs/wndPreferences.h"
#include "platform/gui/PagePanel.h"
#include "platform/runtime/Application.h"
#include "platform/values/Dictionary.h"
#include "support/MessageBoxRecorder.h"
#include "support/RecordingHost.h"
#include "ui/controls/forms/CheckboxTPX.h"
#include <QCheckBox>
#include "ui/controls/toolbar/CrossToolbarTPX.h"
#include "ui/windows/WindowPrefs.h"
#include "updates/ccSoftwareUpdate.h"

#include <QCoreApplication>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

// Shows the preferences window, then fetches the one held open. Tests thus get the same instance a
// menu command would bring forward.
std::shared_ptr<wndPreferences> Shown()
{
    CoreWhiteLabel::ShowPreferencesWindow();
    return CoreWhiteLabel::OpenPreferencesWindow();
}

// Counts the open preferences windows, to prove that a second show does not add another.
int WindowsOfKind()
{
    int count = 0;
    Application* app = Application::Current();
    for (int i = 0; i < app->WindowCount(); ++i)
        if (std::dynamic_pointer_cast<wndPreferences>(app->Window(i))) ++count;
    return count;
}

// Writes LastPanel inside the WindowPreferences dictionary, where the window reads its remembered
// pane from.
void StoreLastPanel(qint64 panel)
{
    auto stored = std::make_shared<Dictionary>();
    stored->SetValue(QStringLiteral("LastPanel"), panel);
    CorePreferences::SetPrefsDictionaryValue(QStringLiteral("WindowPreferences"), stored);
}

// Joins the identifiers of the highlighted toolbar items. An empty result means none is
// highlighted.
QString Highlighted(const wndPreferences& window)
{
    QString names;
    for (const CrossToolbarItemTPXPtr& item : window.xToolbar()->xItems)
        if (item->Highlighted) names += item->Identifier;
    return names;
}

// Lists every toolbar item identifier in order, including the empty ones at each end.
QStringList Identifiers(const wndPreferences& window)
{
    QStringList names;
    for (const CrossToolbarItemTPXPtr& item : window.xToolbar()->xItems) names << item->Identifier;
    return names;
}

} // namespace

using PreferencesWindow = DialogsTest;

TEST_F(PreferencesWindow, FirstOpeningIsTheGeneralPaneAtItsHeightAndWritesNothing)
{
    const QStringList before = StoredValues();
    // The window is opened through the menu command, to check that this command reaches the same
    // window.
    EXPECT_TRUE(App()->ChooseMenuItem(EditPreferences()));
    std::shared_ptr<wndPreferences> window = CoreWhiteLabel::OpenPreferencesWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Title(), "General");
    EXPECT_EQ(window->Width(), 481);
    // 98 is the General pane's height; the other panes take their page heights, 215 and 441,
    // checked below.
    EXPECT_EQ(window->Height(), 98);
    EXPECT_EQ(window->panMain()->Value(), 0);
    EXPECT_EQ(Highlighted(*window), "btnGeneral");
    EXPECT_FALSE(window->IncludeInWindowMenu());
    EXPECT_TRUE(window->chkSpeakText()->Value()) << "spoken narration is on unless switched off";
    // Without the debug flag the toolbar has no debug button.
    EXPECT_EQ(Identifiers(*window), (QStringList{"", "btnGeneral", "btnSoftwareUpdate", ""}));
    EXPECT_FALSE(AKCore::AnimTimer) << "the first pane is put in place without animation";
    EXPECT_EQ(StoredValues(), before);

    // The page heights the panes are sized from.
    EXPECT_EQ(window->ccSoftwareUpdate1()->Height(), 215);
    EXPECT_EQ(window->ccDebugSettings1()->Height(), 441);
}

TEST_F(PreferencesWindow, ASecondShowBringsBackTheOpenWindowUnchanged)
{
    std::shared_ptr<wndPreferences> window = Shown();
    // Switches to pane 2 before the second show, to check that the show leaves the pane as it is.
    window->ChangeTitle(2, false);
    // Stored after opening: a fresh load would uncheck the box, so a box still checked proves the
    // window was reused.
    CorePreferences::SetPrefsValue(QStringLiteral("SpeechEnabled"), false, false, QString());
    EXPECT_TRUE(App()->ChooseMenuItem(EditPreferences()));
    EXPECT_EQ(WindowsOfKind(), 1);
    EXPECT_EQ(CoreWhiteLabel::OpenPreferencesWindow(), window);
    EXPECT_EQ(window->Title(), "Debug");
    EXPECT_TRUE(window->chkSpeakText()->Value());
}

TEST_F(PreferencesWindow, TheRememberedPaneIsClampedToTheThreePanes)
{
    struct Case {
        qint64 stored;
        int pane;
        const char* title;
        int height;
    };
    // Stored panes above 2 are clamped to Debug and those below 0 to General, so 5 gives 2 and -3
    // gives 0.
    for (const Case& c : {Case{1, 1, "Software Update", 215}, Case{2, 2, "Debug", 441}, Case{5, 2, "Debug", 441},
                          Case{-3, 0, "General", 98}, Case{0, 0, "General", 98}}) {
        StoreLastPanel(c.stored);
        std::shared_ptr<wndPreferences> window = Shown();
        EXPECT_EQ(window->panMain()->Value(), c.pane) << c.stored;
        EXPECT_EQ(window->Title(), c.title) << c.stored;
        EXPECT_EQ(window->Height(), c.height) << c.stored;
        EXPECT_EQ(window->Width(), 481) << c.stored;
        // Each round closes the window, so the next Shown builds a new one that reads the newly
        // stored pane.
        window->Close();
        EXPECT_EQ(WindowsOfKind(), 0);
    }
}

TEST_F(PreferencesWindow, TheDebugButtonFollowsTheDebugFlag)
{
    // Without the flag a remembered Debug pane still opens, with no button to highlight.
    StoreLastPanel(2);
    std::shared_ptr<wndPreferences> window = Shown();
    EXPECT_EQ(window->Title(), "Debug");
    EXPECT_EQ(Highlighted(*window), "");
    window->Close();

    // With the flag set, the debug button sits before the trailing empty item, and a remembered
    // Debug pane highlights it.
    Startup::CachedDebugMode = true;
    window = Shown();
    EXPECT_EQ(Identifiers(*window), (QStringList{"", "btnGeneral", "btnSoftwareUpdate", "btnDebug", ""}));
    EXPECT_EQ(Highlighted(*window), "btnDebug");
}

TEST_F(PreferencesWindow, AToolbarClickResizesSmoothlyAndThenShowsThePane)
{
    std::shared_ptr<wndPreferences> window = Shown();
    const int left = window->Left(), top = window->Top();
    window->xToolbar()->ButtonPressed(QStringLiteral("btnSoftwareUpdate"));

    // Title and highlight follow at once; the empty panel shows while the window grows.
    EXPECT_EQ(window->Title(), "Software Update");
    EXPECT_EQ(Highlighted(*window), "btnSoftwareUpdate");
    // panMain holds index 3 until the resize ends and only then shows the target pane, 1.
    EXPECT_EQ(window->panMain()->Value(), 3);
    // The pane check polls every 50 ms for the window to reach its target size.
    EXPECT_EQ(window->tmrChangePaneCheck()->RunMode(), Timer::ModeMultiple);
    EXPECT_EQ(window->tmrChangePaneCheck()->Period(), 50);
    ASSERT_TRUE(AKCore::AnimTimer);

    Tick(0); // starts the move: first frame at no time elapsed
    EXPECT_EQ(window->Height(), 98);
    Tick(125000); // halfway along the quadratic ease-in: a quarter of the change
    // 125000 of 250000 microseconds is half the time. The quadratic gives (1/2)^2 of 117 = 29.25,
    // which integer division makes 29, so the height is 127.
    EXPECT_EQ(window->Height(), 98 + (215 - 98) / 4);
    EXPECT_EQ(window->Left(), left);
    EXPECT_EQ(window->Top(), top);
    EXPECT_EQ(window->Width(), 481);
    // Firing the check before the target size is reached leaves the empty panel in place.
    window->tmrChangePaneCheck()->Fire();
    EXPECT_EQ(window->panMain()->Value(), 3) << "not yet at its size";

    Tick(125000);
    EXPECT_EQ(window->Height(), 215);
    EXPECT_FALSE(AKCore::AnimTimer) << "the last task ended, so did the kit's timer";
    // At full size the check swaps in the target pane and turns itself off.
    window->tmrChangePaneCheck()->Fire();
    EXPECT_EQ(window->panMain()->Value(), 1);
    EXPECT_EQ(window->tmrChangePaneCheck()->RunMode(), Timer::ModeOff);

    // The pane already shown: title and highlight again, nothing else.
    window->xToolbar()->ButtonPressed(QStringLiteral("btnSoftwareUpdate"));
    EXPECT_FALSE(AKCore::AnimTimer);
    EXPECT_EQ(window->tmrChangePaneCheck()->RunMode(), Timer::ModeOff);
}

TEST_F(PreferencesWindow, TwoQuickClicksRunBothMovesAndShowOnlyTheLastPane)
{
    Startup::CachedDebugMode = true;
    StoreLastPanel(1);
    std::shared_ptr<wndPreferences> window = Shown();
    window->ToolbarHandleClickTPX(QStringLiteral("btnGeneral"));
    Tick(0);
    Tick(40000);
    window->ToolbarHandleClickTPX(QStringLiteral("btnDebug"));
    // Both moves are for the same window, so the second chains behind the first instead of taking
    // a queue slot.
    EXPECT_EQ(AKCore::Tasks.size(), 1u) << "the second move waits behind the first";
    EXPECT_EQ(window->Title(), "Debug");
    int lowest = window->Height();
    // Ticks until every move ends, tracking the lowest height and firing the pane check after each
    // tick. While a move still runs, the empty panel must stay.
    while (AKCore::AnimTimer) {
        Tick(40000);
        lowest = std::min(lowest, window->Height());
        window->tmrChangePaneCheck()->Fire();
        if (AKCore::AnimTimer) {
            EXPECT_EQ(window->panMain()->Value(), 3);
        }
    }
    // The height went from 215 down to 98, then up to Debug's 441.
    EXPECT_EQ(lowest, 98) << "the first move reached its target before the second began";
    EXPECT_EQ(window->Height(), 441);
    window->tmrChangePaneCheck()->Fire();
    EXPECT_EQ(window->panMain()->Value(), 2);
}

TEST_F(PreferencesWindow, ClosingStoresThePaneAndDuringAChangeTheOneItWasChangingTo)
{
    std::shared_ptr<wndPreferences> window = Shown();
    // Pane 1 is chosen directly, so closing has a known pane to store.
    window->ChangeTitle(1, false);
    window->Close();
    EXPECT_EQ(CoreBasicUI::GetPrefsWindowValue(QStringLiteral("WindowPreferences"))->LastPanel, 1);

    window = Shown();
    EXPECT_EQ(window->Title(), "Software Update");
    window->ToolbarHandleClickTPX(QStringLiteral("btnGeneral"));
    Tick(0);
    Tick(40000);
    // Closing mid-move stores the target, General (0), not the pane last shown, and stops the pane
    // check.
    window->Close();
    EXPECT_EQ(CoreBasicUI::GetPrefsWindowValue(QStringLiteral("WindowPreferences"))->LastPanel, 0);
    EXPECT_EQ(window->tmrChangePaneCheck()->RunMode(), Timer::ModeOff);
    // The move of the closed window ends at the next tick instead of moving nothing.
    Tick(40000);
    EXPECT_FALSE(AKCore::AnimTimer);
    EXPECT_TRUE(AKCore::Tasks.empty());

    window = Shown();
    EXPECT_EQ(window->Title(), "General");
    // The window reopens at General's height, not at the part-way height it had when closed.
    EXPECT_EQ(window->Height(), 98);
}

TEST_F(PreferencesWindow, SpeakTextIsStoredAtEveryClick)
{
    std::shared_ptr<wndPreferences> window = Shown();
    // Opening alone stores nothing for SpeechEnabled.
    EXPECT_FALSE(IsStored(QStringLiteral("SpeechEnabled")));
    // The first click unchecks the box, which is on by default, and stores false. The second click
    // stores true.
    window->chkSpeakText()->NativeCheckBox()->click();
    EXPECT_TRUE(IsStored(QStringLiteral("SpeechEnabled")));
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(QStringLiteral("SpeechEnabled"), QString(), false));
    window->chkSpeakText()->NativeCheckBox()->click();
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(QStringLiteral("SpeechEnabled"), QString(), false));
}

TEST_F(PreferencesWindow, AnUnknownToolbarItemBeepsAndSaysSo)
{
    // These capture any beep and message box raised while they exist.
    RecordingHost host;
    MessageBoxRecorder boxes;
    std::shared_ptr<wndPreferences> window = Shown();
    // No pane handles this identifier.
    window->ToolbarHandleClickTPX(QStringLiteral("btnOther"));
    EXPECT_EQ(host.Beeps, 1);
    EXPECT_EQ(boxes.Messages,
              QStringList{"Event was not handled for this toolbar item. Please contact Brindlewick Software."});
    // The pane and the animation are untouched by the unknown item.
    EXPECT_EQ(window->Title(), "General");
    EXPECT_FALSE(AKCore::AnimTimer);
}

TEST_F(PreferencesWindow, TheUpdateCheckBoxOfTheOpenWindowCanBeSetFromElsewhere)
{
    CoreWhiteLabel::SoftwareUpdateRefreshAutoCheckGUI(false); // no window: nothing happens
    EXPECT_FALSE(IsStored(QStringLiteral("CheckUpdatesAtStartup")));

    std::shared_ptr<wndPreferences> window = Shown();
    CheckboxTPX* box = window->ccSoftwareUpdate1()->chkSUCheckAtStartup();
    EXPECT_TRUE(box->Value()) << "checking at start-up is on unless switched off";
    EXPECT_FALSE(IsStored(QStringLiteral("CheckUpdatesAtStartup"))) << "opening writes nothing";
    // With the window open, this call sets the box and also stores the value, unlike opening.
    CoreWhiteLabel::SoftwareUpdateRefreshAutoCheckGUI(false);
    EXPECT_FALSE(box->Value());
    EXPECT_TRUE(IsStored(QStringLiteral("CheckUpdatesAtStartup")));
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(QStringLiteral("CheckUpdatesAtStartup"), QString(), false));
    // A click on the box stores the new value.
    box->NativeCheckBox()->click();
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(QStringLiteral("CheckUpdatesAtStartup"), QString(), false));
}

// View > Hide Toolbar and Show Toolbar ten times over: the window stays where
// it was put with its content's size, and what it stores when it closes is
// what it would have stored without the toggles.
TEST_F(PreferencesWindow, HidingAndShowingTheToolbarKeepsTheWindowAndWhatItStores)
{
    std::shared_ptr<wndPreferences> window = Shown();
    window->SetLeft(300);
    window->SetTop(379);
    // Lets queued window events run, so geometry read afterwards reflects the move.
    QCoreApplication::processEvents();
    const QRect content(window->Left(), window->Top(), window->Width(), window->Height());
    // The native frame holds the toolbar as well, unlike the content rect read through Left, Top,
    // Width and Height.
    const QRect frame = window->NativeWindow()->geometry();
    ASSERT_TRUE(window->xToolbar()->ToolbarVisible());
    for (int toggle = 1; toggle <= 10; ++toggle) {
        SCOPED_TRACE(toggle);
        // Each toggle flips the toolbar: odd toggles hide it and even ones show it.
        EXPECT_TRUE(window->HandleMenu(QStringLiteral("ViewHideShowToolbar")));
        QCoreApplication::processEvents();
        EXPECT_EQ(window->xToolbar()->ToolbarVisible(), toggle % 2 == 0);
        EXPECT_EQ(window->NativeWindow()->geometry().topLeft(), frame.topLeft()) << "the frame stays put";
        EXPECT_EQ(QSize(window->Width(), window->Height()), content.size());
        EXPECT_EQ(window->Left(), content.x());
    }
    // The top is not checked inside the loop. After the ten toggles the whole content rect must
    // match again.
    EXPECT_EQ(QRect(window->Left(), window->Top(), window->Width(), window->Height()), content);
    EXPECT_EQ(window->NativeWindow()->geometry(), frame);
    window->Close();
    const auto stored = CoreBasicUI::GetPrefsWindowValue(QStringLiteral("WindowPreferences"));
    // The stored rect must be the content as it was before the toggles. After ten toggles the
    // toolbar ends shown, so ToolbarVisible must be stored as true.
    EXPECT_EQ(QRect(stored->Left.toInt(), stored->Top.toInt(), stored->Width.toInt(), stored->Height.toInt()), content);
    EXPECT_TRUE(stored->ToolbarVisible);
}
