#pragma once
// The sockets the player's own session put in a runtime folder the program
// does not use: named afresh by their whole path, they stay within reach
// once the folder is no longer named.
#include "platform/files/RuntimeFolder.h"

namespace SessionSockets {

// Where the folder was reached and nobody but the player and root may
// change the way to it: a WAYLAND_DISPLAY that names a socket in it by its
// bare name becomes the socket's whole path, and the sound server's socket
// there (pulse/native) is named in PULSE_SERVER unless that names one
// already. Each only where it is the player's own socket and nobody but
// the player and root may rename or replace it, nor a folder on its way.
void CarryOutOf(const RuntimeFolder::Judged& folder);

} // namespace SessionSockets
