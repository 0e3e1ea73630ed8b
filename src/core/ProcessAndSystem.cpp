#include "core/GlobalMethods.h"
#include "platform/runtime/Thread.h"

#include "app/StartupState.h"
#include "platform/files/SpecialFolder.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Host.h"
#include "platform/system/SystemInfo.h"

#include <cstdlib>

namespace GlobalMethods {

RandomPtr MasterRandom;
FolderItemPtr xHomeStatic;

FolderItemPtr UserHomeActualTPX()
{
    if (!xHomeStatic) xHomeStatic = SpecialFolder::UserHome();
    return xHomeStatic;
}

QString GetSystemVersion(bool versionOnly)
{
    int major, minor, build;
    SystemInfo::VersionTripleFromRelease(SystemInfo::KernelRelease(), major, minor, build);
    QString version = QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(build);
    if (versionOnly) return version;
    return SystemInfo::OSName() + u' ' + version;
}

bool IsAtLeastOSVersion(const QString& version) { return CompareVersions(version, GetSystemVersion(true)) != 1; }

bool DebuggingEnabledTPX() { return Startup::CachedDebugMode; }

void ForceQuit()
{
    Host().ExitProcess(0);
    std::_Exit(0); // a host must not return from ExitProcess; end here should one do so
}

QString GetBundleName() { return QStringLiteral("Quillmere II"); }

bool IsSandboxed()
{
    // The process's own environment is always at hand here, so the test cannot fail.
    if (!qEnvironmentVariableIsSet("APP_SANDBOX_CONTAINER_ID")) return false;
    System::DebugLog(QStringLiteral("This app is Sandboxed. Please report any errors to us directly or turn Sandboxing "
                                    "off if any errors persist."));
    return true;
}

KillExternalAction KillExternalActionFor(int threadState)
{
    switch (threadState) {
    case Thread::Running: return KillExternalAction::Stop;
    case Thread::Paused:
    case Thread::Sleeping: return KillExternalAction::ResumeAndStop;
    default:
        // A waiting thread is blocked on something its owner does not hold;
        // waking it from here would leave that wait half done.
        return KillExternalAction::Nothing;
    }
}

void KillExternalTPX(Thread& thread)
{
    switch (KillExternalActionFor(thread.ThreadState())) {
    case KillExternalAction::Stop: thread.Stop(); break;
    case KillExternalAction::ResumeAndStop: thread.ResumeAndStop(); break;
    case KillExternalAction::Nothing: break;
    }
}

} // namespace GlobalMethods
