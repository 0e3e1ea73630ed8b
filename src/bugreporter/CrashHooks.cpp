/*
 * Installs the native-fault hook and the C++ terminate hook, each at most once per run. Both get a
 * pointer to AppCrashed, and the native one also to CrashWindowOpen, so each hook can read the
 * crash road's state itself. SetCrashWindowCommand prepares the launcher that shows a native
 * fault's crash window from a fresh process.
 */
#include "bugreporter/CrashHooks.h"

#include "bugreporter/BugReporter.h"
#include "bugreporter/CrashLogCheck.h"
#include "bugreporter/CrashReportWindow.h"
#include "core/GlobalMethods.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Host.h"
#include "platform/system/CrashReportFile.h"
#include "platform/system/CrashSignals.h"
#include "platform/system/CrashWindowLauncher.h"
#include "platform/system/TerminateHook.h"

namespace BugReporter::CrashHooks {

namespace {
// Separate flags let each hook be installed once on its own.
bool gNativeHookMade = false;
bool gCppHookMade = false;
} // namespace

void CppExceptionCaught()
{
    HandleCrash(QStringLiteral("C++ exception"), nullptr, nullptr, QString());
    // The exit follows the return of HandleCrash, so it comes after the crash window has closed,
    // or at once when a crash was already handled.
    Host().ExitProcess(1);
}

void SetCrashWindowCommand(const QString& program, const QStringList& leadingArguments,
                           const QList<QByteArray>& environment)
{
    // The crash-report option is appended after the leading arguments; the report's path is not
    // added here.
    CrashWindowLauncher::Prepare(program, leadingArguments + QStringList{QString::fromLatin1(kCrashReportOption)},
                                 environment);
}

void InstallOnce()
{
    if (!gNativeHookMade) {
        gNativeHookMade = true;
        const Application* app = Application::Current();
        // Without a folder for reports a fault still shows its crash window,
        // with the report kept in memory.
        const FolderItemPtr reports = DiagnosticReportsFolder();
        // Without a reports folder an empty path is passed; without a current application the
        // version is empty.
        CrashReportFile::Prepare(reports ? reports->NativePath() : QString(), ApplicationName(),
                                 app ? app->ShortVersion() : QString());
        CrashSignals::Install(&AppCrashed, &CrashWindowOpen);
    }
    if (!gCppHookMade) {
        gCppHookMade = true;
        TerminateHook::Install(CppExceptionCaught, &AppCrashed);
    }
}

} // namespace BugReporter::CrashHooks
