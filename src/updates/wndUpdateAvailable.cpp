/*
 * Builds the window that offers a newer version from the kControls table. Each row goes to Add:
 * label kinds take their look from kLabelStyles, and every other kind is made in a switch.
 * CreateControls then looks each control up by name through Named, hides the download's progress
 * controls and wires the checkboxes and the Download button. The UpdateDownload member mDownload
 * does the download itself. It gets two callbacks: one copies its Display into the button, bar,
 * status text and wheel through ShowDownloadState, and one closes the window. OnClose calls
 * mDownload.WindowClosing. assigning_values keeps the periodic-check box from writing its
 * preference while OnOpen sets it.
 */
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
#include "platform/runtime/Exceptions.h"
#include "platform/system/SystemInfo.h"
#include "storage/CorePreferences.h"
#include "ui/controls/forms/CheckboxTPX.h"
#include "ui/controls/htmlview/HTMLViewerTPX.h"
#include "ui/graphics/ApplicationIconCanvas.h"
#include "ui/windows/ControlPlacement.h"
#include "updates/PageEditCommands.h"

namespace {

// Only the first six kinds have a row in kLabelStyles; Add makes the rest in its switch.
enum class Kind {
    // Labels, by their look (kLabelStyles).
    Headline,
    Warning,
    Heading,
    Caption,
    Value,
    Status,
    Icon,
    Box,
    Button,
    Notes,
    Bar,
    Wheel,
    Rule,
};

struct LabelStyle {
    Kind kind;
    const char* font;
    bool bold;
    bool multiline;
    int alignment;
    // A default QColor is invalid, and AddLabel leaves the label's own colour in place when
    // isValid is false.
    QColor color; // none: the label's own
};

// One row per label kind; Add takes the first row whose kind matches, so a second row for the same
// kind would never be used.
const LabelStyle kLabelStyles[] = {
    {Kind::Headline, "System", true, true, 0, {}}, {Kind::Warning, "SmallSystem", false, true, 0, QColor(255, 0, 0)},
    {Kind::Heading, "System", true, false, 0, {}}, {Kind::Caption, "System", false, false, 3, {}},
    {Kind::Value, "System", false, true, 0, {}},   {Kind::Status, "System", false, false, 0, {}},
};

// One control of the window: its name (which Named later searches for), kind, bounds and anchors.
struct ControlRow {
    const char* name;
    Kind kind;
    Bounds bounds;
    Anchors anchors;
    const char* text = nullptr; // a label's text or a box's caption
};

// In creation order, which is also the Tab key's order.
// clang-format off
const ControlRow kControls[] = {
    {"cvsAppIcon", Kind::Icon, {20, 15, 64, 64}, Anchor::TopLeft},
    {"lblMessage", Kind::Headline, {104, 15, 526, 17}, Anchor::TopAcross, "A new version of ^0 is available!"},
    {"lblDetails", Kind::Warning, {104, 40, 526, 28}, Anchor::TopAcross,
     "IMPORTANT: Please read the release notes carefully prior to downloading to ensure this computer meets the "
     "minimum requirements to run this latest version."},
    {"lblThixVersionName", Kind::Caption, {382, 88, 248, 17}, Anchor::TopRight, "Installed Version: ^0"},
    {"lblCurrentVersion", Kind::Heading, {104, 88, 266, 17}, Anchor::TopLeft, "What's new in version ^0:"},
    {"chkUpdates", Kind::Box, {104, 547, 526, 18}, Anchor::BottomLeft, "Check for updates periodically"},
    {"chkDoNotRemind", Kind::Box, {104, 572, 526, 18}, Anchor::BottomLeft,
     "Do not automatically remind me again for this version"},
    {"btnDownload", Kind::Button, {515, 610, 115, 20}, Anchor::BottomRight},
    {"htmlReleaseNotes", Kind::Notes, {104, 117, 526, 344}, Anchor::Fill},
    {"progDownload", Kind::Bar, {104, 610, 229, 20}, Anchor::BottomLeft},
    {"lblDownloadProgress", Kind::Status, {345, 611, 158, 17}, Anchor::BottomLeft, "Idle."},
    {"progWheel", Kind::Wheel, {76, 612, 16, 16}, Anchor::BottomLeft},
    {"lblThixVersionName1", Kind::Caption, {104, 473, 131, 17}, Anchor::BottomLeft, "Requirements:"},
    {"lblRequirements", Kind::Value, {247, 473, 383, 17}, Anchor::BottomAcross, "--"},
    {"lblThixVersionName2", Kind::Caption, {104, 502, 131, 17}, Anchor::BottomLeft, "Installed OS Version:"},
    {"lblInstalledOSVersion", Kind::Value, {247, 502, 383, 17}, Anchor::BottomAcross, "--"},
    {"Separator1", Kind::Rule, {104, 531, 526, 4}, Anchor::BottomAcross},
};
// clang-format on

void AddLabel(Window& window, const ControlRow& row, const LabelStyle& style)
{
    // Name, position and anchors come from the row; font, weight, line wrapping, alignment and
    // colour come from the style.
    auto* label = AddPlaced<Label>(window, row.name, row.bounds, row.anchors);
    label->SetFontName(QString::fromLatin1(style.font));
    label->SetFontSize(0);
    label->SetText(QString::fromUtf8(row.text));
    label->SetMultiline(style.multiline);
    label->SetSelectable(false);
    label->SetTextAlignment(style.alignment);
    // Bold and colour are set only when the style asks for them, so other labels keep their
    // defaults.
    if (style.bold) label->SetBold(true);
    if (style.color.isValid()) label->SetTextColor(style.color);
}

void Add(Window& window, const ControlRow& row)
{
    for (const LabelStyle& style : kLabelStyles) {
        if (style.kind != row.kind) continue;
        AddLabel(window, row, style);
        // Returning here keeps a label kind from also going through the switch below.
        return;
    }
    switch (row.kind) {
    case Kind::Icon: AddPlaced<ApplicationIconCanvas>(window, row.name, row.bounds, row.anchors); break;
    case Kind::Box:
        AddPlaced<CheckboxTPX>(window, row.name, row.bounds, row.anchors)->SetCaption(QString::fromUtf8(row.text));
        break;
    case Kind::Button: {
        auto* button = AddPlaced<PushButton>(window, row.name, row.bounds, row.anchors);
        button->SetFontName(QStringLiteral("System"));
        // The caption starts as UpdateDownload::kDownload; later captions come from
        // ShowDownloadState.
        button->SetCaption(UpdateDownload::kDownload);
        button->SetDefault(true);
        break;
    }
    case Kind::Notes: AddPageEditCommands(*AddPlaced<HTMLViewerTPX>(window, row.name, row.bounds, row.anchors)); break;
    // The bar starts with a maximum of 0; ShowDownloadState later sets the maximum and value from
    // the download's display.
    case Kind::Bar: AddPlaced<ProgressBar>(window, row.name, row.bounds, row.anchors)->SetMaximum(0); break;
    case Kind::Wheel: AddPlaced<ProgressWheel>(window, row.name, row.bounds, row.anchors); break;
    case Kind::Rule: AddPlaced<Separator>(window, row.name, row.bounds, row.anchors); break;
    // Label kinds have already returned above, and nothing else reaches here, so this does
    // nothing.
    default: break;
    }
}

// dynamic_cast returns null both when no control has the name and when the control is of another
// type; either way, NilObjectException names the missing control.
template <class T>
T* Named(const Window& window, const char* name)
{
    auto* control = dynamic_cast<T*>(window.ControlNamed(QString::fromLatin1(name)));
    if (!control) throw NilObjectException(QStringLiteral("The update window has no ") + QLatin1String(name));
    return control;
}

} // namespace

