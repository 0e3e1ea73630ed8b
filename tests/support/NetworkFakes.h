#pragma once
// The network as a test wants it, each installed for as long as it lives: a
// computer on line or off, and a connection's second shortened so that a
// stalled server ends in its error at once.
#include "platform/net/Network.h"
#include "platform/net/URLConnection.h"
#include "support/StandInScope.h"

class FixedNetwork final : public NetworkState {
public:
    explicit FixedNetwork(bool online = true) : Online(online) {}

    bool Online;
    bool IsConnected() override { return Online; }

private:
    StandInScope<NetworkState, SetNetworkState> mInstalled{this};
};

class ShortTimeouts final : public TimeoutUnit {
public:
    explicit ShortTimeouts(int milliseconds = 20) : SecondInMilliseconds(milliseconds) {}

    int SecondInMilliseconds;
    int Milliseconds() override { return SecondInMilliseconds; }

private:
    StandInScope<TimeoutUnit, SetTimeoutUnit> mInstalled{this};
};
