#pragma once
// The start-up sequence: essentials, standard initialisation and the final step.
#include "app/StartupState.h"

#include <QString>

namespace Startup {

// Keeps the options, creates the shared random generator, prepares the crash
// road, checks the resource inventory and reads the debug flag. False after its
// own message when the program cannot start.
bool LoadEssentials(const std::shared_ptr<StartupOptionsTPX>& options);

// Every non-empty line of "ResourceInventory.txt" names an item below the
// support folder that must exist and be readable. False after its message.
bool CheckResourceInventory();

// Loads the preferences, checks free space, the executable and the home
// folder, sets up the Help menu and the update client. False after its message.
bool StandardInitialize();
void StandardInitialize_ConfigureSU();

// Starts the background checks, marks start-up finished and opens the held documents.
void Finalize();

// The least free space on the boot volume the program starts with.
constexpr qint64 kMinimumFreeSpace = 100'000'000;

// Back to the state before start-up (tests only).
void _ResetForTesting();

} // namespace Startup

namespace CoreWhiteLabel {
// The product's own start-up extras; nothing in this program.
void StartupExtras();
void CreateBusinessMenu();
} // namespace CoreWhiteLabel
