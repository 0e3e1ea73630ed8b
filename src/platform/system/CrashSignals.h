#pragma once
// The native-fault hook: SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT are
// caught on a stack of their own (a stack overflow leaves none to run on;
// every thread the program starts makes one, SignalStack), leave a crash
// report (CrashReportFile), start a fresh process of the program that shows
// the crash window for that report (CrashWindowLauncher), and then end the
// process by the same signal, with the system's default action, so that
// whoever waits for it still sees it die of that signal.
//
// The report names the signal and an address: the faulting address of a
// fault, else (abort, a signal a process sent) the instruction the thread was
// at. When several threads fault at once the first one reports; the others
// wait for it to end the process. A signal after the program took up a crash
// of its own, before that crash's window opened, starts the window for the
// report the program wrote; once that window is open, a signal leaves no
// report and starts no window.
#include <atomic>

namespace CrashSignals {

// Installs the handlers for the rest of the run and gives the calling thread
// its signal stack; later calls do nothing. Prepare the report file and the
// crash window's command first. The flags, when given, are read in the
// handler: alreadyCrashed, set once the program has taken up a crash (and
// written its report); windowOpen, set once the crash window of this process
// is open or on its way: the process then only ends.
void Install(const std::atomic<bool>* alreadyCrashed, const std::atomic<bool>* windowOpen);

// The signal's name ("SIGSEGV"), or "signal" for one not listed above.
const char* Name(int signal);

} // namespace CrashSignals
