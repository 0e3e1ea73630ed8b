#include "platform/system/ChildSignal.h"

#include <csignal>

namespace ChildSignal {

void TakeDefault()
{
    // Flags 0 also clears SA_NOCLDWAIT, which reaps children the same way.
    struct sigaction childEnded {};
    childEnded.sa_handler = SIG_DFL;
    sigemptyset(&childEnded.sa_mask);
    ::sigaction(SIGCHLD, &childEnded, nullptr);
}

} // namespace ChildSignal
