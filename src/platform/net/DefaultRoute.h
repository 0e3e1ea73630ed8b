#pragma once
// Whether the system's routing tables hold a way out of the machine: a default
// route that is up, not a rejecting one, and not on the loopback interface.
#include <QByteArray>

#include <optional>

namespace DefaultRoute {

// From the texts of /proc/net/route and /proc/net/ipv6_route. Nil when neither
// table could be read: the system cannot tell.
std::optional<bool> Found(const std::optional<QByteArray>& ipv4Table, const std::optional<QByteArray>& ipv6Table);

// The same, read from this system's tables.
std::optional<bool> FoundOnThisSystem();

} // namespace DefaultRoute
