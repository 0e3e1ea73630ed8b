/*
 * Builds the Software Update preferences page and keeps it in step with a running update check.
 * The constructor places the controls at fixed spots and adds a shared SoftwareUpdatePageLink to
 * CoreWhiteLabel::xUpdateGUIs, which is how the check reaches the page. The destructor cuts and
 * removes that link. OnOpen fills the labels and the checkbox from stored preferences through
 * LoadSettings. UpdateFromStatus switches between a running view (bar, message, button disabled)
 * and an idle view (stored message and time). The startup checkbox writes its preference, except
 * while assigning_values is raised during filling.
 */
#include "updates/ccSoftwareUpdate.h"

#include "core/ExtensionDate.h"
#include "core/GlobalLocalization.h"
#include "platform/gui/Label.h"
#include "platform/gui/ProgressBar.h"
#include "platform/gui/PushButton.h"
#include "platform/gui/Window.h"
#include "storage/CorePreferences.h"
#include "ui/controls/forms/CheckboxTPX.h"
#include "ui/windows/ControlPlacement.h"
#include "updates/UpdateCheck.h"

#include <algorithm>

// The fan-out's entry for a page. The page belongs to its window, so the
// list holds this link, which the page cuts when it goes.
class SoftwareUpdatePageLink : public SoftwareUpdateProgressView {
public:
    explicit SoftwareUpdatePageLink(ccSoftwareUpdate* page) : Page(page) {}
    // Forwards to the page while it lives; once the page's destructor has set Page to nullptr,
    // reports are dropped here.
    void UpdateFromStatus(qint64 value, qint64 maximum, bool busy, const QString& message) override
    {
        if (Page) Page->UpdateFromStatus(value, maximum, busy, message);
    }
    // True only when there is a page, the page sits in a window and that window is not closed; a
    // page whose window has closed counts as windowless.
    bool HasWindow() const override { return Page && Page->TrueWindow() && !Page->TrueWindow()->IsClosed(); }
    // Not owning; the page's destructor clears it, and that is what keeps a link still held
    // elsewhere from calling into a destroyed page.
    ccSoftwareUpdate* Page;
};

const QString ccSoftwareUpdate::kLocal_Never = QStringLiteral("Never");
const QString ccSoftwareUpdate::kGUI_CheckNow = QStringLiteral("Check Now");
// ^0 is filled by LocalizeTPX with either the stored check time or kLocal_Never.
const QString ccSoftwareUpdate::kLocalDyn_LastCheckedDate = QStringLiteral("Last Checked: ^0");
const QString ccSoftwareUpdate::kGUI_LastCheck = QStringLiteral("Last check:");
const QString ccSoftwareUpdate::kGUI_NotChecked = QStringLiteral("Not checked.");
const QString ccSoftwareUpdate::kGUI_CheckUpdatesLaunch = QStringLiteral("Check for updates on launch");

namespace {

// Every label on the page is made here with the System font; callers change the font, colour or
// alignment afterwards where a label differs.
Label* PlaceLabel(ccSoftwareUpdate& page, const char* name, const QString& text, const Bounds& bounds,
                  const Anchors& anchors)
{
    Label* label = AddPlaced<Label>(page, name, bounds, anchors);
    label->SetFontName(QStringLiteral("System"));
    label->SetFontSize(0);
    label->SetText(text);
    return label;
}

} // namespace

ccSoftwareUpdate::ccSoftwareUpdate(Window* owner) : ContainerTPX(owner)
{
    SetWidth(481);
    SetHeight(218);
    // The ^0 stays in the text until LoadSettings replaces it with the product name.
    mDescription = PlaceLabel(*this, "lblDescription",
                              QStringLiteral("Software Update checks for new and updated versions of ^0 by requesting "
                                             "information from our website."),
                              {20, 14, 441, 34}, Anchor::TopAcross);
    mDescription->SetMultiline(true);
    mCheckAtStartup = AddPlaced<CheckboxTPX>(*this, "chkSUCheckAtStartup", {20, 68, 441, 20}, Anchor::TopLeft);
    mCheckAtStartup->SetCaption(kGUI_CheckUpdatesLaunch);
    mCheckAtStartup->Action = [this] { chkSUCheckAtStartup_Action(); };
    mCheckNow = AddPlaced<PushButton>(*this, "btnUpdateCheck", {185, 104, 110, 20}, Anchor::TopLeft);
    mCheckNow->SetFontName(QStringLiteral("System"));
    mCheckNow->SetCaption(kGUI_CheckNow);
    // The button only starts a check; the page changes later, when the check reports through the
    // link registered at the end of the constructor.
    mCheckNow->Action = [] { CoreBasicUI::ShowCheckForUpdates(QString(), false); };
    mBigInfo = PlaceLabel(*this, "lblBigInfo", kGUI_LastCheck, {20, 156, 74, 17}, Anchor::TopLeft);
    mBigInfo->SetTextAlignment(3);
    mBigStatus = PlaceLabel(*this, "lblSoftwareUpdateBigStatus", kGUI_NotChecked, {102, 156, 359, 17},
                            Anchor::TopAcross);
    mBar = AddPlaced<ProgressBar>(*this, "progUpdates", {103, 178, 358, 20}, Anchor::TopAcross);
    // The bar and mSmallStatus share the row at top 178, and UpdateFromStatus shows one and hides
    // the other.
    mBar->SetVisible(false);
    mSmallStatus = PlaceLabel(*this, "lblSoftwareUpdateSmallStatus", kLocalDyn_LastCheckedDate, {102, 178, 359, 14},
                              Anchor::TopAcross);
    mSmallStatus->SetFontName(QStringLiteral("SmallSystem"));
    mSmallStatus->SetTextColor(QColor(107, 107, 107));

    // The page also keeps the link so that its destructor can find the link, clear it and remove
    // it from the list.
    mLink = std::make_shared<SoftwareUpdatePageLink>(this);
    CoreWhiteLabel::xUpdateGUIs.push_back(mLink);
}

