#include "platform/system/CrashReportFile.h"

#include "platform/files/OwnFolder.h"

#include <QFile>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace {

// Filled once by Prepare; read only afterwards, so a handler needs no lock.
// The folder is held open from then on: a report is made in that very folder.
char gFolder[2048];
int gFolderFd = -1;
char gPrefix[256];
char gVersion[128];
bool gPrepared = false;
// The report written, for the crash window that shows it: its path once it
// is whole, or its copy in memory where no file could be made.
char gWritten[2600];
std::atomic<bool> gWrittenReady{false};
std::atomic<int> gInMemory{-1};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler reads it");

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

// False when not all of it could be written (a full disk).
bool WriteAll(int fd, const char* text, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0) return false;
        text += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

bool WriteVersionLine(int fd)
{
    Buffer version;
    version.Add("Version: ");
    version.Add(gVersion);
    version.Add("\n");
    return WriteAll(fd, version.text, version.length);
}

} // namespace

namespace CrashReportFile {

void Prepare(const QString& folder, const QString& namePrefix, const QString& version)
{
    // Never destroyed: a crash at the very end still finds it.
    static HeldFolderPtr* held = new HeldFolderPtr();
    // Only a folder of the player's own: in anyone else's, a report could be
    // read, removed or replaced by them.
    const OwnFolder::Kept kept = folder.isEmpty() ? OwnFolder::Kept{} : OwnFolder::Keep(folder);
    *held = kept.Folder;
    gFolderFd = kept.Folder ? kept.Folder->Descriptor() : -1;
    CopyInto(gFolder, sizeof gFolder, kept.Folder ? QFile::encodeName(kept.Path) : QByteArray());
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
    if (!gPrepared || gFolderFd < 0) return -1;
    Buffer name;
    name.Add(gPrefix);
    name.Add("_");
    name.AddDecimal(static_cast<uintmax_t>(::time(nullptr)));
    name.Add("_");
    name.AddDecimal(static_cast<uintmax_t>(::getpid()));
    name.Add(".crash");
    path.Add(gFolder);
    path.Add("/");
    path.Add(name.text);
    // Never through a link, never over another report.
    const int fd = ::openat(gFolderFd, name.text, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    WriteVersionLine(fd);
    return fd;
}

void Finish(int fd, const Buffer& path)
{
    ::close(fd);
    gWrittenReady.store(false);
    std::memcpy(gWritten, path.text, path.length + 1);
    gWrittenReady.store(true);
}

// Forgets the report written before: what is asked now is a new one.
void ForgetWritten()
{
    gWrittenReady.store(false);
    gWritten[0] = '\0';
    const int memory = gInMemory.exchange(-1);
    if (memory >= 0) ::close(memory);
}

// The report's facts after its version line: the kind, an empty line, a line
// for each frame.
void WriteFacts(int fd, const Buffer& head, void* const* frames, int count)
{
    WriteAll(fd, head.text, head.length);
    backtrace_symbols_fd(frames, count, fd);
}

bool WriteReport(const char* kind, const void* address, bool withAddress)
{
    if (!gPrepared) return false;
    const int savedErrno = errno;
    ForgetWritten();
    Buffer head;
    head.Add("Exception Type: ");
    head.Add(kind);
    if (withAddress) {
        head.Add(" @ 0x");
        head.AddHex(reinterpret_cast<uintptr_t>(address));
    }
    head.Add("\n\n");
    void* frames[64];
    const int count = backtrace(frames, 64);
    Buffer path;
    const int fd = OpenReport(path);
    if (fd >= 0) {
        WriteFacts(fd, head, frames, count);
        Finish(fd, path);
        errno = savedErrno;
        return true;
    }
    // No file: the facts go where the player can still see them, the standard
    // error and a file of memory only, which the crash window reads.
    const int memory = ::memfd_create("crash report", MFD_CLOEXEC);
    if (memory >= 0) {
        WriteVersionLine(memory);
        WriteFacts(memory, head, frames, count);
        gInMemory.store(memory);
    }
    WriteVersionLine(STDERR_FILENO);
    WriteFacts(STDERR_FILENO, head, frames, count);
    errno = savedErrno;
    return memory >= 0;
}

// A new report with the text after the version line.
bool WriteNewText(const QByteArray& text)
{
    Buffer path;
    const int fd = OpenReport(path);
    if (fd < 0) return false;
    WriteAll(fd, text.constData(), static_cast<size_t>(text.size()));
    Finish(fd, path);
    return true;
}

} // namespace

bool Write(const char* kind) { return WriteReport(kind, nullptr, false); }

bool WriteWithAddress(const char* kind, const void* address) { return WriteReport(kind, address, true); }

bool WriteText(const QByteArray& text)
{
    if (!gWrittenReady.load()) return WriteNewText(text);
    // The whole text takes the place of the facts at once: a crash while it is
    // written, or a full disk, leaves them as they were. The name is no
    // report's, so the check at start-up never takes a half-written one for a
    // report.
    QByteArray temporary = QByteArray(gFolder) + "/.unfinished-crash-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool whole = WriteVersionLine(fd) && WriteAll(fd, text.constData(), static_cast<size_t>(text.size()));
    whole = ::close(fd) == 0 && whole;
    if (!whole || ::rename(temporary.constData(), gWritten) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

const char* WrittenPath() { return gWrittenReady.load() ? gWritten : ""; }

int WrittenInMemory() { return gInMemory.load(); }

bool HasWritten() { return *WrittenPath() || WrittenInMemory() >= 0; }

std::optional<QByteArray> ReadHandedReport()
{
    // A terminal or a pipe is no report handed on: nothing is waited for.
    struct stat info {};
    if (::fstat(STDIN_FILENO, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    constexpr qsizetype kMostBytes = 1 << 20;
    QByteArray bytes(std::min<qsizetype>(info.st_size, kMostBytes), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t count = ::pread(STDIN_FILENO, bytes.data() + got, static_cast<size_t>(bytes.size() - got), got);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        got += count;
    }
    bytes.truncate(got);
    return bytes;
}

} // namespace CrashReportFile
