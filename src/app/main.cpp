#include "app/EarlyStartup.h"
#include "platform/files/TemporaryFolder.h"
#include "platform/runtime/Runtime.h"

int main(int argc, char** argv)
{
    // Before any thread starts and before anything reads TMPDIR: a folder
    // others may change is never handed on, to a library or a process.
    TemporaryFolder::SettleEnvironment();
    RuntimeEndProcess(ProgramEntry(argc, argv));
}
