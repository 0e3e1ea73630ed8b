/*
 * Turns the update server's reply into stored preferences and, when a newer version is posted,
 * into an update window. The constructor wires three socket callbacks. Progress goes to
 * SoftwareUpdateProgress. A socket error or a non-success status goes through ConnectionFailed. A
 * successful reply goes through ParsePage, whose outcome text is stored as SoftwareUpdateLastMsg
 * along with the reply time. ParsePage reads the feed with ReadUpdateFeed, compares the posted
 * version with RunningVersion, and then either reports the outcome or opens one
 * wndUpdateAvailable. Each ending callback puts the progress pages back to idle with (0, 0,
 * false).
 */
#include "updates/LegacyUpdateEngine.h"

#include "app/App.h"
#include "core/GlobalLocalization.h"
#include "core/GlobalMethods.h"
#include "core/XMLData.h"
#include "platform/gui/Label.h"
#include "platform/runtime/DebugLog.h"
#include "platform/values/DateTime.h"
#include "platform/values/LineEndings.h"
#include "storage/CorePreferences.h"
#include "ui/controls/forms/CheckboxTPX.h"
#include "ui/controls/htmlview/HTMLViewerTPX.h"
#include "ui/windows/MsgBox.h"
#include "updates/UpdateCheck.h"
#include "updates/wndUpdateAvailable.h"

#include <cmath>

namespace {

// The name of the child element that ReadUpdateFeed looks up as the product's entry in the feed.
const QString kProductEntry = QStringLiteral("quillmereii");

} // namespace

UpdateFeedEntry ReadUpdateFeed(const QString& content, bool showErrors)
{
    UpdateFeedEntry entry;
    const XMLDataPtr feed = XMLData::CreateFromString(content, showErrors);
    // The flags are set in stages, so a caller can tell "not XML" from "no product entry". Missing
    // child values come back as empty strings.
    if (!feed->Exists()) return entry;
    entry.parsed = true;
    const XMLDataPtr product = feed->GetXMLData(kProductEntry);
    if (!product->Exists()) return entry;
    entry.hasProduct = true;
    entry.version = product->GetRawString(QStringLiteral("version"), QString());
    entry.downloadURL = product->GetRawString(QStringLiteral("winpath"), QString());
    entry.releaseNotes = product->GetRawString(QStringLiteral("releasenotes"), QString());
    entry.requirements = product->GetRawString(QStringLiteral("requirements_win"), QString());
    return entry;
}

LegacyUpdateEngine::LegacyUpdateEngine()
{
    ReceivingProgressed = [](HTTPSocketTPX&, qint64 received, qint64 total, const QByteArray& newData) {
        // A total of 0 means the size is unknown, so the pages get an indeterminate "Checking..."
        // with a maximum of 0.
        if (total == 0) {
            CoreWhiteLabel::SoftwareUpdateProgress(0, 0, true, QStringLiteral("Checking..."));
            return;
        }
        // Example: received 4000, newData 1000, total 10000 gives (5000 / 10000) * 100 = 50, which
        // is sent as 50 of 100.
        const double share = double(received + newData.size()) / double(total) * 100.0;
        CoreWhiteLabel::SoftwareUpdateProgress(qint64(std::floor(share)), 100, true, QStringLiteral("Checking..."));
    };
    Error = [](HTTPSocketTPX&, const RuntimeException& error) { ConnectionFailed(error.Message); };
    ContentReceived = [this](HTTPSocketTPX&, const QString&, qint64 status, const QString& content) {
        // An error page, a redirect or an empty answer is no feed, whatever it
        // holds: the check failed like a connection that broke.
        if (!IsSuccessStatus(status)) {
            ConnectionFailed(ServerStatusMessage(status));
            return;
        }
        // The time is taken before ParsePage, which may show a message box or open a window, so
        // the stored check time is when the reply arrived.
        const DateTime arrived = DateTime::Now();
        const QString outcome = ParsePage(content);
        // The outcome is stored only for a success status; the failure path stores "Error: " plus
        // its message under the same key.
        CorePreferences::SetPrefsValue(QStringLiteral("SoftwareUpdateLastMsg"), outcome);
        CorePreferences::SetPrefsValue(QStringLiteral("SoftwareUpdateLastCheck"), std::optional<DateTime>(arrived));
        CoreWhiteLabel::SoftwareUpdateProgress(0, 0, false, QString());
    };
}

void LegacyUpdateEngine::ConnectionFailed(const QString& message)
{
    CorePreferences::SetPrefsValue(QStringLiteral("SoftwareUpdateLastMsg"), QStringLiteral("Error: ") + message);
    CoreWhiteLabel::SoftwareUpdateProgress(0, 0, false, QString());
}

