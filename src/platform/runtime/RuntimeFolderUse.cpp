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
    // Unset or empty: the libraries use their own places, as ever.
    if (named.isEmpty()) return;
    const QString path = LocalNames::FromBytes(named);
    const RuntimeFolder::Judged judged = RuntimeFolder::Judge(path);
    if (judged.Refusal.isEmpty()) return;
    SessionSockets::CarryOutOf(judged);
    qunsetenv(kVariable);
    // The log is the standard error stream, there from the start.
    System::DebugLog(QStringLiteral("The runtime folder XDG_RUNTIME_DIR names is not used; the libraries and the "
                                    "programs started use their own places for the player instead: ")
                     + path + QStringLiteral(": ") + judged.Refusal);
}

} // namespace RuntimeFolderUse
