/*
 * Shows the release notes in a version-history window, and runs the checks of the re-check timer.
 * ShowReleaseNotes reports a missing notes file in a message box. If a version-history window is
 * already open, it comes to the front. Otherwise a new window loads the file's URL. The timer's
 * Event_Action waits for start-up to be handled, then starts the silent update check and the
 * web-notice check, each as its preference allows.
 */
#include "updates/UpdateClients.h"

#include "app/App.h"
#include "app/StartupState.h"
#include "platform/files/FolderItem.h"
#include "platform/values/LineEndings.h"
#include "storage/CorePreferences.h"
#include "storage/SupportFiles.h"
#include "ui/windows/MsgBox.h"
#include "updates/wndVersionHistory.h"

namespace CoreWhiteLabel {

void ShowReleaseNotes()
{
    const FolderItemPtr file = FolderItemExtension::GetLocalSupportFileTPX(
        false, QStringList{QStringLiteral("versionhistory.html")});
    // A null item and one that does not exist on disk get the same message, and no window opens.
    if (!file || !file->Exists()) {
        CoreBasicUI::MsgBoxTPX(QStringLiteral("Failed to locate the version history for this product.") + EndOfLine()
                                   + EndOfLine()
                                   + QStringLiteral("Please redownload and install this application. If the problem "
                                                    "persists, please contact Brindlewick Software, Inc.."),
                               false, true, false, nullptr);
        return;
    }
    if (class App* app = App()) {
        for (int i = 0; i < app->WindowCount(); ++i) {
            // The first open version-history window found is shown as it is; the file is not
            // loaded into it again.
            if (auto open = std::dynamic_pointer_cast<wndVersionHistory>(app->Window(i))) {
                open->Show();
                return;
            }
        }
    }
    auto window = Window::New<wndVersionHistory>();
    // A page the viewer cannot read leaves the window empty; nothing else is said.
    try {
        window->htmlMessage()->LoadURL(file->URLPath());
    } catch (const OLEException&) {
    }
    window->Show(QString(), false);
}

} // namespace CoreWhiteLabel

void TimerCheckWebGlobal::Event_Action()
{
    // A firing before start-up has been handled checks nothing at all.
    if (!Startup::ApplicationStartupHandled) return;
    // The update check runs only when this preference is set. The web-notice check below runs
    // unless its preference disables it, since both default to false.
    if (CorePreferences::GetPrefsBoolValue(QStringLiteral("CheckUpdatesAtStartup"), QString(), false))
        CoreBasicUI::ShowCheckForUpdates(QString(), true);
    if (!CorePreferences::GetPrefsBoolValue(QStringLiteral("WebNoticesCheckDisabled"), QString(), false))
        CoreWhiteLabel::CheckForWebNotices();
}