QString LegacyUpdateEngine::RunningVersion()
{
    // With no App the result is an empty string; versions 2, 1 and 0 give "2.1.0".
    const class App* app = App();
    if (!app) return QString();
    return QStringLiteral("%1.%2.%3").arg(app->MajorVersion()).arg(app->MinorVersion()).arg(app->BugVersion());
}

QString LegacyUpdateEngine::ReleaseNotesPage(const QString& releaseNotes)
{
    return QStringLiteral(
               "<html><head><title>Update Available</title>"
               "<style type='text/css'>body {font-family:Verdana;font-size:11px;padding:0px;margin:10px;}</style>"
               "</head><body bgcolor='#FFFFFF'>")
           + releaseNotes + QStringLiteral("</body></html>");
}

QString LegacyUpdateEngine::ShownReleaseNotesPage(const QString& releaseNotes)
{
    QString page = ReleaseNotesPage(releaseNotes);
    // An empty refusal means the viewer accepts the page. Otherwise the replacement is built with
    // the same wrapper, and the reason goes only to the debug log.
    const QString refusal = HTMLViewer::PageRefusal(page);
    if (refusal.isEmpty()) return page;
    System::DebugLog(QStringLiteral("The release notes cannot be shown: ") + refusal);
    return ReleaseNotesPage(QStringLiteral("<p>The release notes of this version cannot be shown here.</p>"));
}

QString LegacyUpdateEngine::ParsePage(const QString& content)
{
    // showAllNotices is read once here. report shows a message box only for a check the user asked
    // for, but it always returns the outcome for storing.
    const bool asked = showAllNotices;
    auto report = [asked](const QString& outcome) {
        if (asked)
            CoreBasicUI::MsgBoxTPX(QStringLiteral("Software Update check has been run.") + EndOfLine() + EndOfLine()
                                       + outcome,
                                   false, true, false, nullptr);
        return outcome;
    };

    const UpdateFeedEntry entry = ReadUpdateFeed(content, asked);
    if (!entry.parsed) {
        // The whole reply is logged, so an unparsable feed can be inspected afterwards.
        QString outcome = report(QStringLiteral("Software Update XML could not be parsed."));
        System::DebugLog(QStringLiteral("Failed to parse update feed. Result returned was invalid."));
        System::DebugLog(content);
        return outcome;
    }
    if (!entry.hasProduct) return report(QStringLiteral("Software not found in Software Update XML feed."));

    const QString running = RunningVersion();
    const QString& posted = entry.version;
    // As used here: 0 means equal and a negative value means the posted version is older. A
    // positive value, such as posted "2.1.0" against running "2.0.3", goes on to offer the update.
    const qint64 comparison = GlobalMethods::CompareVersions(posted, running);
    if (comparison == 0) return report(QStringLiteral("No new software updates were available."));
    if (comparison < 0) return report(QStringLiteral("This copy is newer than posted on our site!"));

    QString outcome = GlobalLocalization::LocalizeTPX(QStringLiteral("An update to version ^0 is available."), posted);
    const QString skipped = CorePreferences::GetPrefsStrValue(QStringLiteral("SoftwareUpdateIgnoreVersion"));
    // A skipped version ends silently on an automatic check. A check the user asked for still
    // opens the window, with the do-not-remind box ticked below.
    if (skipped == posted && !asked) return outcome;

    // At most one window per posted version: one for this version stays as it
    // is, windows for other versions give way.
    if (class App* app = App()) {
        // Walks downward and re-checks the bound, skipping an index that closing a window has left
        // past the list's end. A match returns before the lower indexes are visited.
        for (int i = app->WindowCount() - 1; i >= 0; --i) {
            if (i >= app->WindowCount()) continue;
            auto window = std::dynamic_pointer_cast<wndUpdateAvailable>(app->Window(i));
            if (!window) continue;
            if (window->foundVersion == posted) return outcome;
            window->Close();
        }
    }

    auto window = Window::New<wndUpdateAvailable>();
    window->lblCurrentVersion()->SetText(
        GlobalLocalization::LocalizeTPX(QStringLiteral("What's new in version ^0:"), posted));
    window->SetDownloadURL(entry.downloadURL);
    window->Download().Version = posted;
    window->foundVersion = posted;
    window->lblRequirements()->SetText(entry.requirements);
    // The flag is restored to its earlier value rather than cleared, so a setting made by the
    // window itself survives.
    const bool assigning = window->assigning_values;
    window->assigning_values = true;
    if (CorePreferences::GetPrefsStrValue(QStringLiteral("SoftwareUpdateIgnoreVersion")) == posted)
        window->chkDoNotRemind()->SetValue(true);
    window->assigning_values = assigning;
    // A page the viewer refuses is replaced by the short notice from ShownReleaseNotesPage.
    window->htmlReleaseNotes()->LoadTemporaryPageTPX(ShownReleaseNotesPage(entry.releaseNotes));
    window->Show(QString(), false);
    return outcome;
}
