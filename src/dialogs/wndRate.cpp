/*
 * Decides when to show the rating prompt and runs the prompt window. AskToRate stops if either
 * never-ask flag is set. Otherwise it measures 14 days from the last showing, or from the first
 * start if there is none, and when that time has passed it shows the window and stamps the showing
 * time. On opening, the window puts the product name and the day count into its label texts. Each
 * button stores its answer and closes the window.
 */
#include "dialogs/wndRate.h"

#include "core/ExtensionDate.h"
#include "core/GlobalLocalization.h"
#include "core/MakerWebSite.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/LibraryWindows.h"
#include "platform/gui/Label.h"
#include "platform/gui/PushButton.h"
#include "platform/runtime/Host.h"
#include "storage/CorePreferences.h"
#include "ui/graphics/ApplicationIconCanvas.h"
#include "ui/windows/ControlPlacement.h"

#include <cmath>

namespace CoreBasicUI {

// Moves both dates to a zero GMT offset, subtracts the seconds and truncates toward zero: 3.9 days
// gives 3, and now lying 1.5 days before firstStart gives -1.
qint64 DaysSince(const DateTime& firstStart, const DateTime& now)
{
    const double seconds = ExtensionDate::CopyWithNewGMTOffset(now, 0).SecondsFrom1970()
                           - ExtensionDate::CopyWithNewGMTOffset(firstStart, 0).SecondsFrom1970();
    return qint64(std::trunc(seconds / 60 / 60 / 24));
}

void AskToRate()
{
    // Either flag, set by the Don't Ask Again or Rate button, ends the check for good.
    if (CorePreferences::GetPrefsBoolValue(QStringLiteral("AppStoreRateDontAskAgain"), QString(), false)) return;
    if (CorePreferences::GetPrefsBoolValue(QStringLiteral("HasRated"), QString(), false)) return;
    const DateTime now = DateTime::Now();
    std::optional<DateTime> reference = CorePreferences::GetPrefsDateValue(QStringLiteral("AppStoreRateLastAsk"),
                                                                           std::nullopt, QString());
    // If the prompt was never shown, counting starts at the first start; with neither date stored,
    // no prompt is shown.
    if (!reference)
        reference = CorePreferences::GetPrefsDateValue(CorePreferences::FirstStartDateKey, std::nullopt, QString());
    if (!reference) return;
    // The stored dates keep their fixed offset, so 14 days are exactly 14 x 24 hours.
    const DateTime due = reference->AddDays(14);
    // The comparison is strict, so at exactly 14 days the prompt does not show yet.
    if (!(now.SecondsFrom1970() > due.SecondsFrom1970())) return;
    auto window = Window::New<wndRate>();
    window->Show(QString(), false);
    // Stamping the showing time means Not Now, Escape or closing the window each wait another 14
    // days, since they store nothing.
    CorePreferences::SetPrefsValue(QStringLiteral("AppStoreRateLastAsk"), std::optional<DateTime>(DateTime::Now()));
}

} // namespace CoreBasicUI

namespace {

// Shared setup for the two labels: multiline, black, not selectable, in the given font with its
// default size.
Label* PlaceLabel(wndRate& window, const char* name, const Bounds& bounds, const char* font, bool bold,
                  const QString& text)
{
    Label* label = AddPlaced<Label>(window, name, bounds, Anchor::TopLeft);
    label->SetMultiline(true);
    label->SetFontName(QString::fromLatin1(font));
    label->SetFontSize(0);
    label->SetBold(bold);
    label->SetTextColor(Qt::black);
    label->SetSelectable(false);
    label->SetText(text);
    return label;
}

// All three buttons share the row at top 165, 20 high.
PushButton* PlaceButton(wndRate& window, const char* name, int left, int width, const char* caption)
{
    PushButton* button = AddPlaced<PushButton>(window, name, {left, 165, width, 20}, Anchor::TopLeft);
    button->SetFontName(QStringLiteral("System"));
    button->SetCaption(QString::fromUtf8(caption));
    return button;
}

} // namespace

void wndRate::Layout()
{
    ApplyDialogLayout(*this, 500, 205);
    SetDefaultLocation(LocationMainScreen);
}

void wndRate::CreateControls() { _CreateControls0(); }

void wndRate::_CreateControls0()
{
    mIcon = AddPlaced<ApplicationIconCanvas>(*this, "cvsAppIcon", {20, 14, 64, 64}, Anchor::TopLeft);
    mBigInfo = PlaceLabel(*this, "lblBigInfo", {96, 14, 384, 51}, "System", true,
                          QStringLiteral("If you enjoy using ^0, would you mind taking a moment to rate it? It won't "
                                         "take more than a minute. Thanks for your support!"));
    mSmallInfo = PlaceLabel(*this, "lblSmallInfo", {96, 77, 372, 14}, "SmallSystem", false,
                            QStringLiteral("You have been using ^0 for ^1 days."));
    mDontAskAgain = PlaceButton(*this, "btnDontAskAgain", 20, 134, "Don't Ask Again");
    mDontAskAgain->Action = [this] { btnDontAskAgain_Action(); };
    mNotNow = PlaceButton(*this, "btnNotNow", 302, 86, "Not Now");
    // As the cancel button it answers Escape, and Rate as the default button answers Return.
    mNotNow->SetCancel(true);
    mNotNow->Action = [this] { btnNotNow_Action(); };
    mRate = PlaceButton(*this, "btnRate", 400, 80, "Rate");
    mRate->SetDefault(true);
    mRate->Action = [this] { btnRate_Action(); };
}

// The window base's Window, File and View commands are all the window answers.
void wndRate::AddMenuHandlers() { WindowTPX::AddMenuHandlers(); }

// A missing first-start date falls back to now, which gives 0 days. The placeholders are replaced
// in the texts set when the controls were made.
void wndRate::OnOpen()
{
    const DateTime now = DateTime::Now();
    const std::optional<DateTime> firstStart = CorePreferences::GetPrefsDateValue(CorePreferences::FirstStartDateKey,
                                                                                  now, QString());
    const qint64 days = CoreBasicUI::DaysSince(firstStart.value_or(now), now);
    const QString product = QStringLiteral("Quillmere II");
    mBigInfo->SetText(GlobalLocalization::LocalizeTPX(mBigInfo->Text(), product));
    mSmallInfo->SetText(GlobalLocalization::LocalizeTPX(mSmallInfo->Text(), product, QString::number(days)));
}

// HasRated is stored right after the review page is asked for, so AskToRate never shows the prompt
// again.
void wndRate::btnRate_Action()
{
    Host().ShowURL(CoreWhiteLabel::MakerWebURL(QStringLiteral("https"),
                                               QStringLiteral("/products/review.php?family_sku=quillmereii")));
    CorePreferences::SetPrefsValue(QStringLiteral("HasRated"), true, false, QString());
    Close();
}

void wndRate::btnNotNow_Action() { Close(); }

void wndRate::btnDontAskAgain_Action()
{
    CorePreferences::SetPrefsValue(QStringLiteral("AppStoreRateDontAskAgain"), true, false, QString());
    Close();
}
