#include "platform/runtime/RuntimeFolderUse.h"

#include "platform/files/LocalNames.h"
#include "platform/files/RuntimeFolder.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/SessionSockets.h"

namespace RuntimeFolderUse {

namespace {

const char* const kVariable = "XDG_RUNTIME_DIR";

} // namespace

void SettleAtStart()
{
    const QByteArray named = qgetenv(kVariable);
    // The log is the standard error stream, there from the start.
    if (named.isEmpty()) {
        // The libraries use their own places, as ever.
        System::DebugLog(
            QStringLiteral("No runtime folder is named (XDG_RUNTIME_DIR is %1); the libraries and the "
                           "programs started use their own places for the player")
                .arg(qEnvironmentVariableIsSet(kVariable) ? QStringLiteral("empty") : QStringLiteral("not set")));
        return;
    }
    const QString path = LocalNames::FromBytes(named);
    const RuntimeFolder::Judged judged = RuntimeFolder::Judge(path);
    if (judged.Refusal.isEmpty()) return;
    SessionSockets::CarryOutOf(judged);
    qunsetenv(kVariable);
    System::DebugLog(QStringLiteral("The runtime folder XDG_RUNTIME_DIR names is not used; the libraries and the "
                                    "programs started use their own places for the player instead: ")
                     + path + QStringLiteral(": ") + judged.Refusal);
}

HeldFolderPtr ForHandoff()
{
    const QByteArray named = qgetenv(kVariable);
    // None named, or one refused at the start: two starts meet in the same
    // folder of the player's own either way.
    if (named.isEmpty()) return RuntimeFolder::HoldFallback();
    const RuntimeFolder::Judged judged = RuntimeFolder::Judge(LocalNames::FromBytes(named));
    if (judged.Refusal.isEmpty()) return judged.Folder;
    // Named still but refused now: this process did not settle it at start,
    // or the folder changed since.
    return RuntimeFolder::HoldFallback();
}

} // namespace RuntimeFolderUse
