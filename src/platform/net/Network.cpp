#include "platform/net/Network.h"

#include "platform/net/DefaultRoute.h"
#include "platform/runtime/ReplaceableService.h"

namespace {

class SystemNetwork final : public NetworkState {
public:
    // Read from the routing tables, as the desktop's own network monitor does:
    // no plug-in, library or bus connection is loaded for one yes or no.
    bool IsConnected() override { return DefaultRoute::FoundOnThisSystem().value_or(true); }
};

NetworkState& RealNetwork()
{
    static SystemNetwork network;
    return network;
}

ReplaceableService<NetworkState> gNetwork(RealNetwork);

} // namespace

NetworkState* SetNetworkState(NetworkState* state) { return gNetwork.Replace(state); }

bool Network::IsConnected() { return gNetwork.Current().IsConnected(); }
