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
    const QString version = QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(build);
    if (versionOnly) return version;
    return SystemInfo::OSName() + u' ' + version;
}

bool IsAtLeastOSVersion(const QString& version)
{
    return CompareVersions(version, GetSystemVersion(true)) != 1;
}

bool DebuggingEnabledTPX()
{
    return Startup::CachedDebugMode;
}

void ForceQuit()
{
    Host().ExitProcess(0);
    std::_Exit(0); // a host must not return from ExitProcess; end here should one do so
}

QString GetBundleName()
{
    return QStringLiteral("Quillmere II");
}

bool IsSandboxed()
{
    // The process's own environment is always at hand here, so the test cannot fail.
    if (!qEnvironmentVariableIsSet("APP_SANDBOX_CONTAINER_ID")) return false;
    System::DebugLog(QStringLiteral("This app is Sandboxed. Please report any errors to us directly or turn Sandboxing "
                                    "off if any errors persist."));
    return true;
}

void KillExternalTPX(Thread& thread)
{
    switch (thread.ThreadState()) {
    case Thread::Running:
    case Thread::Waiting:
        thread.Stop();
        break;
    case Thread::Paused:
    case Thread::Sleeping:
        thread.ResumeAndStop();
        break;
    default:
        break;
    }
}

} // namespace GlobalMethods
