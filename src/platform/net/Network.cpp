#include "platform/net/Network.h"

#include "platform/net/DefaultRoute.h"

namespace {
std::function<bool()>& Override()
{
    static std::function<bool()> answer;
    return answer;
}
} // namespace

namespace Network {

bool IsConnected()
{
    if (Override()) return Override()();
    // Read from the routing tables, as the desktop's own network monitor does:
    // no plug-in, library or bus connection is loaded for one yes or no.
    return DefaultRoute::FoundOnThisSystem().value_or(true);
}

void SetConnectedForTesting(std::function<bool()> answer) { Override() = std::move(answer); }

} // namespace Network
