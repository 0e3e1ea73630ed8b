/*
 * Decides whether the machine has a default route by parsing the text of the kernel's IPv4 and
 * IPv6 routing tables. Found takes either table, both or neither: a usable default in either one
 * is enough, and it answers nothing only when both are missing. FoundOnThisSystem reads the two
 * files and hands their text to Found.
 */
#include "platform/net/DefaultRoute.h"

#include <QFile>
#include <QList>

namespace {

// Route flags shared by both tables.
constexpr quint32 RouteUp = 0x0001;
constexpr quint32 RouteReject = 0x0200;

bool Usable(quint32 flags, const QByteArray& interfaceName)
{
    // A route counts only when its up flag is set, its reject flag is clear and its interface is
    // not "lo".
    return (flags & RouteUp) && !(flags & RouteReject) && interfaceName != "lo";
}

// Base 16, so a field such as "00000000" gives 0 with ok set; a malformed field leaves ok false.
quint32 Hex(const QByteArray& field, bool* ok) { return field.toUInt(ok, 16); }

// Iface Destination Gateway Flags RefCnt Use Metric Mask ..., tab-separated,
// after a header line; numbers in hexadecimal.
bool Ipv4Default(const QByteArray& table)
{
    const QList<QByteArray> lines = table.split('\n');
    // Starts at 1 to skip the header line.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // simplified turns tabs and runs of spaces into single spaces, so each column becomes one
        // field; a blank trailing line gives a single empty field and fails the size check.
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 8) continue;
        bool destOk = false, flagsOk = false, maskOk = false;
        const quint32 destination = Hex(fields[1], &destOk);
        const quint32 flags = Hex(fields[3], &flagsOk);
        const quint32 mask = Hex(fields[7], &maskOk);
        if (destOk && flagsOk && maskOk && destination == 0 && mask == 0 && Usable(flags, fields[0])) return true;
    }
    return false;
}

// Destination, prefix length, source, source prefix length, next hop, metric,
// reference count, use, flags, interface; no header.
bool Ipv6Default(const QByteArray& table)
{
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 10) continue;
        bool flagsOk = false;
        const quint32 flags = Hex(fields[8], &flagsOk);
        // A default is the all-zero destination of 32 hex digits with prefix length "00", i.e.
        // ::/0.
        const bool anyDestination = fields[0] == QByteArray(32, '0') && fields[1] == "00";
        if (flagsOk && anyDestination && Usable(flags, fields[9])) return true;
    }
    return false;
}

std::optional<QByteArray> ReadTable(const char* path)
{
    QFile file(QString::fromLatin1(path));
    // An unreadable file is nullopt, which Found keeps apart from a readable table that has no
    // default.
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

} // namespace

namespace DefaultRoute {

std::optional<bool> Found(const std::optional<QByteArray>& ipv4Table, const std::optional<QByteArray>& ipv6Table)
{
    if (!ipv4Table && !ipv6Table) return std::nullopt;
    // A missing table simply doesn't count: with no IPv4 table and an IPv6 table that has a
    // default, the answer is true.
    return (ipv4Table && Ipv4Default(*ipv4Table)) || (ipv6Table && Ipv6Default(*ipv6Table));
}

std::optional<bool> FoundOnThisSystem()
{
    return Found(ReadTable("/proc/net/route"), ReadTable("/proc/net/ipv6_route"));
}

} // namespace DefaultRoute
