#include "platform/files/OwnFolder.h"

#include "platform/files/IOErrors.h"
#include "platform/files/LinkWalk.h"
#include "platform/files/LocalNames.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Runtime.h"

#include <QCoreApplication>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace OwnFolder {

namespace {

// The registry opens on a worker thread at start; the refusals are shared.
struct Refusals {
    std::mutex Lock;
    QSet<QString> Logged;
    Untold Pending;
    std::function<void()> Teller;
};

Refusals& Noted()
{
    static auto* refusals = new Refusals();
    return *refusals;
}

QString ErrnoText(int err) { return IOErrors::FromErrno(err).Message; }

Kept Refuse(Kept kept, const QString& why)
{
    kept.Folder = nullptr;
    kept.Refusal = why;
    NoteRefusal(kept.Path, why);
    return kept;
}

// Makes the name where the walk found nothing, 0700 and never through a link
// (mkdirat makes nothing where a name, a link too, is already there).
// Answers the errno, 0 when the name is there now.
int MakeMissing(const LinkWalk::Reached& end)
{
    if (!end.Folder || end.Name.isEmpty() || end.Identity.Known()) return 0;
    if (::mkdirat(end.Folder->Descriptor(), LocalNames::ToBytes(end.Name).constData(), 0700) == 0 || errno == EEXIST)
        return 0;
    return errno;
}

// Makes every missing folder on the way, from the top down, each under the
// walk's link rule. Answers the errno of a step that failed, else 0.
int MakeWay(const QString& path)
{
    const QStringList names = path.split(u'/', Qt::SkipEmptyParts);
    QString way;
    for (const QString& name : names) {
        way += u'/' + name;
        const LinkWalk::Reached end = LinkWalk::Walk(way);
        if (!end.Folder) return end.Error ? end.Error : ENOENT;
        if (const int err = MakeMissing(end)) return err;
    }
    return 0;
}

} // namespace

Kept Keep(const QString& path)
{
    Kept kept;
    kept.Path = path;
    if (path.isEmpty() || !path.startsWith(u'/')) return Refuse(kept, ErrnoText(ENOENT));
    try {
        // The folder itself, reached through "." so that a link at its name is
        // judged by the walk's rule like every other link on the way. Only
        // where that walk finds no folder is the way made, step by step.
        const auto reach = [&path] { return LinkWalk::Walk(path + QStringLiteral("/.")); };
        LinkWalk::Reached end;
        try {
            end = reach();
        } catch (const LinkWalk::NotFollowed&) {
            throw;
        } catch (const IOException&) {
            // Missing, or no folder: the steps below say which.
        }
        if (!end.Folder) {
            if (const int err = MakeWay(path)) return Refuse(kept, ErrnoText(err));
            end = reach();
        }
        kept.Path = end.Path;
        if (!end.Folder) return Refuse(kept, ErrnoText(end.Error ? end.Error : ENOENT));
        struct stat st;
        if (::fstat(end.Folder->Descriptor(), &st) != 0) return Refuse(kept, ErrnoText(errno));
        if (st.st_uid != ::geteuid())
            return Refuse(kept, QStringLiteral("bad owner or permissions (the folder belongs to another user)"));
        // Opened for reading: only such a descriptor may change the folder's mode.
        const int fd = ::openat(end.Folder->Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return Refuse(kept, ErrnoText(errno));
        auto folder = std::make_shared<const HeldFolder>(fd, end.Path);
        if (::fstat(fd, &st) != 0) return Refuse(kept, ErrnoText(errno));
        // An older build made these folders by the umask: others' write access
        // goes, through the descriptor; read access, the set-group-ID bit and
        // a default ACL stay as the player set them.
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0
            && ::fchmod(fd, st.st_mode & 07777 & ~mode_t(S_IWGRP | S_IWOTH)) != 0)
            return Refuse(kept, QStringLiteral("bad owner or permissions (others may write to the folder: ")
                                    + ErrnoText(errno) + u')');
        kept.Folder = std::move(folder);
        return kept;
    } catch (const IOException& error) {
        return Refuse(kept, error.Message);
    }
}

bool IsOwnFile(const NameLook& look)
{
    return look.Exists && look.IsRegularFile && look.Owner == ::geteuid() && look.Names == 1;
}

int CreateOwnFile(const HeldFolder& folder, const QString& name)
{
    return ::openat(folder.Descriptor(), LocalNames::ToBytes(name).constData(),
                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

FileIdentity MakeOwnEmptyFile(const HeldFolder& folder, const QString& name)
{
    const int fd = CreateOwnFile(folder, name);
    if (fd < 0) return {};
    struct stat st;
    const FileIdentity made = ::fstat(fd, &st) == 0 ? FileIdentity::Of(st) : FileIdentity();
    ::close(fd);
    return made;
}

namespace {

void Note(const QString& path, const QString& why, QStringList Untold::*list, const QString& logged)
{
    const QString line = path + QStringLiteral(": ") + why;
    Refusals& noted = Noted();
    std::function<void()> teller;
    {
        std::lock_guard<std::mutex> lock(noted.Lock);
        if (noted.Logged.contains(line)) return;
        noted.Logged.insert(line);
        (noted.Pending.*list) << line;
        teller = noted.Teller;
    }
    System::DebugLog(logged + line);
    // Told from the event loop: the note may come from deep inside a write,
    // or from another thread.
    if (QCoreApplication* app = QCoreApplication::instance(); app && teller)
        QMetaObject::invokeMethod(
            app, [teller] { RuntimeCall(teller); }, Qt::QueuedConnection);
}

} // namespace

void NoteRefusal(const QString& path, const QString& why)
{
    Note(path, why, &Untold::Refused, QStringLiteral("The program does not use this folder or file of its own: "));
}

void NoteLeftAlone(const QString& path, const QString& why)
{
    Note(path, why, &Untold::LeftAlone, QStringLiteral("A file in the program's own folder is left alone: "));
}

void NoteLimited(const QString& path, const QString& why)
{
    Note(path, why, &Untold::Limited,
         QStringLiteral("A file of the program's own can be used only in part just now: "));
}

Untold TakeUntold()
{
    Refusals& noted = Noted();
    std::lock_guard<std::mutex> lock(noted.Lock);
    Untold untold;
    std::swap(untold, noted.Pending);
    return untold;
}

QStringList TakeUntoldRefusals() { return TakeUntold().Refused; }

void TellLaterWith(std::function<void()> teller)
{
    Refusals& noted = Noted();
    std::lock_guard<std::mutex> lock(noted.Lock);
    noted.Teller = std::move(teller);
}

void ForgetRefusals()
{
    Refusals& noted = Noted();
    std::lock_guard<std::mutex> lock(noted.Lock);
    noted.Logged.clear();
    noted.Pending = {};
}

} // namespace OwnFolder