ccSoftwareUpdate::~ccSoftwareUpdate()
{
    // Cleared before the erase, so that any copy of the link still held after the erase finds no
    // page.
    mLink->Page = nullptr;
    auto& pages = CoreWhiteLabel::xUpdateGUIs;
    // Removal compares pointers, so every entry of this page's link goes and the other pages'
    // links stay.
    pages.erase(std::remove(pages.begin(), pages.end(), mLink), pages.end());
}

void ccSoftwareUpdate::OnOpen()
{
    SetHeight(215);
    LoadSettings();
}

void ccSoftwareUpdate::LoadSettings()
{
    // The old value is saved and restored rather than reset to false, so a caller that has already
    // raised the flag keeps it raised; while it is up, the checkbox's Action writes nothing back.
    const bool remembered = assigning_values;
    assigning_values = true;
    mDescription->SetText(GlobalLocalization::LocalizeTPX(mDescription->Text(), QStringLiteral("Quillmere II")));
    mBigStatus->SetText(CorePreferences::GetPrefsStrValue(QStringLiteral("SoftwareUpdateLastMsg")));
    // With no stored time the default is nullopt, and the label then reads the never-checked text.
    const std::optional<DateTime> last = CorePreferences::GetPrefsDateValue(QStringLiteral("SoftwareUpdateLastCheck"),
                                                                            std::nullopt, QString());
    mSmallStatus->SetText(GlobalLocalization::LocalizeTPX(
        kLocalDyn_LastCheckedDate, last ? ExtensionDate::NiceDateTPX(*last, true, true) : kLocal_Never));
    mCheckAtStartup->SetValue(
        CorePreferences::GetPrefsBoolValue(QStringLiteral("CheckUpdatesAtStartup"), QString(), false));
    assigning_values = remembered;
}

void ccSoftwareUpdate::chkSUCheckAtStartup_Action()
{
    if (assigning_values) return;
    CorePreferences::SetPrefsValue(QStringLiteral("CheckUpdatesAtStartup"), mCheckAtStartup->Value(), false, QString());
}

void ccSoftwareUpdate::UpdateFromStatus(qint64 value, qint64 maximum, bool busy, const QString& message)
{
    if (busy) {
        mSmallStatus->SetVisible(false);
        mBar->SetVisible(true);
        mCheckNow->SetEnabled(false);
        mBigStatus->SetText(message);
        mBar->SetValue(double(value));
        mBar->SetMaximum(double(maximum));
        return;
    }
    mSmallStatus->SetVisible(true);
    mBar->SetVisible(false);
    mCheckNow->SetEnabled(true);
    // Idle: the stored outcome replaces the running message.
    mBigStatus->SetText(CorePreferences::GetPrefsStrValue(QStringLiteral("SoftwareUpdateLastMsg")));
    // Here the default is the current time, so with no stored check time the label shows now
    // rather than the never-checked text.
    const std::optional<DateTime> last = CorePreferences::GetPrefsDateValue(QStringLiteral("SoftwareUpdateLastCheck"),
                                                                            DateTime::Now(), QString());
    mSmallStatus->SetText(ExtensionDate::NiceDateTPX(last ? *last : DateTime::Now(), true, true));
    mBar->SetValue(0);
    mBar->SetMaximum(100);
}

void ccSoftwareUpdate::CentreCheckNow()
{
    // With the page 481 wide and the button 110 wide, (481 − 110) / 2 = 185.5, truncated to 185,
    // which is the left edge the constructor gives the button.
    if (mCheckNow) mCheckNow->SetLeft(int((Width() - mCheckNow->Width()) / 2.0));
}
