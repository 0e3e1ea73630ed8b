#pragma once
// Whole-file reads and writes for tests that set up or inspect files.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <ctime>
#include <sys/time.h>

// Writes the bytes, making the folders on the way; false when that fails.
inline bool WriteFileContents(const QString& path, const QByteArray& bytes = QByteArray())
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file's bytes, or "<unreadable>".
inline QByteArray ReadFileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Dates the file's last access and modification the given seconds back, as if it
// had lain untouched that long; false when that fails.
inline bool AgeFile(const QString& path, qint64 seconds)
{
    const time_t then = ::time(nullptr) - time_t(seconds);
    const struct timeval times[2] = {{then, 0}, {then, 0}};
    return ::utimes(QFile::encodeName(path).constData(), times) == 0;
}
