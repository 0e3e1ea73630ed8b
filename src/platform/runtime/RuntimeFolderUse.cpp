#include "platform/runtime/RuntimeFolderUse.h"

#include "platform/files/LocalNames.h"
#include "platform/files/RuntimeFolder.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/SessionSockets.h"

#include <atomic>

namespace RuntimeFolderUse {

namespace {

const char* const kVariable = "XDG_RUNTIME_DIR";

// Whether this process found the folder named refused; its environment no
// longer names it then.
std::atomic<bool> gRefused = false;

} // namespace

void SettleAtStart()
{
    const QByteArray named = qgetenv(kVariable);
    // Unset or empty: the libraries use their own places, as ever.
    if (named.isEmpty()) return;
    const QString path = LocalNames::FromBytes(named);
    const RuntimeFolder::Judged judged = RuntimeFolder::Judge(path);
    if (judged.Refusal.isEmpty()) return;
    SessionSockets::CarryOutOf(judged);
    qunsetenv(kVariable);
    gRefused = true;
    // The log is the standard error stream, there from the start.
    System::DebugLog(QStringLiteral("The runtime folder XDG_RUNTIME_DIR names is not used; the libraries and the "
                                    "programs started use their own places for the player instead: ")
                     + path + QStringLiteral(": ") + judged.Refusal);
}

HeldFolderPtr ForHandoff()
{
    const QByteArray named = qgetenv(kVariable);
    if (named.isEmpty()) return gRefused ? RuntimeFolder::HoldFallback() : nullptr;
    const RuntimeFolder::Judged judged = RuntimeFolder::Judge(LocalNames::FromBytes(named));
    if (judged.Refusal.isEmpty()) return judged.Folder;
    // Named still but refused now: this process did not settle it at start,
    // or the folder changed since.
    return RuntimeFolder::HoldFallback();
}

} // namespace RuntimeFolderUse
