#include "app/EarlyStartup.h"
#include "platform/files/TemporaryFolder.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeFolderUse.h"

#include <csignal>

int main(int argc, char** argv)
{
    // A launcher that ignores SIGCHLD passes that on through exec: the system
    // would then reap every process this one starts by itself, and each wait
    // for one (the handoff's helper, a program run to its end) would find
    // none and take that for failure. Set first, before any thread starts,
    // and so inherited by every process started.
    struct sigaction childEnded {};
    childEnded.sa_handler = SIG_DFL;
    sigemptyset(&childEnded.sa_mask);
    ::sigaction(SIGCHLD, &childEnded, nullptr);
    // Before any thread starts and before any library is asked for these
    // folders (each keeps its first answer): a folder others may change is
    // never handed on, to a library or a process.
    RuntimeFolderUse::SettleAtStart();
    TemporaryFolder::SettleEnvironment();
    RuntimeEndProcess(ProgramEntry(argc, argv));
}
