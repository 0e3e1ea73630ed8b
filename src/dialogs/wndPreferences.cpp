/*
 * Builds the preferences window and the functions that find or open it. A page panel holds one
 * page per pane plus a blank last page, and a toolbar button switches panes through ChangeTitle.
 * An immediate change resizes the window and shows the page at once. An animated change shows the
 * blank page, animates the window frame, and lets the check timer show the target page once the
 * size matches. "Speak text" is written to preferences as soon as it is toggled, and OnClose
 * stores the pane so that ShowPreferencesWindow can reopen on it.
 */
#include "dialogs/wndPreferences.h"
#include "dialogs/DialogLayout.h"

#include "core/GlobalMethods.h"
#include "dialogs/LibraryWindows.h"
#include "dialogs/animation/AKCore.h"
#include "dialogs/ccDebugSettings.h"
#include "platform/gui/Label.h"
#include "platform/gui/PagePanel.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Host.h"
#include "storage/CorePreferences.h"
#include "ui/controls/forms/CheckboxTPX.h"
#include "ui/controls/toolbar/CrossToolbarTPX.h"
#include "ui/controls/toolbar/NvToolbarTPX.h"
#include "ui/graphics/NamedPictures.h"
#include "ui/windows/ControlPlacement.h"
#include "ui/windows/MsgBox.h"
#include "ui/windows/WindowPrefs.h"
#include "updates/ccSoftwareUpdate.h"

#include <algorithm>

namespace {

// The key for the window's stored state, read by ToolbarInitialize and ShowPreferencesWindow and
// written by OnClose with the last pane.
const QString kStateKey = QStringLiteral("WindowPreferences");

// One row per pane, giving the window title and the toolbar identifier for that pane.
struct PaneRow {
    const char* title;
    const char* identifier;
};

// Indexed by the Pane enum value, so the rows must stay in GeneralPane, SoftwareUpdatePane,
// DebugPane order; ChangingPane has no row.
const PaneRow kPanes[] = {
    {"General", "btnGeneral"},
    {"Software Update", "btnSoftwareUpdate"},
    {"Debug", "btnDebug"},
};

// A push-button toolbar item whose normal and selected pictures each come at 1x and 2x; the four
// picture functions are called here, once per item.
CrossToolbarItemTPXPtr Button(const char* identifier, const char* caption, PicturePtr (*normal)(),
                              PicturePtr (*normal2x)(), PicturePtr (*selected)(), PicturePtr (*selected2x)())
{
    return std::make_shared<CrossToolbarItemTPX>(QString::fromLatin1(identifier), QString::fromLatin1(caption),
                                                 QVariant(), std::make_shared<PictureTPX>(normal(), normal2x()),
                                                 std::make_shared<PictureTPX>(selected(), selected2x()),
                                                 ToolbarButton::PushButton, true, false);
}

// A flexible space item with no picture; ToolbarInitialize puts one before the buttons and one
// after them.
CrossToolbarItemTPXPtr FlexibleSpace()
{
    return std::make_shared<CrossToolbarItemTPX>(QString(), QString(), QVariant(), nullptr,
                                                 ToolbarButton::FlexibleSpace, true, false);
}

} // namespace

// The size fits the tallest pane, Debug, whose control is also 481 by 431.
void wndPreferences::Layout() { ApplyDialogLayout(*this, 481, 431); }

void wndPreferences::CreateControls() { _CreateControls0(); }

