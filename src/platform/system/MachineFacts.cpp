/*
 * Fills a MachineFacts record from Linux sources in one Gather() call. Small files under /proc and
 * /etc are read whole, and their figures are pulled out with regular expressions; the rest comes
 * from Qt's system classes and libc. KilobyteFigure turns "Key: n kB" lines into bytes and answers
 * -1 for a missing key, so those fields keep the header's -1 default. The raw machine id goes
 * through AppSpecificMachineID before it is stored, so only the derived UUID reaches the record.
 * Interfaces fills both the interface list and the record's MAC address, through its reference
 * argument.
 */
#include "platform/system/MachineFacts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>

#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

namespace MachineFactsReader {
namespace {

// Reads at most 1 MiB (1 << 20 bytes) as UTF-8. A file that cannot be opened gives the empty text:
// CPUBrand then falls back to the architecture, the machine id to its second file, and
// KilobyteFigure to -1.
QString ReadSmallFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.read(1 << 20));
}

QString CPUBrand()
{
    // MultilineOption lets ^ and $ match at each line, so the first "model name" line of cpuinfo
    // is taken. When no line matches, the CPU architecture name stands in.
    const QString cpuinfo = ReadSmallFile(QStringLiteral("/proc/cpuinfo"));
    static const QRegularExpression model(QStringLiteral("^model name\\s*:\\s*(.*)$"),
                                          QRegularExpression::MultilineOption);
    const auto match = model.match(cpuinfo);
    return match.hasMatch() ? match.captured(1).trimmed() : QSysInfo::currentCpuArchitecture();
}

QString CommandLine()
{
    // /proc/self/cmdline holds the arguments separated by NUL bytes.
    QFile file(QStringLiteral("/proc/self/cmdline"));
    // When /proc cannot be read, Qt's arguments are joined by blanks instead, so both forms look
    // alike.
    if (!file.open(QIODevice::ReadOnly)) return QCoreApplication::arguments().join(QLatin1Char(' '));
    QByteArray raw = file.readAll();
    while (raw.endsWith('\0')) raw.chop(1);
    // Trailing NULs are chopped first, so "a\0b\0" becomes "a b" and not "a b ".
    raw.replace('\0', ' ');
    return QString::fromLocal8Bit(raw);
}

std::vector<NetworkInterfaceFacts> Interfaces(QString& firstMAC)
{
    std::vector<NetworkInterfaceFacts> list;
    for (const QNetworkInterface& face : QNetworkInterface::allInterfaces()) {
        NetworkInterfaceFacts facts;
        facts.MACAddress = face.hardwareAddress();
        const auto entries = face.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            // Only IPv4 entries count in this pass, and break keeps the first one.
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
            facts.IPAddress = entry.ip().toString();
            facts.SubnetMask = entry.netmask().toString();
            break;
        }
        // With no IPv4 entry, the first entry of any protocol is used. An interface with no
        // entries keeps an empty address and mask.
        if (facts.IPAddress.isEmpty() && !entries.isEmpty()) {
            facts.IPAddress = entries.first().ip().toString();
            facts.SubnetMask = entries.first().netmask().toString();
        }
        // Filled only while still empty, from the first non-loopback interface in Qt's order; a
        // caller's non-empty string is kept.
        if (firstMAC.isEmpty() && !(face.flags() & QNetworkInterface::IsLoopBack)) firstMAC = facts.MACAddress;
        list.push_back(facts);
    }
    return list;
}

} // namespace

// The HMAC message for AppSpecificMachineID. Changing it changes every reported MachineID, since
// the same machine id then hashes to a different UUID.
const QByteArray kApplicationID = QByteArray::fromHex("c8ce1b0ba5784d37bc98b577028e8e4c");

QString AppSpecificMachineID(const QString& machineIdText, const QByteArray& appId)
{
    static const QRegularExpression form(QStringLiteral("^[0-9a-fA-F]{32}$"));
    // Trimming drops the file's trailing newline, so the text must be exactly 32 hex digits, of
    // either case.
    const QString text = machineIdText.trimmed();
    if (!form.match(text).hasMatch()) return QString();
    const QByteArray key = QByteArray::fromHex(text.toLatin1());
    // An all-zero id is the system's "no id yet", shared by every such machine.
    if (key == QByteArray(16, '\0')) return QString();
    // The machine id's 16 bytes are the key and appId the message. Only the first 16 of the 32
    // SHA-256 bytes are kept.
    QByteArray id = QMessageAuthenticationCode::hash(appId, key, QCryptographicHash::Sha256).left(16);
    // Keeping the low nibble and setting 0x40 makes the third group start with 4; for example,
    // 0xd7 becomes 0x47.
    id[6] = char((quint8(id[6]) & 0x0F) | 0x40); // version 4
    // Keeping the low six bits and setting 0x80 makes the fourth group start with 8, 9, a or b;
    // for example, 0xd7 becomes 0x97.
    id[8] = char((quint8(id[8]) & 0x3F) | 0x80); // RFC 4122 variant
    const QByteArray hex = id.toHex();
    return QString::fromLatin1(hex.left(8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) + '-'
                               + hex.mid(20));
}

