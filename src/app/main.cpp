#include "app/EarlyStartup.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeFolderUse.h"

int main(int argc, char** argv)
{
    // Before any library is asked for the runtime folder: each keeps the first answer.
    RuntimeFolderUse::SettleAtStart();
    RuntimeEndProcess(ProgramEntry(argc, argv));
}
