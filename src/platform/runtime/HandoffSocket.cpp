/*
 * Names, holds and uses the local stream socket through which a start hands paths to the running
 * program. HandoffSocketPath derives a per-display name under a program folder, and
 * HoldHandoffPlace holds that folder by its descriptor. SendHandoffRequest connects inside that
 * folder, checks the peer's user, writes one message and reads a one-byte answer before the
 * deadline. TakeHandoffLock takes an exclusive lock on a file beside the socket.
 */
#include "platform/runtime/HandoffSocket.h"

#include "platform/files/FolderSocket.h"
#include "platform/files/LocalNames.h"
#include "platform/files/PrivateFolder.h"
#include "platform/runtime/HandoffMessage.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Closes the descriptor when the scope ends.
struct Descriptor {
    // Stays -1 when socket() failed, so nothing is closed then.
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

bool FillAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // sun_path must hold the bytes and a terminating zero, which the memset supplies. A path
    // exactly as long as sun_path is refused.
    if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

// Waits for the descriptor to be ready for the events until the deadline.
bool AwaitReady(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        // The timeout is recomputed on each pass, so a retry after EINTR waits only for the time
        // left. A negative remaining time becomes 0, a poll that does not wait.
        const int result = ::poll(&entry, 1, int(std::max<qint64>(0, deadline.remainingTime())));
        // Readiness for other events only, such as an error or hang-up, counts as not ready.
        if (result > 0) return (entry.revents & events) != 0;
        // A timeout, or any error other than an interrupted call, ends the wait.
        if (result == 0 || errno != EINTR) return false;
    }
}

} // namespace

QString HandoffSocketPath(const QString& runtimeFolder, const QString& program, const QString& platform,
                          const QString& display)
{
    if (runtimeFolder.isEmpty() || !QDir::isAbsolutePath(runtimeFolder) || display.isEmpty()) return {};
    QString scope = display;
    if (platform == QLatin1String("xcb")) {
        // ":1" and ":1.0" are one display; its screens are one desktop.
        const qsizetype colon = scope.lastIndexOf(u':');
        // For ":1.0" the colon is at 0 and the dot at 2, so the scope becomes ":1". "host:1" has
        // no dot after its colon and stays whole.
        const qsizetype dot = scope.indexOf(u'.', colon + 1);
        // An X display name without a colon gives no socket.
        if (colon < 0) return {};
        if (dot > colon) scope.truncate(dot);
    } else if (platform != QLatin1String("wayland")) {
        return {};
    }
    QString folderName;
    // Only the ASCII letters and digits of the program's name make its folder name, so that name
    // can hold no slash or dot.
    for (const QChar c : program)
        if (c.isLetterOrNumber() && c.unicode() < 128) folderName += c;
    if (folderName.isEmpty()) return {};
    // Percent-encoding keeps ':' and any '/' of the display out of the name: xcb with ":1" gives
    // "xcb-%3A1".
    const QString name = platform + u'-' + QString::fromLatin1(scope.toUtf8().toPercentEncoding());
    // cleanPath drops a trailing slash of the runtime folder, so it is not doubled.
    QString path = QDir::cleanPath(runtimeFolder) + u'/' + folderName + u'/' + name;
    sockaddr_un address;
    // The lock file beside the socket adds ".lock" to the name.
    if (!FillAddress(path + QStringLiteral(".lock"), address)) return {};
    return path;
}

bool HandoffSocketNeeded(const QString& program, const QString& platform, const QString& display)
{
    // Any absolute folder passes the folder check, and "/" adds the fewest bytes to the length
    // test, so only the program, platform and display decide.
    return !HandoffSocketPath(QStringLiteral("/"), program, platform, display).isEmpty();
}

std::optional<HandoffPlace> HoldHandoffPlace(const HeldFolder& runtimeFolder, const QString& program,
                                             const QString& platform, const QString& display)
{
    const QString path = HandoffSocketPath(runtimeFolder.Path(), program, platform, display);
    if (path.isEmpty()) return std::nullopt;
    // The path ends in program folder, then socket name, so the second-last part is the folder to
    // hold and the last part is the name.
    const QStringList names = path.split(u'/');
    HeldFolderPtr folder = PrivateFolder::Hold(runtimeFolder, names.at(names.size() - 2));
    if (!folder) return std::nullopt;
    return HandoffPlace{std::move(folder), names.last()};
}

long PeerUserOf(int socketDescriptor)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // When the credentials cannot be read, -1 is answered, which never equals a user id taken from
    // an unsigned uid.
    if (::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return -1;
    return long(credentials.uid);
}

HandoffAnswer SendHandoffRequest(const HandoffPlace& place, const QByteArray& message, const QDeadlineTimer& deadline)
{
    // Never blocks: a program too busy to take connections has no room left
    // in its queue, and this start tries again.
    Descriptor socket{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
    if (socket.fd < 0) return HandoffAnswer::CutOff;
    // Connect answers 0 or an errno. EAGAIN (a full queue on a non-blocking socket) and EINTR
    // become CutOff, which the sender retries, and any other error becomes NobodyListens.
    if (const int err = FolderSocket::Connect(socket.fd, *place.Folder, LocalNames::ToBytes(place.Name)))
        return err == EAGAIN || err == EINTR ? HandoffAnswer::CutOff : HandoffAnswer::NobodyListens;
    // The peer's user is checked before any byte is sent, so another user's program never receives
    // the paths.
    if (PeerUserOf(socket.fd) != long(::geteuid())) return HandoffAnswer::Stranger;
    qsizetype sent = 0;
    while (sent < message.size()) {
        if (!AwaitReady(socket.fd, POLLOUT, deadline))
            return deadline.hasExpired() ? HandoffAnswer::NoAnswer : HandoffAnswer::CutOff;
        // MSG_NOSIGNAL turns a peer that has closed into a send error instead of SIGPIPE, and that
        // error ends as CutOff.
        const ssize_t n = ::send(socket.fd, message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EINTR) return HandoffAnswer::CutOff;
        if (n > 0) sent += n;
    }
    while (AwaitReady(socket.fd, POLLIN, deadline)) {
        char answer = 0;
        const ssize_t n = ::recv(socket.fd, &answer, 1, 0);
        if (n == 1) {
            if (answer == kHandoffAccepted) return HandoffAnswer::Taken;
            // Any byte other than the two known answers is Stranger.
            return answer == kHandoffRefused ? HandoffAnswer::Refused : HandoffAnswer::Stranger;
        }
        // Zero bytes read means the peer closed without answering.
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) return HandoffAnswer::CutOff;
    }
    return deadline.hasExpired() ? HandoffAnswer::NoAnswer : HandoffAnswer::CutOff;
}

int TakeHandoffLock(const HandoffPlace& place)
{
    const QByteArray lockName = LocalNames::ToBytes(place.Name + QStringLiteral(".lock"));
    // The file is opened relative to the held folder's descriptor, and O_NOFOLLOW refuses a
    // symbolic link in place of the lock file.
    const int fd = ::openat(place.Folder->Descriptor(), lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                            0600);
    if (fd < 0) return -1;
    // LOCK_NB makes a lock held by another living process fail at once rather than wait. The lock
    // stays with the open descriptor, so it lasts as long as the returned fd is open.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
