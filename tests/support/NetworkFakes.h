#pragma once
// The network as a test wants it, each installed for as long as it lives: a
// computer on line or off, and a connection's second shortened so that a
// stalled server ends in its error at once.
#include "platform/net/Network.h"
#include "platform/net/URLConnection.h"

class FixedNetwork final : public NetworkState {
public:
    explicit FixedNetwork(bool online = true) : Online(online) { mPrevious = SetNetworkState(this); }
    ~FixedNetwork() override { SetNetworkState(mPrevious); }
    FixedNetwork(const FixedNetwork&) = delete;
    FixedNetwork& operator=(const FixedNetwork&) = delete;

    bool Online;
    bool IsConnected() override { return Online; }

private:
    NetworkState* mPrevious = nullptr;
};

class ShortTimeouts final : public TimeoutUnit {
public:
    explicit ShortTimeouts(int milliseconds = 20) : SecondInMilliseconds(milliseconds)
    {
        mPrevious = SetTimeoutUnit(this);
    }
    ~ShortTimeouts() override { SetTimeoutUnit(mPrevious); }
    ShortTimeouts(const ShortTimeouts&) = delete;
    ShortTimeouts& operator=(const ShortTimeouts&) = delete;

    int SecondInMilliseconds;
    int Milliseconds() override { return SecondInMilliseconds; }

private:
    TimeoutUnit* mPrevious = nullptr;
};
