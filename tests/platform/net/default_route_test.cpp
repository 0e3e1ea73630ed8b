// The offline test behind the update and notice checks, read from routing tables.
#include "platform/net/DefaultRoute.h"

#include <gtest/gtest.h>

namespace {

// Mirrors the header line of the Linux IPv4 routing table, /proc/net/route. Its addresses are
// hexadecimal, and each data row follows this header.
const QByteArray kIpv4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Prepends the header, so each case gives only its data rows. Ipv4("") is a table with the header
// alone.
QByteArray Ipv4(const char* rows) { return kIpv4Header + QByteArray(rows); }

// A row in the IPv6 routing table format, which is not a default route. It is appended in the
// gateway case to show that an extra row leaves the result unchanged.
const char* const kIpv6Loopback =
    "00000000000000000000000000000001 80 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "00000000 00000002 00000000 80200001       lo\n";

// A nullopt table stands for one that could not be read. An empty QByteArray is a table read with
// no rows. A nullopt expectation means the result itself is unknown.
struct Case {
    const char* name;
    std::optional<QByteArray> ipv4;
    std::optional<QByteArray> ipv6;
    std::optional<bool> expected;
};

} // namespace

// Only an up default route that is not on loopback counts. The "down" case differs from the
// gateway case only in its flags, 0002 against 0003. The two IPv6 rejecting rows differ from each
// other only in interface and flags, and both give false. A table that is readable but has nothing
// usable gives false even when the other table cannot be read, as "IPv6 rejecting default
// elsewhere" shows. Only when both tables are unreadable is the answer nullopt.
TEST(DefaultRoute, FoundInEitherTableOnlyWhenUsable)
{
    const Case cases[] = {
        {"IPv4 default through a gateway",
         Ipv4("eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
              "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"),
         QByteArray(), true},
        {"only a local network", Ipv4("eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"), QByteArray(),
         false},
        {"default route that is down", Ipv4("eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"),
         QByteArray(), false},
        {"default route on loopback", Ipv4("lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"), QByteArray(),
         false},
        {"header alone", Ipv4(""), QByteArray(), false},
        {"IPv6 default through a gateway", Ipv4(""),
         QByteArray("00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                    "fd000000000000000000000000000001 00000400 00000003 00000000 00000003     eth0\n")
             + kIpv6Loopback,
         true},
        {"IPv6 rejecting default on loopback", Ipv4(""),
         QByteArray("00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n"),
         false},
        {"IPv6 rejecting default elsewhere", std::nullopt,
         QByteArray("00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200201     eth0\n"),
         false},
        {"IPv6 prefix that is not the default", std::nullopt,
         QByteArray("fd000000000000000000000000000000 40 00000000000000000000000000000000 00 "
                    "00000000000000000000000000000000 00000100 00000001 00000000 00000001     eth0\n"),
         false},
        {"cut-short and garbled lines", Ipv4("eth0\t00000000\t010200C0\n\xff\xfe\t\t\n"), QByteArray("00 00\n"), false},
        {"neither table readable", std::nullopt, std::nullopt, std::nullopt},
    };
    // Each failure is tagged with its case name, since many rows look alike.
    for (const Case& c : cases) EXPECT_EQ(DefaultRoute::Found(c.ipv4, c.ipv6), c.expected) << c.name;
}
