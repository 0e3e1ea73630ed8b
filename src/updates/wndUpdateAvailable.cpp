#include "updates/wndUpdateAvailable.h"

#include "app/App.h"
#include "core/GlobalLocalization.h"
#include "dialogs/LibraryWindows.h"
#include "platform/gui/Label.h"
#include "platform/graphics/Graphics.h"
#include "platform/gui/ProgressBar.h"
#include "platform/gui/ProgressWheel.h"
#include "platform/gui/PushButton.h"
#include "platform/gui/Separator.h"
#include "platform/gui/SystemColors.h"
#include "platform/system/SystemInfo.h"
#include "storage/CorePreferences.h"
#include "ui/controls/forms/CheckboxTPX.h"
#include "ui/controls/htmlview/HTMLViewerTPX.h"
#include "ui/graphics/ApplicationIconCanvas.h"
#include "ui/windows/ControlPlacement.h"
#include "updates/PageEditCommands.h"

namespace {

Label* AddLabel(Window& window, const char* name, const QString& text, int left, int top, int width, int height,
                Anchors anchors, bool multiline, int alignment = 0)
{
    Label* label = window.AddControl<Label>();
    Place(*label, name, {left, top, width, height}, anchors);
    label->SetFontName(QStringLiteral("System"));
    label->SetFontSize(0);
    label->SetText(text);
    label->SetMultiline(multiline);
    label->SetSelectable(false);
    label->SetTextAlignment(alignment);
    return label;
}

} // namespace

wndUpdateAvailable::wndUpdateAvailable() : mDownload([this] { ShowDownloadState(); }, [this] { Close(); }) {}

void wndUpdateAvailable::Layout()
{
    SetTitle(QStringLiteral("Update Available"));
    SetWidth(650);
    SetHeight(650);
    SetMinimumWidth(500);
    SetMinimumHeight(368);
    SetMaximumWidth(32000);
    SetMaximumHeight(32000);
    SetResizeable(true);
}

