/*
 * Points XDG_STATE_HOME at the given folder for the length of BugReporter::CrashLogCheck, then
 * puts back the value read beforehand, and returns the first floating bug-reporter window among
 * the current application's windows, or null.
 */
#include "bugreporter/CrashLogOffer.h"

#include "bugreporter/BugReporter.h"
#include "bugreporter/BugReporterWindows.h"
#include "platform/runtime/Application.h"

#include <QFile>

std::shared_ptr<wndBugReporterFloating> CheckCrashLogsUnder(const QString& stateFolder)
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateFolder));
    BugReporter::CrashLogCheck();
    qputenv("XDG_STATE_HOME", saved);
    Application* app = Application::Current();
    for (int i = 0; app && i < app->WindowCount(); ++i)
        if (auto window = std::dynamic_pointer_cast<wndBugReporterFloating>(app->Window(i))) return window;
    return nullptr;
}
