#pragma once
// Raw local sockets for tests that play the other program on a socket path:
// one left behind by a program that ended, one that takes connections but
// never answers, a stranger that sends what it likes.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

inline sockaddr_un LocalAddress(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(address.sun_path, bytes.constData(), std::min(sizeof address.sun_path - 1, size_t(bytes.size())));
    return address;
}

// A socket bound at the path and listening, which never accepts; -1 on failure.
inline int ListeningSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = LocalAddress(path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The file of a socket whose program has ended: bound, then closed without removing it.
inline bool LeaveStaleSocket(const QString& path)
{
    const int fd = ListeningSocket(path);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// A connection to the socket at the path; -1 when none could be made.
inline int ConnectTo(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = LocalAddress(path);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