void wndUpdateAvailable::CreateControls()
{
    auto* icon = AddControl<ApplicationIconCanvas>();
    Place(*icon, "cvsAppIcon", {20, 15, 64, 64}, Anchor::TopLeft);
    mMessage = AddLabel(*this, "lblMessage", QStringLiteral("A new version of ^0 is available!"), 104, 15, 526, 17,
                        Anchor::TopAcross, true);
    mMessage->SetBold(true);
    mDetails = AddLabel(
        *this, "lblDetails",
        QStringLiteral("IMPORTANT: Please read the release notes carefully prior to downloading to ensure "
                       "this computer meets the minimum requirements to run this latest version."),
        104, 40, 526, 28, Anchor::TopAcross, true);
    mDetails->SetFontName(QStringLiteral("SmallSystem"));
    mDetails->SetTextColor(QColor(255, 0, 0));
    mInstalledVersion = AddLabel(*this, "lblThixVersionName", QStringLiteral("Installed Version: ^0"), 382, 88, 248, 17,
                                 Anchor::TopRight, false, 3);
    mCurrentVersion = AddLabel(*this, "lblCurrentVersion", QStringLiteral("What's new in version ^0:"), 104, 88, 266,
                               17, Anchor::TopLeft, false);
    mCurrentVersion->SetBold(true);
    auto box = [this](const char* name, const QString& caption, int top) {
        CheckboxTPX* b = AddControl<CheckboxTPX>();
        Place(*b, name, {104, top, 526, 18}, Anchor::BottomLeft);
        b->SetCaption(caption);
        return b;
    };
    mPeriodic = box("chkUpdates", QStringLiteral("Check for updates periodically"), 547);
    mPeriodic->Action = [this] {
        if (assigning_values) return;
        // An open preferences window shows the same setting.
        CoreWhiteLabel::SoftwareUpdateRefreshAutoCheckGUI(mPeriodic->Value());
        CorePreferences::SetPrefsValue(QStringLiteral("CheckUpdatesAtStartup"), mPeriodic->Value(), false, QString());
    };
    mDoNotRemind = box("chkDoNotRemind", QStringLiteral("Do not automatically remind me again for this version"), 572);
    mDoNotRemind->Action = [this] {
        if (assigning_values) return;
        CorePreferences::SetPrefsValue(QStringLiteral("SoftwareUpdateIgnoreVersion"),
                                       mDoNotRemind->Value() ? foundVersion : QString());
    };
    mDownloadButton = AddControl<PushButton>();
    Place(*mDownloadButton, "btnDownload", {515, 610, 115, 20}, Anchor::BottomRight);
    mDownloadButton->SetFontName(QStringLiteral("System"));
    mDownloadButton->SetCaption(UpdateDownload::kDownload);
    mDownloadButton->SetDefault(true);
    mDownloadButton->Action = [this] { mDownload.Press(); };
    mReleaseNotes = AddControl<HTMLViewerTPX>();
    Place(*mReleaseNotes, "htmlReleaseNotes", {104, 117, 526, 344}, Anchor::Fill);
    AddPageEditCommands(*mReleaseNotes);
    mBar = AddControl<ProgressBar>();
    Place(*mBar, "progDownload", {104, 610, 229, 20}, Anchor::BottomLeft);
    mBar->SetMaximum(0);
    mBar->SetVisible(false);
    mProgress = AddLabel(*this, "lblDownloadProgress", QStringLiteral("Idle."), 345, 611, 158, 17, Anchor::BottomLeft,
                         false);
    mProgress->SetVisible(false);
    mWheel = AddControl<ProgressWheel>();
    Place(*mWheel, "progWheel", {76, 612, 16, 16}, Anchor::BottomLeft);
    mWheel->SetVisible(false);
    AddLabel(*this, "lblThixVersionName1", QStringLiteral("Requirements:"), 104, 473, 131, 17, Anchor::BottomLeft,
             false, 3);
    mRequirements = AddLabel(*this, "lblRequirements", QStringLiteral("--"), 247, 473, 383, 17, Anchor::BottomAcross,
                             true);
    AddLabel(*this, "lblThixVersionName2", QStringLiteral("Installed OS Version:"), 104, 502, 131, 17,
             Anchor::BottomLeft, false, 3);
    mInstalledOS = AddLabel(*this, "lblInstalledOSVersion", QStringLiteral("--"), 247, 502, 383, 17,
                            Anchor::BottomAcross, true);
    mSeparator = AddControl<Separator>();
    Place(*mSeparator, "Separator1", {104, 531, 526, 4}, Anchor::BottomAcross);
}

void wndUpdateAvailable::OnOpen()
{
    const bool assigning = assigning_values;
    assigning_values = true;
    mPeriodic->SetValue(CorePreferences::GetPrefsBoolValue(QStringLiteral("CheckUpdatesAtStartup"), QString(), false));
    assigning_values = assigning;

    mInstalledVersion->SetText(
        GlobalLocalization::LocalizeTPX(mInstalledVersion->Text(), App() ? App()->ShortVersion() : QString()));
    mMessage->SetText(GlobalLocalization::LocalizeTPX(mMessage->Text(), QStringLiteral("Quillmere II")));
    mInstalledOS->SetText(SystemInfo::OSName() + QStringLiteral(" (") + SystemInfo::KernelRelease() + QLatin1Char(')'));
}

void wndUpdateAvailable::OnClose() { mDownload.WindowClosing(); }

void wndUpdateAvailable::OnPaint(Graphics& g)
{
    // A frame one point outside the release notes, taken from the view's
    // bounds at each paint so that it follows the view when the window resizes.
    const Color kept = g.DrawingColor();
    g.SetDrawingColor(SystemColors::DarkTingeColor());
    g.DrawRect(mReleaseNotes->Left() - 1, mReleaseNotes->Top() - 1, mReleaseNotes->Width() + 2,
               mReleaseNotes->Height() + 2);
    g.SetDrawingColor(kept);
}

void wndUpdateAvailable::ShowDownloadState()
{
    const DownloadDisplay& display = mDownload.Display();
    mDownloadButton->SetCaption(display.ButtonCaption);
    mBar->SetMaximum(double(display.ProgressMaximum));
    mBar->SetValue(double(display.ProgressValue));
    mBar->SetVisible(display.ProgressVisible);
    mProgress->SetText(display.StatusText);
    mProgress->SetVisible(display.StatusVisible);
    mWheel->SetVisible(display.WheelVisible);
}
