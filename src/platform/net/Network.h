#pragma once
// Whether the computer can reach a network.
#include <functional>

namespace Network {

// False only when the system says it is offline; a system that cannot tell
// (no routing tables to read) counts as connected.
bool IsConnected();

// Replaces the answer (a test's offline computer); an empty function restores
// the system's.
void SetConnectedForTesting(std::function<bool()> answer);

} // namespace Network
