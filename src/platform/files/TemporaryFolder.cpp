#include "platform/files/TemporaryFolder.h"

#include "platform/files/IOErrors.h"
#include "platform/files/LinkRule.h"
#include "platform/files/LocalNames.h"
#include "platform/files/WalkedFolder.h"
#include "platform/runtime/DebugLog.h"

#include <QSet>

#include <cerrno>
#include <cstdlib>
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

// The folder at path, reached by the walk's link rule and judged with the
// way to it: where another user may rename a folder on the way, they choose
// where the program's files go.
Judged Judge(const QString& path)
{
    const WalkedFolder::Walked walked = WalkedFolder::Walk(path);
    if (!walked.Folder) return {nullptr, walked.Refusal};
    QString why = Refusal(*walked.Folder);
    if (why.isEmpty() && !walked.WayStays) why = WalkedFolder::WayRefusal();
    if (!why.isEmpty()) return {nullptr, why};
    return {walked.Folder, QString()};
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
        Judged judged = Judge(LocalNames::FromBytes(named));
        if (judged.Folder) return judged.Folder;
        NoteNamedRefusal(named, judged.Why);
    }
    Judged system = Judge(QString::fromLatin1(kSystemFolder));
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
    const Judged judged = Judge(LocalNames::FromBytes(named));
    if (judged.Folder) {
        // The folder reached, for whoever looks the name up again: a link
        // judged now is not followed afresh later, wherever it leads then.
        const QByteArray reached = LocalNames::ToBytes(judged.Folder->Path());
        if (reached != named) ::setenv("TMPDIR", reached.constData(), 1);
        return;
    }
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
