#pragma once
// The hook for C++ exceptions that nothing caught (std::terminate). On the
// thread that installed the hook, the user-interface thread, the given action
// runs (the crash road); on any other thread a crash report file is written
// (CrashReportFile), since no window may be shown from there, and a fresh
// process of the program shows it (CrashWindowLauncher), unless the program
// has already taken up a crash. Either way the process then ends with exit
// code 1.
#include <atomic>
#include <functional>

namespace TerminateHook {

// Installs the hook for the rest of the run; a later call only replaces the
// action and the flag. alreadyCrashed, when given and set, keeps another
// thread's exception from writing a report or starting a window.
void Install(std::function<void()> onInterfaceThread, const std::atomic<bool>* alreadyCrashed);

} // namespace TerminateHook
