#include "platform/system/CrashSignals.h"

#include "platform/system/CrashReportFile.h"
#include "platform/system/CrashWindowLauncher.h"
#include "platform/system/detail/SignalStack.h"

#include <atomic>
#include <csignal>
#include <ctime>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The thread writing the report; 0 before any did.
std::atomic<long> gReportingThread{0};
static_assert(std::atomic<long>::is_always_lock_free, "the handler may take no lock");
bool gInstalled = false;
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

bool SentByAProcess(const siginfo_t& info)
{
    return info.si_code == SI_USER || info.si_code == SI_QUEUE || info.si_code == SI_TKILL;
}

bool Report(int signal, const siginfo_t* info)
{
    const char* name = CrashSignals::Name(signal);
    if (!info) return CrashReportFile::Write(name);
    if (SentByAProcess(*info)) {
        // abort() and raise() send the signal to the process itself.
        if (info->si_pid == ::getpid()) return CrashReportFile::Write(name);
        return CrashReportFile::WriteWithSender(name, info->si_pid, info->si_uid);
    }
    if (signal == SIGABRT) return CrashReportFile::Write(name);
    return CrashReportFile::WriteWithAddress(name, info->si_addr);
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

void Handler(int signal, siginfo_t* info, void*)
{
    const long self = ::syscall(SYS_gettid);
    long reporting = 0;
    if (gReportingThread.compare_exchange_strong(reporting, self)) {
        if (Report(signal, info)) CrashWindowLauncher::Start(CrashReportFile::WrittenPath());
    } else if (reporting != self) {
        WaitForTheReportingThread();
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

void Install()
{
    if (gInstalled) return;
    gInstalled = true;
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
