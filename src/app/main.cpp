#include "app/EarlyStartup.h"
#include "platform/files/TemporaryFolder.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeFolderUse.h"
#include "platform/system/ChildSignal.h"

int main(int argc, char** argv)
{
    ChildSignal::TakeDefault();
    // Before any thread starts and before any library is asked for these
    // folders (each keeps its first answer): a folder others may change is
    // never handed on, to a library or a process.
    RuntimeFolderUse::SettleAtStart();
    TemporaryFolder::SettleEnvironment();
    RuntimeEndProcess(ProgramEntry(argc, argv));
}
