/*
 * Starts update checks and relays their progress. ShowCheckForUpdates refuses when the user is
 * offline (tested only for non-silent checks) or when a check is already busy, and tells the user
 * unless silent. A missing checker is reported even when silent. Otherwise it puts the progress
 * pages into the busy state, records whether the user asked, and sends a GET to UpdateCheckURL.
 * SoftwareUpdateProgress is the one fan-out that the socket callbacks use, and it prunes pages
 * whose window is gone.
 */
#include "updates/UpdateCheck.h"

#include "app/App.h"
#include "core/MakerWebSite.h"
#include "platform/net/Network.h"
#include "platform/system/SystemInfo.h"
#include "platform/values/LineEndings.h"
#include "platform/values/URLCoding.h"
#include "ui/windows/MsgBox.h"
#include "updates/LegacyUpdateEngine.h"

namespace {
void Tell(const QString& header, const QString& explanation = QString())
{
    // An empty explanation shows the header alone; otherwise a blank line separates the header
    // from the explanation.
    CoreBasicUI::MsgBoxTPX(explanation.isEmpty() ? header : header + EndOfLine() + EndOfLine() + explanation, false,
                           true, false, nullptr);
}
} // namespace

namespace CoreWhiteLabel {

QString UpdateCheckURL()
{
    // Each query value is URL-encoded. Without an App, appversion is sent empty.
    const QString version = App() ? App()->ShortVersion() : QString();
    return MakerWebURL(QStringLiteral("https"),
                       QStringLiteral("/postback/versioncheck.php") + QStringLiteral("?fullappname=")
                           + EncodingToURLMBS(QStringLiteral("Quillmere II")) + QStringLiteral("&appversion=")
                           + EncodingToURLMBS(version) + QStringLiteral("&sysplatform=")
                           + EncodingToURLMBS(SystemInfo::OSName()) + QStringLiteral("&sysversion=")
                           + EncodingToURLMBS(SystemInfo::KernelRelease()) + QStringLiteral("&type=normal"));
}

void SoftwareUpdateProgress(qint64 value, qint64 maximum, bool busy, const QString& message)
{
    // Walking from the end means erasing index i never shifts an entry that has not yet been
    // visited.
    for (qsizetype i = qsizetype(xUpdateGUIs.size()) - 1; i >= 0; --i) {
        if (i >= qsizetype(xUpdateGUIs.size())) continue; // a page may leave the list while it updates
        // The shared_ptr copy keeps the page alive while it updates, even if the list drops it.
        const std::shared_ptr<SoftwareUpdateProgressView> page = xUpdateGUIs[size_t(i)];
        if (!page || !page->HasWindow())
            xUpdateGUIs.erase(xUpdateGUIs.begin() + i);
        else
            page->UpdateFromStatus(value, maximum, busy, message);
    }
}

} // namespace CoreWhiteLabel

namespace CoreBasicUI {

void ShowCheckForUpdates(const QString&, bool silent)
{
    if (!silent && !Network::IsConnected()) {
        Tell(QStringLiteral("Cannot check for updates without an internet connection."),
             QStringLiteral("Please connect to the internet and try again."));
        return;
    }
    if (!xUpdateChecker) {
        Tell(QStringLiteral("Cannot check for updates as this copy of Quillmere II is damaged."),
             QStringLiteral("Please redownload this product from our web site."));
        return;
    }
    if (xUpdateChecker->LikelyBusy) {
        if (!silent)
            Tell(QStringLiteral("Cannot check for updates while another update checking process is still active."));
        return;
    }
    // This runs before Get, so pages show busy at 0 of 100 until data arrives. showAllNotices is
    // set first because ParsePage reads it when the reply comes.
    CoreWhiteLabel::SoftwareUpdateProgress(0, 100, true, QStringLiteral("Checking..."));
    xUpdateChecker->showAllNotices = !silent;
    xUpdateChecker->Get(CoreWhiteLabel::UpdateCheckURL());
}

} // namespace CoreBasicUI
