#include "dialogs/LibraryWindows.h"

#include "app/App.h"
#include "platform/runtime/Host.h"

namespace CoreBasicUI {

void AskToRate() {}

void ShowAboutWindow()
{
    class App* app = App();
    const QString version = app ? app->PackageInfo() + QStringLiteral("\n\n") + app->LongVersion()
                                : QStringLiteral("Quillmere II");
    Host().ShowPlainMessage(version);
}

} // namespace CoreBasicUI

namespace CoreWhiteLabel {

void ShowPreferencesWindow()
{
    Host().ShowPlainMessage(QStringLiteral("The preferences window is not part of this version of Quillmere II."));
}

} // namespace CoreWhiteLabel
