#pragma once
// Raw local sockets for tests that play the other program on a socket path:
// one left behind by a program that ended, one that takes connections but
// never answers or answers as the test likes, a stranger that sends what it likes.
#include "platform/runtime/HandoffMessage.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>
#include <poll.h>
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

// The next connection to the listening socket, waiting up to the time; -1 when none came.
inline int AcceptWithin(int listening, int timeoutMs)
{
    pollfd entry{listening, POLLIN, 0};
    if (::poll(&entry, 1, timeoutMs) != 1) return -1;
    return ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
}

// What a second start sends, read until it is a whole request or no longer
// can be, or the peer stops.
inline QByteArray ReceiveHandoffRequest(int fd)
{
    QByteArray received;
    char buffer[4096];
    ssize_t n;
    while (ParseHandoffRequest(received).Status == HandoffRequest::Incomplete
           && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
        received += QByteArray(buffer, int(n));
    return received;
}
