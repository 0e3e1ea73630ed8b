#include "platform/files/TemporaryFolder.h"

#include "platform/files/IOErrors.h"
#include "platform/files/LinkRule.h"
#include "platform/files/LocalNames.h"
#include "platform/runtime/DebugLog.h"

#include <QDir>
#include <QSet>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace TemporaryFolder {

namespace {

constexpr char kSystemFolder[] = "/tmp";

// Temporary files are made on any thread; the refusals logged are shared.
struct Logged {
    std::mutex Lock;
    QSet<QString> Lines;
};

Logged& Refusals()
{
    static auto* logged = new Logged();
    return *logged;
}

// Logs "what: path: why" once a run.
void NoteRefusal(const QString& what, const QString& path, const QString& why)
{
    const QString line = what + path + QStringLiteral(": ") + why;
    Logged& logged = Refusals();
    {
        std::lock_guard<std::mutex> lock(logged.Lock);
        if (logged.Lines.contains(line)) return;
        logged.Lines.insert(line);
    }
    System::DebugLog(line);
}

void NoteNamedRefusal(const QByteArray& named, const QString& why)
{
    NoteRefusal(QStringLiteral("The temporary folder TMPDIR names is not used, /tmp is: "),
                LocalNames::FromBytes(named), why);
}

struct Judged {
    HeldFolderPtr Folder; // nullptr where refused
    QString Why;
};

// The folder at path, held by one descriptor, and judged through it.
Judged Judge(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {nullptr, IOErrors::FromErrno(errno).Message};
    auto folder = std::make_shared<const HeldFolder>(fd, QDir::cleanPath(LocalNames::FromBytes(path)));
    QString why = Refusal(*folder);
    if (!why.isEmpty()) return {nullptr, why};
    return {folder, QString()};
}

bool IsPlayerOrRoot(uid_t owner) { return owner == ::geteuid() || owner == 0; }

} // namespace

QString Refusal(const HeldFolder& folder)
{
    struct stat st;
    if (::fstat(folder.Descriptor(), &st) != 0) return IOErrors::FromErrno(errno).Message;
    if (!S_ISDIR(st.st_mode)) return IOErrors::FromErrno(ENOTDIR).Message;
    // The program's entries are the player's: the link rule's test of an
    // entry. A sticky folder's owner may rename anyone's entries in it.
    if (!LinkRule::Judge().EntryStays(::geteuid(), st, folder.Descriptor())) {
        if (IsPlayerOrRoot(st.st_uid)) return QStringLiteral("others may change its entries");
        return (st.st_mode & S_ISVTX) != 0 ? QStringLiteral("a sticky folder of another user's")
                                           : QStringLiteral("a folder of another user's");
    }
    if (!folder.MayMakeFiles()) return QStringLiteral("this user may not make files in it");
    return QString();
}

HeldFolderPtr Hold()
{
    const QByteArray named = qgetenv("TMPDIR");
    if (!named.isEmpty()) {
        Judged judged = Judge(named);
        if (judged.Folder) return judged.Folder;
        NoteNamedRefusal(named, judged.Why);
    }
    Judged system = Judge(kSystemFolder);
    if (!system.Folder)
        NoteRefusal(QStringLiteral("No temporary file can be made: "), QString::fromLatin1(kSystemFolder), system.Why);
    return system.Folder;
}

void SettleEnvironment()
{
    // Read and set by the C library alone: nothing else runs yet, and Qt
    // reads the environment afresh.
    const char* named = ::getenv("TMPDIR");
    if (!named || !*named) return;
    const Judged judged = Judge(named);
    if (judged.Folder) return;
    NoteNamedRefusal(named, judged.Why);
    ::setenv("TMPDIR", kSystemFolder, 1);
}

void ForgetRefusals()
{
    Logged& logged = Refusals();
    std::lock_guard<std::mutex> lock(logged.Lock);
    logged.Lines.clear();
}

} // namespace TemporaryFolder
