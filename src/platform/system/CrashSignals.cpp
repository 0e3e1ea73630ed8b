#include "platform/system/CrashSignals.h"

#include "platform/system/CrashReportFile.h"

#include <csignal>
#include <cstdlib>

namespace {

volatile sig_atomic_t gInHandler = 0;
bool gInstalled = false;
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

void Handler(int signal, siginfo_t* info, void*)
{
    // A fault while the report is being written ends the process at once.
    if (!gInHandler) {
        gInHandler = 1;
        if (signal == SIGABRT || !info) CrashReportFile::Write(CrashSignals::Name(signal));
        else CrashReportFile::WriteWithAddress(CrashSignals::Name(signal), info->si_addr);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

namespace CrashSignals {

const char* Name(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

void Install()
{
    if (gInstalled) return;
    gInstalled = true;
    // Kept for the whole run; a stack overflow has used up the thread's own.
    static const size_t kStackSize = 64 * 1024;
    stack_t stack{};
    stack.ss_sp = std::malloc(kStackSize);
    stack.ss_size = kStackSize;
    stack.ss_flags = 0;
    if (stack.ss_sp) sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_sigaction = Handler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

} // namespace CrashSignals
