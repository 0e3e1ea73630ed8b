#pragma once
// The program's file types: saved games, and any file.
#include "platform/files/FileType.h"

namespace CoreFileTypes {

// Builds both types once, early in start-up.
void _Initialize();

// The saved-game type; none before _Initialize has run.
FileTypePtr GameFile();
// Stands for any file; none before _Initialize has run.
FileTypePtr EveryFile();

// Forgets both types (tests only).
void _ResetForTesting();

} // namespace CoreFileTypes