// mDownload gets two callbacks: the first copies its state into the controls, and the second
// closes this window.
wndUpdateAvailable::wndUpdateAvailable() : mDownload([this] { ShowDownloadState(); }, [this] { Close(); }) {}

void wndUpdateAvailable::Layout()
{
    SetTitle(QStringLiteral("Update Available"));
    SetWidth(650);
    SetHeight(650);
    SetMinimumWidth(500);
    // The window can shrink to 500 × 368 from its 650 × 650 start; the anchors in kControls decide
    // how each control follows a resize.
    SetMinimumHeight(368);
    SetMaximumWidth(32000);
    SetMaximumHeight(32000);
    SetDefaultLocation(LocationParentWindowScreen);
    SetResizeable(true);
}

void wndUpdateAvailable::CreateControls()
{
    // The rows are created first and looked up afterwards, so a renamed or missing row throws here
    // instead of leaving a member null.
    for (const ControlRow& row : kControls) Add(*this, row);
    mMessage = Named<Label>(*this, "lblMessage");
    mDetails = Named<Label>(*this, "lblDetails");
    mInstalledVersion = Named<Label>(*this, "lblThixVersionName");
    mCurrentVersion = Named<Label>(*this, "lblCurrentVersion");
    mPeriodic = Named<CheckboxTPX>(*this, "chkUpdates");
    mDoNotRemind = Named<CheckboxTPX>(*this, "chkDoNotRemind");
    mDownloadButton = Named<PushButton>(*this, "btnDownload");
    mReleaseNotes = Named<HTMLViewerTPX>(*this, "htmlReleaseNotes");
    mBar = Named<ProgressBar>(*this, "progDownload");
    mProgress = Named<Label>(*this, "lblDownloadProgress");
    mWheel = Named<ProgressWheel>(*this, "progWheel");
    mRequirements = Named<Label>(*this, "lblRequirements");
    mInstalledOS = Named<Label>(*this, "lblInstalledOSVersion");
    mSeparator = Named<Separator>(*this, "Separator1");
    // The download's progress shows only while there is one.
    Control* const progress[] = {mBar, mProgress, mWheel};
    for (Control* control : progress) control->SetVisible(false);

    // The same preference key as the startup checkbox on the Software Update page; an open page is
    // told through SoftwareUpdateRefreshAutoCheckGUI before the value is stored.
    mPeriodic->Action = [this] {
        if (assigning_values) return;
        // An open preferences window shows the same setting.
        CoreWhiteLabel::SoftwareUpdateRefreshAutoCheckGUI(mPeriodic->Value());
        CorePreferences::SetPrefsValue(QStringLiteral("CheckUpdatesAtStartup"), mPeriodic->Value(), false, QString());
    };
    mDoNotRemind->Action = [this] {
        if (assigning_values) return;
        // Ticked, the posted version is stored as the one to ignore; unticked, an empty string is
        // stored, so no version is ignored.
        CorePreferences::SetPrefsValue(QStringLiteral("SoftwareUpdateIgnoreVersion"),
                                       mDoNotRemind->Value() ? foundVersion : QString());
    };
    // The button only hands the press to mDownload; the window's controls change through the
    // ShowDownloadState callback.
    mDownloadButton->Action = [this] { mDownload.Press(); };
}