void wndPreferences::_CreateControls0()
{
    // Four pages: General, Software Update, Debug and the blank ChangingPane that ChangeTitle
    // shows during an animated resize as PageCount() - 1.
    mPanMain = AddControl<PagePanel>(4);
    Place(*mPanMain, "panMain", {0, 0, 481, 431}, Anchor::TopLeft);

    // This control's Action also fires when ConfigureControls sets its value, which is why
    // chkSpeakText_Action checks assigningValues.
    mSpeakText = mPanMain->AddControlOnPage<CheckboxTPX>(GeneralPane);
    Place(*mSpeakText, "chkSpeakText", {20, 12, 441, 20}, Anchor::TopLeft);
    mSpeakText->SetCaption(QStringLiteral("Speak text"));
    mSpeakText->Action = [this] { chkSpeakText_Action(); };

    // The bottom of this label decides the General pane's height in ChangeTitle: 36 + 42 + 20
    // gives 98.
    mSpeakTextHelp = mPanMain->AddControlOnPage<Label>(GeneralPane);
    Place(*mSpeakTextHelp, "lblSpeakTextIHelp", {38, 36, 423, 42}, Anchor::TopLeft);
    mSpeakTextHelp->SetMultiline(true);
    mSpeakTextHelp->SetFontName(QStringLiteral("SmallSystem"));
    mSpeakTextHelp->SetFontSize(0);
    mSpeakTextHelp->SetTextColor(Qt::black);
    mSpeakTextHelp->SetSelectable(false);
    mSpeakTextHelp->SetText(QStringLiteral(
        "Will speak all of the character speech that appears at the top of the game window. This feature does not "
        "apply to in-game speech bubbles or item displays (ie. alien computer terminal text)."));

    // The Software Update pane's height is 0 + 215, which is 215.
    mSoftwareUpdate = mPanMain->AddControlOnPage<ccSoftwareUpdate>(SoftwareUpdatePane);
    Place(*mSoftwareUpdate, "ccSoftwareUpdate1", {0, 0, 481, 215}, Anchor::TopLeft);

    mDebugSettings = mPanMain->AddControlOnPage<ccDebugSettings>(DebugPane);
    Place(*mDebugSettings, "ccDebugSettings1", {0, 0, 481, 431}, Anchor::TopLeft);

    // Created switched off; only an animated ChangeTitle starts it, and then it checks the window
    // size every 50 ms.
    mChangePaneCheck = std::make_unique<TimerChangePaneCheck>();
    mChangePaneCheck->SetPeriod(50);
    mChangePaneCheck->SetRunMode(Timer::ModeOff);
    mChangePaneCheck->Action = [this] { tmrChangePaneCheck_Action(); };

    // Clicks reach ToolbarHandleClickTPX by the item's identifier, which must match a kPanes
    // identifier.
    mToolbar = AddControl<CrossToolbarTPX>();
    mToolbar->SetName(QStringLiteral("xToolbar"));
    mToolbar->Action = [this](const CrossToolbarItemTPXPtr& item) { ToolbarHandleClickTPX(item->Identifier); };
    // Kept hidden; it is only handed to CreateToolbar as its companion toolbar.
    mWinToolbar = AddControl<NvToolbarTPX>();
    mWinToolbar->SetName(QStringLiteral("xWinToolbar"));
    mWinToolbar->SetEnabled(true);
    mWinToolbar->SetVisible(false);
}

// The window base's Window, File and View commands are all the window answers.
void wndPreferences::AddMenuHandlers() { WindowTPX::AddMenuHandlers(); }

// Writes the new value under "SpeechEnabled" at once, but not while ConfigureControls is loading
// that same value into the box.
void wndPreferences::chkSpeakText_Action()
{
    if (assigningValues) return;
    CorePreferences::SetPrefsValue(QStringLiteral("SpeechEnabled"), mSpeakText->Value(), false, QString());
}

// Waits until the window has exactly the size that ChangeTitle recorded, then stops itself before
// showing the destination page, so the page is set only once.
void wndPreferences::tmrChangePaneCheck_Action()
{
    if (Width() != mChangePaneCheck->FinalWidth || Height() != mChangePaneCheck->FinalHeight) return;
    mChangePaneCheck->SetRunMode(Timer::ModeOff);
    mPanMain->SetValue(int(mChangePaneCheck->DestinationPanel));
}

// Keeps the current width and takes the height from the bottom of the pane's last control: 98 for
// General, 215 for Software Update and 431 for Debug.
void wndPreferences::ChangeTitle(int index, bool animate)
{
    const int targetWidth = Width();
    int targetHeight = 0;
    switch (index) {
    case GeneralPane: targetHeight = mSpeakTextHelp->Top() + mSpeakTextHelp->Height() + 20; break;
    case SoftwareUpdatePane: targetHeight = mSoftwareUpdate->Top() + mSoftwareUpdate->Height(); break;
    case DebugPane: targetHeight = mDebugSettings->Top() + mDebugSettings->Height(); break;
    // Any index outside 0 to 2, ChangingPane included, returns here before kPanes is indexed,
    // leaving the window as it was.
    default: return;
    }
    // The title and the highlight are set even when the animated branch then returns because the
    // pane is already showing.
    SetTitle(QString::fromLatin1(kPanes[index].title));
    mToolbar->SetButtonHighlighted(QString::fromLatin1(kPanes[index].identifier), true);

    const bool resize = Height() != targetHeight || Width() != targetWidth;
    if (animate) {
        // Asking for the pane already shown does nothing more.
        if (mPanMain->Value() == index) return;
        if (!resize) {
            mPanMain->SetValue(index);
            return;
        }
        // Shows the blank page while the frame animates, then records the target for the check
        // timer and starts it repeating.
        mPanMain->SetValue(mPanMain->PageCount() - 1);
        AKCore::Animate(shared_from_this(), AKCore::CreateRect(Top(), Left(), targetHeight, targetWidth), 0.25, 1);
        mChangePaneCheck->FinalWidth = targetWidth;
        mChangePaneCheck->FinalHeight = targetHeight;
        mChangePaneCheck->DestinationPanel = index;
        mChangePaneCheck->SetRunMode(Timer::ModeMultiple);
        return;
    }
    // The immediate path, used by ShowPreferencesWindow before the window is shown.
    if (resize) {
        SetWidth(targetWidth);
        SetHeight(targetHeight);
    }
    mPanMain->SetValue(index);
}

