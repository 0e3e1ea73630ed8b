/*
 * Reads the umask from the "Umask:" line of /proc/self/status instead of calling umask(). It falls
 * back to 077 when the file or the line cannot be read or parsed.
 */
#include "platform/files/CreationMask.h"

#include <QByteArray>
#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace CreationMask {

namespace {

constexpr mode_t kUnknown = 077;

QByteArray ProcessStatus()
{
    QByteArray text;
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // Reads to the end, retrying on EINTR. An error or the end stops reading, keeping what was
        // gathered.
        if (got <= 0) break;
        text.append(buffer, got);
    }
    ::close(fd);
    return text;
}

} // namespace

mode_t Current()
{
    // A line "Umask:\t0022", in octal.
    for (const QByteArray& line : ProcessStatus().split('\n')) {
        if (!line.startsWith("Umask:")) continue;
        bool ok = false;
        const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
        // Only the first Umask line counts. A value that is not octal, or that exceeds 0777, gives
        // the fallback.
        return ok && mask <= 0777 ? mode_t(mask) : kUnknown;
    }
    return kUnknown;
}

} // namespace CreationMask
