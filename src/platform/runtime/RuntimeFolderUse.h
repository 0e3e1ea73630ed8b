#pragma once
// Which runtime folder the program, the libraries it loads and the programs
// it starts use. The folder XDG_RUNTIME_DIR names is kept only where it is
// the player's own (RuntimeFolder's rule); else the variable goes, and each
// library falls back to a place of its own for the player, as where no
// session named one. Two starts of the program meet in the player's own
// folder in /tmp then, whether the variable was refused or never set.
#include "platform/files/HeldFolder.h"

namespace RuntimeFolderUse {

// Judges the folder XDG_RUNTIME_DIR names and takes a refused one out of
// the environment, with what the player's session put in it carried on
// (SessionSockets); the debug log names the folder and why, or says that
// none is named. The first thing the program does: a library keeps the
// folder it finds the first time it is asked, and the libraries start with
// the unwinder, the font thread and the application object.
void SettleAtStart();

// The runtime folder where two starts of the program meet: the one
// XDG_RUNTIME_DIR names, judged again; where it is refused or none is named,
// one of the player's own that the program makes or checks
// (RuntimeFolder::HoldFallback); nullptr where none may be used.
HeldFolderPtr ForHandoff();

} // namespace RuntimeFolderUse