// Saves and restores the flag instead of clearing it, so a caller that had already set it keeps it
// set.
void wndPreferences::ConfigureControls()
{
    const bool remembered = assigningValues;
    assigningValues = true;
    mSpeakText->SetValue(CorePreferences::GetPrefsBoolValue(QStringLiteral("SpeechEnabled"), QString(), false));
    assigningValues = remembered;
}

// The Debug button exists only while debugging is enabled. The toolbar's view mode and size come
// from the stored window state.
void wndPreferences::ToolbarInitialize()
{
    const WindowPrefsPtr stored = CoreBasicUI::GetPrefsWindowValue(kStateKey);
    std::vector<CrossToolbarItemTPXPtr> items;
    items.push_back(FlexibleSpace());
    items.push_back(Button("btnGeneral", "General", picToolbarGeneralNormal, picToolbarGeneralNormal2x,
                           picToolbarGeneralSelected, picToolbarGeneralSelected2x));
    items.push_back(Button("btnSoftwareUpdate", "Updates", picToolbarUpdatesNormal, picToolbarUpdatesNormal2x,
                           picToolbarUpdatesSelected, picToolbarUpdatesSelected2x));
    if (GlobalMethods::DebuggingEnabledTPX())
        items.push_back(Button("btnDebug", "Debug", picToolbarDebugNormal, picToolbarDebugNormal2x,
                               picToolbarDebugSelected, picToolbarDebugSelected2x));
    items.push_back(FlexibleSpace());
    mToolbar->CreateToolbar(mWinToolbar, QStringLiteral("wndPreferences_v1"), false, false, stored->ToolbarViewMode,
                            stored->ToolbarViewSize, true, items);
    // There is no title-bar toolbar button on this platform to switch off.
}

// Looks up the identifier among the pane rows. An identifier that matches none beeps and shows a
// message.
void wndPreferences::ToolbarHandleClickTPX(const QString& identifier)
{
    // Only indices 0 to 2 are tried, so ChangeTitle never gets ChangingPane from a click.
    for (int index = GeneralPane; index <= DebugPane; ++index) {
        if (identifier == QLatin1String(kPanes[index].identifier)) {
            ChangeTitle(index, true);
            return;
        }
    }
    Host().Beep();
    CoreBasicUI::MsgBoxTPX(
        QStringLiteral("Event was not handled for this toolbar item. Please contact Brindlewick Software."), false,
        true, false, nullptr);
}

// Stops the check timer so it cannot fire after the window closes.
void wndPreferences::OnClose()
{
    // Closed in the middle of a pane change, the window remembers the pane it
    // was changing to rather than the empty panel it showed meanwhile.
    int panel = mPanMain->Value();
    // A running timer means a pane change is still under way, so its destination is stored.
    if (mChangePaneCheck->RunMode() != Timer::ModeOff) panel = int(mChangePaneCheck->DestinationPanel);
    mChangePaneCheck->SetRunMode(Timer::ModeOff);
    CoreBasicUI::SetPrefsValue(this, kStateKey, panel);
}

namespace CoreWhiteLabel {

// Walks the application's windows in order and returns the first that is a wndPreferences; it
// returns null when there is no application.
std::shared_ptr<wndPreferences> OpenPreferencesWindow()
{
    Application* app = Application::Current();
    if (!app) return nullptr;
    const int count = app->WindowCount();
    for (int i = 0; i < count; ++i)
        if (auto window = std::dynamic_pointer_cast<wndPreferences>(app->Window(i))) return window;
    return nullptr;
}

// Brings an open window forward instead of making a second one. For a new window the toolbar is
// built before ChangeTitle, because ChangeTitle highlights a toolbar button.
void ShowPreferencesWindow()
{
    if (std::shared_ptr<wndPreferences> open = OpenPreferencesWindow()) {
        open->Show(QString(), false);
        return;
    }
    auto window = Window::New<wndPreferences>();
    const WindowPrefsPtr stored = CoreBasicUI::GetPrefsWindowValue(kStateKey);
    window->SetAnimationStyle(1);
    window->ToolbarInitialize();
    window->ConfigureControls();
    // Limits the stored pane to 0 through PageCount() - 2, which is 0 to 2 with four pages, so the
    // blank page is never restored: a stored 7 becomes 2 and -1 becomes 0.
    const qint64 pane = std::clamp<qint64>(stored->LastPanel, 0, window->panMain()->PageCount() - 2);
    window->ChangeTitle(int(pane), false);
    window->SetIncludeInWindowMenu(false);
    window->Show(QString(), false);
}

// Changes only an open window's checkbox; with no window open it does nothing.
void SoftwareUpdateRefreshAutoCheckGUI(bool value)
{
    if (std::shared_ptr<wndPreferences> open = OpenPreferencesWindow())
        open->ccSoftwareUpdate1()->chkSUCheckAtStartup()->SetValue(value);
}

} // namespace CoreWhiteLabel
