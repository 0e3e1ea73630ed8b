#include "updates/UpdateClients.h"

#include "app/StartupState.h"
#include "platform/files/FolderItem.h"
#include "platform/runtime/Host.h"
#include "platform/values/LineEndings.h"
#include "storage/CorePreferences.h"
#include "storage/SupportFiles.h"
#include "ui/windows/MsgBox.h"

namespace CoreWhiteLabel {

// Without a client there is nothing to ask; this build creates none.
void CheckForWebNotices() {}

void ShowReleaseNotes()
{
    const FolderItemPtr file = FolderItemExtension::GetLocalSupportFileTPX(false, QStringList{QStringLiteral("versionhistory.html")});
    if (!file || !file->Exists()) {
        CoreBasicUI::MsgBoxTPX(QStringLiteral("Failed to locate the version history for this product.") + EndOfLine()
                                   + EndOfLine()
                                   + QStringLiteral("Please redownload and install this application. If the problem "
                                                    "persists, please contact Brindlewick Software, Inc.."),
                               false, true, false, nullptr);
        return;
    }
    Host().ShowURL(file->URLPath());
}

} // namespace CoreWhiteLabel

void TimerCheckWebGlobal::Event_Action()
{
    if (!Startup::ApplicationStartupHandled) return;
    if (CorePreferences::GetPrefsBoolValue(QStringLiteral("CheckUpdatesAtStartup"), QString(), false))
        CoreBasicUI::ShowCheckForUpdates(QString(), true);
    if (!CorePreferences::GetPrefsBoolValue(QStringLiteral("WebNoticesCheckDisabled"), QString(), false))
        CoreWhiteLabel::CheckForWebNotices();
}
