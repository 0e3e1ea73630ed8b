/*
 * Asks the maker's site for the latest notice and shows it in its own window when the user has not
 * yet dealt with it. The socket handlers log events; only a success reply's content reaches
 * PageReceived. PageReceived reads the reply with ReadWebNoticeReply and drops ids held in the
 * acknowledged or ignored preference lists or already open in a wndWebNotice. It also drops pages
 * the HTML viewer refuses, and otherwise opens a new notice window. CheckForWebNotices builds the
 * request with WebNoticeURL and sends it through the single client.
 */
#include "updates/WebNotices.h"

#include "app/App.h"
#include "core/GlobalMethods.h"
#include "core/MakerWebSite.h"
#include "core/UniversalExtension.h"
#include "core/XMLData.h"
#include "platform/gui/HTMLViewer.h"
#include "platform/net/Network.h"
#include "platform/runtime/DebugLog.h"
#include "platform/system/SystemInfo.h"
#include "platform/values/URLCoding.h"
#include "storage/CorePreferences.h"
#include "updates/UpdateClients.h"
#include "updates/wndWebNotice.h"

#include <algorithm>

namespace {

void DebugLine(const QString& line)
{
    // Routine steps log only while debugging is enabled; a reply that cannot be parsed or shown is
    // logged in any case.
    if (GlobalMethods::DebuggingEnabledTPX()) System::DebugLog(line);
}

bool Holds(const std::vector<qint64>& ids, qint64 id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

std::vector<qint64> StoredIds(const char* key)
{
    // Reads a comma-separated preference, such as "WebNoticesAcknowledged", as a list of integers.
    return UniversalExtension::SplitIntegerArrayTPX(CorePreferences::GetPrefsStrValue(QString::fromLatin1(key)),
                                                    QStringLiteral(","));
}

} // namespace

WebNotices::WebNotices()
{
    Error = [](HTTPSocketTPX&, const RuntimeException& error) {
        DebugLine(QStringLiteral("WebNotices Error Code: ") + QString::number(error.ErrorNumber));
        DebugLine(QStringLiteral("WebNotices Error Message: ") + error.Message);
    };
    HeadersReceived = [](HTTPSocketTPX&, const QString&, qint64) {
        DebugLine(QStringLiteral("WebNotices.HeadersReceived()"));
    };
    ContentReceived = [this](HTTPSocketTPX&, const QString&, qint64 status, const QString& content) {
        // An error page is no notice, whatever it holds.
        if (!IsSuccessStatus(status)) {
            DebugLine(QStringLiteral("WebNotices Error Message: ") + ServerStatusMessage(status));
            return;
        }
        PageReceived(content);
    };
    FileReceived = [](HTTPSocketTPX&, const QString&, qint64, const FolderItemPtr&) {
        DebugLine(QStringLiteral("WebNotices.DownloadComplete()"));
    };
}

WebNoticeReply ReadWebNoticeReply(const QString& content)
{
    WebNoticeReply reply;
    const XMLDataPtr document = XMLData::CreateFromString(UniversalExtension::EnsureUTF8EncodingTPX(content), false);
    // A reply that is no XML document comes back with parsed false; PageReceived logs it and
    // stops.
    if (!document->Exists()) return reply;
    reply.parsed = true;
    const XMLDataPtr notice = document->GetXMLData(QStringLiteral("latestnotice"));
    // A document without a latestnotice element is parsed but has no notice, so nothing is shown.
    if (!notice->Exists()) return reply;
    reply.hasNotice = true;
    // The id is read like one field of a stored list: a number cut toward
    // zero, 0 when there is none.
    const std::vector<qint64> read = UniversalExtension::SplitIntegerArrayTPX(
        notice->GetRawString(QStringLiteral("UUID"), QString()), QString());
    // For example, a UUID of "42" gives 42, and an empty one gives 0; a 0 id is then compared with
    // the stored lists like any other.
    reply.id = read.empty() ? 0 : read.front();
    reply.message = notice->GetRawString(QStringLiteral("message"), QString());
    return reply;
}

void WebNotices::PageReceived(const QString& content)
{
    DebugLine(QStringLiteral("WebNotices.PageReceived()"));
    const WebNoticeReply reply = ReadWebNoticeReply(content);
    if (!reply.parsed) {
        System::DebugLog(QStringLiteral("WebNotices.PageReceived(); Web Notice XML could not be parsed."));
        return;
    }
    if (!reply.hasNotice) {
        DebugLine(QStringLiteral(
            "WebNotices.PageReceived(); There was no notice for this product in the Web Notice XML feed."));
        return;
    }
    const qint64 id = reply.id;
    // Both lists are read from the preferences again on each reply, so an acknowledgement or
    // ignore stored since the last check already counts.
    if (Holds(StoredIds("WebNoticesAcknowledged"), id) || Holds(StoredIds("WebNoticesIgnored"), id)) return;

    DebugLine(QStringLiteral("WebNotices.PageReceived(); Showing Notice..."));
    if (class App* app = App()) {
        // Any open notice window with the same id ends the check, so one notice never gets a
        // second window.
        for (int i = app->WindowCount() - 1; i >= 0; --i) {
            auto window = std::dynamic_pointer_cast<wndWebNotice>(app->Window(i));
            if (window && window->ThisUUID == id) return;
        }
    }

    // A page the viewer would refuse is no notice to show. Its id goes into
    // neither list, which say what the player did with a notice; the next
    // check judges it again, which costs no more than reading it.
    const QString refusal = HTMLViewer::PageRefusal(reply.message);
    if (!refusal.isEmpty()) {
        System::DebugLog(QStringLiteral("WebNotices.PageReceived(); The notice cannot be shown: ") + refusal);
        return;
    }
    auto window = Window::New<wndWebNotice>();
    // The flag is raised only while the id and the page are set and is lowered before the window
    // is shown.
    window->assigning_values = true;
    window->ThisUUID = id;
    window->htmlMessage()->LoadTemporaryPageTPX(reply.message);
    window->assigning_values = false;
    window->Show(QString(), false);
}

namespace CoreWhiteLabel {

QString WebNoticeURL()
{
    // Without an App the short version is sent empty.
    const QString version = App() ? App()->ShortVersion() : QString();
    // Each parameter value is URL-encoded; the two trailing flags are fixed text.
    return MakerWebURL(QStringLiteral("https"),
                       QStringLiteral("/postback/checkannouncements.php") + QStringLiteral("?productsku=")
                           + EncodingToURLMBS(QStringLiteral("Quillmere II")) + QStringLiteral("&shortversion=")
                           + EncodingToURLMBS(version) + QStringLiteral("&osname=")
                           + EncodingToURLMBS(SystemInfo::OSName()) + QStringLiteral("&osversion=")
                           + EncodingToURLMBS(SystemInfo::KernelRelease())
                           + QStringLiteral("&appstore=False&orbenhall=False"));
}

void CheckForWebNotices()
{
    // Each guard returns silently and nothing is retried; the next call, from the twelve-hour
    // timer, tries again.
    if (!xWebNoticeChecker) return;
    if (xWebNoticeChecker->LikelyBusy) return;
    if (!Network::IsConnected()) return;
    // The answer arrives asynchronously through ContentReceived, which passes only success replies
    // on to PageReceived.
    xWebNoticeChecker->Get(WebNoticeURL());
}

} // namespace CoreWhiteLabel
