#include "platform/system/CrashReportFile.h"

#include <QDir>
#include <QFile>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace {

// Filled once by Prepare; read only afterwards, so a handler needs no lock.
char gFolder[2048];
char gPrefix[256];
char gVersion[128];
bool gPrepared = false;
// The report written, for the crash window that shows it.
char gWritten[2600];

void CopyInto(char* target, size_t size, const QByteArray& bytes)
{
    const size_t length = std::min(size - 1, static_cast<size_t>(bytes.size()));
    std::memcpy(target, bytes.constData(), length);
    target[length] = '\0';
}

// A fixed-size text that grows by appending, never past its end.
struct Buffer {
    char text[2600];
    size_t length = 0;
    void Add(const char* piece)
    {
        while (*piece && length + 1 < sizeof text) text[length++] = *piece++;
        text[length] = '\0';
    }
    void AddDecimal(uintmax_t value)
    {
        char digits[32];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value && count < 32);
        char reversed[33];
        for (int i = 0; i < count; ++i) reversed[i] = digits[count - 1 - i];
        reversed[count] = '\0';
        Add(reversed);
    }
    void AddHex(uintptr_t value)
    {
        static const char kDigits[] = "0123456789abcdef";
        char digits[2 * sizeof(uintptr_t) + 1];
        int count = 0;
        do {
            digits[count++] = kDigits[value & 0xF];
            value >>= 4;
        } while (value);
        char reversed[sizeof digits + 1];
        for (int i = 0; i < count; ++i) reversed[i] = digits[count - 1 - i];
        reversed[count] = '\0';
        Add(reversed);
    }
};

void WriteAll(int fd, const char* text, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0) return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

} // namespace

namespace CrashReportFile {

void Prepare(const QString& folder, const QString& namePrefix, const QString& version)
{
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    CopyInto(gFolder, sizeof gFolder, QFile::encodeName(folder));
    CopyInto(gPrefix, sizeof gPrefix, namePrefix.toUtf8());
    CopyInto(gVersion, sizeof gVersion, version.toUtf8());
    LoadUnwinder();
    gPrepared = true;
}

void LoadUnwinder()
{
    // The first backtrace loads the unwinder, which takes locks and memory;
    // done beforehand, the crash handler's own call does neither.
    void* frames[4];
    backtrace(frames, 4);
}

namespace {

// Opens a new report "<prefix>_<seconds since 1970>_<process id>.crash" and
// writes its version line; the path goes to path. -1 when none could be made.
int OpenReport(Buffer& path)
{
    if (!gPrepared) return -1;
    path.Add(gFolder);
    path.Add("/");
    path.Add(gPrefix);
    path.Add("_");
    path.AddDecimal(static_cast<uintmax_t>(::time(nullptr)));
    path.Add("_");
    path.AddDecimal(static_cast<uintmax_t>(::getpid()));
    path.Add(".crash");
    // Never through a link another user planted, never over another report.
    const int fd = ::open(path.text, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    Buffer version;
    version.Add("Version: ");
    version.Add(gVersion);
    version.Add("\n");
    WriteAll(fd, version.text, version.length);
    return fd;
}

void Finish(int fd, const Buffer& path)
{
    ::close(fd);
    std::memcpy(gWritten, path.text, path.length + 1);
}

bool WriteReport(const char* kind, const void* address, bool withAddress)
{
    const int savedErrno = errno;
    Buffer path;
    const int fd = OpenReport(path);
    if (fd < 0) {
        errno = savedErrno;
        return false;
    }
    Buffer head;
    head.Add("Exception Type: ");
    head.Add(kind);
    if (withAddress) {
        head.Add(" @ 0x");
        head.AddHex(reinterpret_cast<uintptr_t>(address));
    }
    head.Add("\n\n");
    WriteAll(fd, head.text, head.length);
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, fd);
    Finish(fd, path);
    errno = savedErrno;
    return true;
}

} // namespace

bool Write(const char* kind) { return WriteReport(kind, nullptr, false); }

bool WriteWithAddress(const char* kind, const void* address) { return WriteReport(kind, address, true); }

bool WriteText(const QByteArray& text)
{
    Buffer path;
    const int fd = OpenReport(path);
    if (fd < 0) return false;
    WriteAll(fd, text.constData(), static_cast<size_t>(text.size()));
    Finish(fd, path);
    return true;
}

const char* WrittenPath() { return gWritten; }

} // namespace CrashReportFile