void wndUpdateAvailable::OnOpen()
{
    // Only the periodic box is guarded; setting its value here must not store the value it was
    // just read from.
    const bool assigning = assigning_values;
    assigning_values = true;
    mPeriodic->SetValue(CorePreferences::GetPrefsBoolValue(QStringLiteral("CheckUpdatesAtStartup"), QString(), false));
    assigning_values = assigning;

    // Without an application object, an empty string fills ^0.
    mInstalledVersion->SetText(
        GlobalLocalization::LocalizeTPX(mInstalledVersion->Text(), App() ? App()->ShortVersion() : QString()));
    mMessage->SetText(GlobalLocalization::LocalizeTPX(mMessage->Text(), QStringLiteral("Quillmere II")));
    // Reads as the OS name followed by the kernel release in brackets.
    mInstalledOS->SetText(SystemInfo::OSName() + QStringLiteral(" (") + SystemInfo::KernelRelease() + QLatin1Char(')'));
}

// Lets the download react to its window going away.
void wndUpdateAvailable::OnClose() { mDownload.WindowClosing(); }

void wndUpdateAvailable::OnPaint(Graphics& g)
{
    // A frame one point outside the release notes, taken from the view's
    // bounds at each paint so that it follows the view when the window resizes.
    const Color kept = g.DrawingColor();
    // The drawing colour is restored afterwards, so later drawing with this Graphics keeps its
    // colour.
    g.SetDrawingColor(SystemColors::DarkTingeColor());
    // With the notes at left 104, top 117 and 526 × 344, the frame is drawn at 103, 116 with size
    // 528 × 346.
    g.DrawRect(mReleaseNotes->Left() - 1, mReleaseNotes->Top() - 1, mReleaseNotes->Width() + 2,
               mReleaseNotes->Height() + 2);
    g.SetDrawingColor(kept);
}

void wndUpdateAvailable::ShowDownloadState()
{
    // All of the controls' state comes from mDownload's Display; the window keeps no download
    // state of its own.
    const DownloadDisplay& display = mDownload.Display();
    mDownloadButton->SetCaption(display.ButtonCaption);
    // The maximum is set before the value, so the value is always set against the new maximum and
    // not the old one (0 at first).
    mBar->SetMaximum(double(display.ProgressMaximum));
    mBar->SetValue(double(display.ProgressValue));
    mBar->SetVisible(display.ProgressVisible);
    mProgress->SetText(display.StatusText);
    mProgress->SetVisible(display.StatusVisible);
    mWheel->SetVisible(display.WheelVisible);
}
