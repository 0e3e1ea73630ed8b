#pragma once
// The native-fault hook: SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT are
// caught on a stack of their own (a stack overflow leaves none to run on;
// every thread the program starts makes one, SignalStack), leave a crash
// report (CrashReportFile), start a fresh process of the program that shows
// the crash window for that report (CrashWindowLauncher), and then end the
// process by the same signal, with the system's default action, so that
// whoever waits for it still sees it die of that signal.
//
// The report names the faulting address, or for a signal another process
// sent, that process and its user. When several threads fault at once the
// first one reports; the others wait for it to end the process.
namespace CrashSignals {

// Installs the handlers for the rest of the run and gives the calling thread
// its signal stack; later calls do nothing. Prepare the report file and the
// crash window's command first.
void Install();

// The signal's name ("SIGSEGV"), or "signal" for one not listed above.
const char* Name(int signal);

} // namespace CrashSignals
