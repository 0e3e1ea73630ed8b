#pragma once
// Requests to end the program from outside (SIGTERM from a logout or a service
// manager, SIGINT from the terminal, SIGHUP when the terminal goes away). The
// handler only writes a byte to a pipe; the event loop reads it and runs the
// request there, as the application's own quit would run. A second signal
// ends the process at once, by that signal.
#include <functional>

namespace TerminationSignals {

// Installs the handlers for the rest of the run (the run-time must exist); a
// later call only replaces the request.
void Install(std::function<void()> onRequest);

} // namespace TerminationSignals
