#pragma once
// Module state of the start-up steps, kept for the whole run and read by other
// parts of the program.
#include "app/StartupOptionsTPX.h"

#include <memory>
#include <vector>

class FolderItem;
class TimerCheckWebGlobal;

namespace Startup {

// The options of the run, kept by LoadEssentials.
inline std::shared_ptr<StartupOptionsTPX> xStartupOptions;

// The debug flag, read once at start-up.
inline bool CachedDebugMode = false;

// Files handed to the program before start-up had finished, in arrival order
// (an entry may be none).
inline std::vector<std::shared_ptr<FolderItem>> HaltedDocuments;

// True once the last start-up step has run; never reset.
inline bool ApplicationStartupHandled = false;

// Keeps the twelve-hour re-check timer alive.
inline std::shared_ptr<TimerCheckWebGlobal> xTimerCheckGlobalWeb;

} // namespace Startup
