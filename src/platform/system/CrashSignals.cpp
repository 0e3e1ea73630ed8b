#include "platform/system/CrashSignals.h"

#include "platform/system/CrashReportFile.h"
#include "platform/system/CrashWindowLauncher.h"
#include "platform/system/detail/SignalStack.h"

#include <atomic>
#include <csignal>
#include <ctime>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

// The thread writing the report; 0 before any did.
std::atomic<long> gReportingThread{0};
static_assert(std::atomic<long>::is_always_lock_free, "the handler may take no lock");
bool gInstalled = false;
const std::atomic<bool>* gAlreadyCrashed = nullptr;
const std::atomic<bool>* gWindowOpen = nullptr;
static_assert(std::atomic<bool>::is_always_lock_free, "the handler may take no lock");

bool IsSet(const std::atomic<bool>* flag) { return flag && flag->load(); }
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

bool SentByAProcess(const siginfo_t& info)
{
    return info.si_code == SI_USER || info.si_code == SI_QUEUE || info.si_code == SI_TKILL;
}

// Where the thread was when the signal came: the instruction it was at.
const void* InterruptedAt(const void* context)
{
    if (!context) return nullptr;
    const auto* machine = &static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    return reinterpret_cast<const void*>(machine->gregs[REG_RIP]);
#elif defined(__i386__)
    return reinterpret_cast<const void*>(machine->gregs[REG_EIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<const void*>(machine->pc);
#else
    (void)machine;
    return nullptr;
#endif
}

// Every report names the signal and an address: the faulting one for a fault,
// else (abort, a signal a process sent) the instruction the thread was at.
bool Report(int signal, const siginfo_t* info, const void* context)
{
    const bool fault = info && !SentByAProcess(*info) && signal != SIGABRT;
    return CrashReportFile::WriteWithAddress(CrashSignals::Name(signal),
                                             fault ? info->si_addr : InterruptedAt(context));
}

// A thread that faults while another writes the report waits for that one to
// end the process, for a while; then it ends it itself.
void WaitForTheReportingThread()
{
    for (int i = 0; i < 300; ++i) {
        timespec interval{0, 100 * 1000 * 1000};
        ::nanosleep(&interval, nullptr);
    }
}

void Handler(int signal, siginfo_t* info, void* context)
{
    // Once the program's own crash window is open, a further crash only ends
    // the process: that window's crash waits in its report.
    if (!IsSet(gWindowOpen)) {
        const long self = ::syscall(SYS_gettid);
        long reporting = 0;
        if (gReportingThread.compare_exchange_strong(reporting, self)) {
            // A crash the program took up before its window opened has its
            // report already: that first crash is the one shown.
            const bool reported = IsSet(gAlreadyCrashed) && CrashReportFile::HasWritten();
            if (reported || Report(signal, info, context)) CrashWindowLauncher::StartForWrittenReport();
        } else if (reporting != self) {
            WaitForTheReportingThread();
        }
    }
    // A fault while the report was being written ends the process at once.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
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

void Install(const std::atomic<bool>* alreadyCrashed, const std::atomic<bool>* windowOpen)
{
    if (gInstalled) return;
    gInstalled = true;
    gAlreadyCrashed = alreadyCrashed;
    gWindowOpen = windowOpen;
    // The installing thread's stack is kept for the whole run.
    static SignalStack* const installingThreadStack = new SignalStack;
    (void)installingThreadStack;
    struct sigaction action {};
    action.sa_sigaction = Handler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

} // namespace CrashSignals
