#pragma once
// Requests to end the program from outside (SIGTERM from a logout or a service
// manager, SIGINT from the terminal, SIGHUP when the terminal goes away). The
// handler only writes a byte to a pipe; the event loop reads it and runs the
// request there, as the application's own quit would run. An interface that
// does not take the request within the grace period (held by a long layout,
// say) is not waited for: the process ends by the signal then. A second
// signal ends the process at once, by that signal.
#include <functional>

namespace TerminationSignals {

inline constexpr int kGraceMilliseconds = 1500;

// Installs the handlers for the rest of the run (the run-time must exist); a
// later call only replaces the request.
void Install(std::function<void()> onRequest);

} // namespace TerminationSignals
