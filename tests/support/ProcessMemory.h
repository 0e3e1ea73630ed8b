#pragma once
// A process's memory as the system reports it in /proc/<pid>/status.
#include <QByteArray>
#include <QFile>
#include <QString>

// A field of the status ("VmRSS:" now, "VmHWM:" at its highest), in
// kilobytes, of the process or, with no pid, of this one; -1 when it cannot
// be read.
inline qint64 StatusKilobytes(const char* field, qint64 pid = 0)
{
    QFile status(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QByteArray name(field);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name)) return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
