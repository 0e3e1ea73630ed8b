#pragma once
// The native-fault hook: SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT are
// caught on a stack of their own (a stack overflow leaves none to run on),
// leave a crash report (CrashReportFile) and then end the process by the same
// signal, with the system's default action, so that whoever waits for it
// still sees it die of that signal. Nothing else runs in the handler: no
// window can be shown from it, so the report is offered at the next start.
namespace CrashSignals {

// Installs the handlers for the rest of the run; later calls do nothing.
// Prepare the report file first.
void Install();

// The signal's name ("SIGSEGV"), or "signal" for one not listed above.
const char* Name(int signal);

} // namespace CrashSignals
