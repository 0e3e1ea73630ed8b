#pragma once
// Whether the computer can reach a network.

// What the system says about the network; tests install a network of their own.
class NetworkState {
public:
    virtual ~NetworkState() = default;
    virtual bool IsConnected() = 0;
};

// Installs a state (not owned); nullptr restores the system's. Answers the previous one.
NetworkState* SetNetworkState(NetworkState* state);

namespace Network {

// False only when the system says it is offline; a system that cannot tell
// (no routing tables to read) counts as connected.
bool IsConnected();

} // namespace Network
