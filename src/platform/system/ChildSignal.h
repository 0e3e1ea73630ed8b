#pragma once
// SIGCHLD as the program needs it: at its default disposition, whatever the
// launcher passed on.

namespace ChildSignal {

// A launcher that ignores SIGCHLD passes that on through exec: the system
// would then reap every process this one starts by itself, and each wait for
// one (the handoff's helper, a program run to its end) would find none and
// take that for failure. Called first thing at start, before any thread
// starts; every process started inherits the default too.
void TakeDefault();

} // namespace ChildSignal
