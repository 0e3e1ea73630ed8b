#pragma once
// What the bug report's system profile says about the machine, read from
// Linux's own sources: /proc/meminfo for the memory status, /proc/self/status
// and getrusage for the process's counters, the user database, QSysInfo,
// QStorageInfo and QNetworkInterface. A figure the system has no counterpart
// for stays -1 (a size the profile shows as "--").
#include <QString>
#include <vector>

struct NetworkInterfaceFacts {
    QString IPAddress;
    QString MACAddress;
    QString SubnetMask;
};

struct MachineFacts {
    double AvailableHDD = -1;
    double AvailableRAM = -1;
    QString ComputerName;
    QString ShortUsername;
    QString UserName;
    QString CommandLine;
    QString OSName;
    bool Is64bit = false;
    bool WindowsAero = false; // no such thing here: always False
    QString CPUBrand;
    QString MACAddress;
    QString MachineID; // derived from the machine id, never the id itself
    qint64 ProcessorCount = 0;
    double PhysicalRAM = -1;
    // The memory status.
    double AvailablePageFileMemory = -1;
    double AvailablePhysicalMemory = -1;
    double AvailableVirtualMemory = -1;
    qint64 MemoryLoad = 0; // percent
    double TotalPageFileMemory = -1;
    double TotalPhysicalMemory = -1;
    double TotalVirtualMemory = -1;
    // The current process's counters.
    qint64 PageFaultCount = 0;
    double PeakWorkingSetSize = -1;
    double WorkingSetSize = -1;
    double QuotaPeakPagedPoolUsage = -1;
    double QuotaPagedPoolUsage = -1;
    double QuotaPeakNonPagedPoolUsage = -1;
    double QuotaNonPagedPoolUsage = -1;
    double PagefileUsage = -1;
    double PeakPagefileUsage = -1;
    std::vector<NetworkInterfaceFacts> Interfaces;
};

namespace MachineFactsReader {

MachineFacts Gather();

// A "Key:   1234 kB" table such as /proc/meminfo or /proc/self/status: the
// figure of the key in bytes, or -1 when the key is missing.
double KilobyteFigure(const QString& table, const QString& key);

// This program's own 128-bit id, the message of the machine id's hash.
extern const QByteArray kApplicationID;

// The machine's id as this program may send it. The machine id itself (32
// hex digits, /etc/machine-id) is confidential and never leaves the machine:
// the result is the HMAC-SHA256 of appId keyed with the machine id's 16
// bytes, cut to 16 bytes and marked as a version 4 UUID, written
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx". Stable for one machine and one
// program, and unlinkable between programs. Empty for a malformed machine id.
QString AppSpecificMachineID(const QString& machineIdText, const QByteArray& appId);

} // namespace MachineFactsReader