// The key is escaped so it matches literally. The line must be the key, a colon, digits and an
// optional "kB", with nothing else. "MemTotal:  16000 kB" gives 16000 × 1024 = 16384000, and a
// figure without a unit is returned unscaled. The expression is built per call because the key
// varies.
double KilobyteFigure(const QString& table, const QString& key)
{
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(key)
                                      + QStringLiteral(":\\s*(\\d+)\\s*(kB)?\\s*$"),
                                  QRegularExpression::MultilineOption);
    const auto match = line.match(table);
    if (!match.hasMatch()) return -1;
    const double figure = match.captured(1).toDouble();
    return match.captured(2).isEmpty() ? figure : figure * 1024;
}

MachineFacts Gather()
{
    MachineFacts facts;
    const QStorageInfo root = QStorageInfo::root();
    // Free space of the root filesystem only, in bytes; an invalid root keeps -1.
    if (root.isValid()) facts.AvailableHDD = double(root.bytesAvailable());

    facts.ComputerName = QSysInfo::machineHostName();
    // getpwuid answers null for a user missing from the database; both names then stay empty.
    if (const passwd* user = getpwuid(geteuid())) {
        facts.ShortUsername = QString::fromLocal8Bit(user->pw_name);
        // The full name is the first field of the GECOS entry.
        facts.UserName = QString::fromLocal8Bit(user->pw_gecos ? user->pw_gecos : "").section(QLatin1Char(','), 0, 0);
    }
    facts.CommandLine = CommandLine();
    facts.OSName = QSysInfo::prettyProductName();
    facts.Is64bit = QSysInfo::WordSize == 64;
    facts.CPUBrand = CPUBrand();
    QString machineId = ReadSmallFile(QStringLiteral("/etc/machine-id"));
    // The second file is read only when the first is missing or blank. A malformed or all-zero id
    // from either leaves MachineID empty.
    if (machineId.trimmed().isEmpty()) machineId = ReadSmallFile(QStringLiteral("/var/lib/dbus/machine-id"));
    facts.MachineID = AppSpecificMachineID(machineId, kApplicationID);
    facts.ProcessorCount = QThread::idealThreadCount();

    const QString meminfo = ReadSmallFile(QStringLiteral("/proc/meminfo"));
    facts.PhysicalRAM = KilobyteFigure(meminfo, QStringLiteral("MemTotal"));
    facts.AvailableRAM = KilobyteFigure(meminfo, QStringLiteral("MemAvailable"));
    // Linux has one memory status, so these repeat PhysicalRAM and AvailableRAM, including any -1.
    facts.TotalPhysicalMemory = facts.PhysicalRAM;
    facts.AvailablePhysicalMemory = facts.AvailableRAM;
    // The commit limit plays the page file's part: what may be promised in all.
    const double commitLimit = KilobyteFigure(meminfo, QStringLiteral("CommitLimit"));
    const double committed = KilobyteFigure(meminfo, QStringLiteral("Committed_AS"));
    facts.TotalPageFileMemory = commitLimit;
    // Clamped at 0, since Committed_AS may exceed CommitLimit.
    if (commitLimit >= 0 && committed >= 0) facts.AvailablePageFileMemory = qMax(0.0, commitLimit - committed);
    const double vmallocTotal = KilobyteFigure(meminfo, QStringLiteral("VmallocTotal"));
    const double vmallocUsed = KilobyteFigure(meminfo, QStringLiteral("VmallocUsed"));
    facts.TotalVirtualMemory = vmallocTotal;
    if (vmallocTotal >= 0 && vmallocUsed >= 0) facts.AvailableVirtualMemory = vmallocTotal - vmallocUsed;
    // The used share in whole percent, truncated: 16 GiB total with 4 GiB available gives 12 × 100
    // / 16 = 75. A missing figure leaves 0.
    if (facts.PhysicalRAM > 0 && facts.AvailableRAM >= 0)
        facts.MemoryLoad = qint64((facts.PhysicalRAM - facts.AvailableRAM) * 100 / facts.PhysicalRAM);

    const QString status = ReadSmallFile(QStringLiteral("/proc/self/status"));
    // VmHWM and VmRSS stand for the peak and current working set, and VmSize and VmPeak for the
    // pagefile usage.
    facts.PeakWorkingSetSize = KilobyteFigure(status, QStringLiteral("VmHWM"));
    facts.WorkingSetSize = KilobyteFigure(status, QStringLiteral("VmRSS"));
    facts.PagefileUsage = KilobyteFigure(status, QStringLiteral("VmSize"));
    facts.PeakPagefileUsage = KilobyteFigure(status, QStringLiteral("VmPeak"));
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) facts.PageFaultCount = qint64(usage.ru_minflt) + qint64(usage.ru_majflt);

    // Also sets MACAddress, from the first non-loopback interface.
    facts.Interfaces = Interfaces(facts.MACAddress);
    return facts;
}

} // namespace MachineFactsReader
