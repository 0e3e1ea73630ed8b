#include "platform/files/RuntimeFolder.h"

#include "platform/files/FileOwners.h"
#include "platform/files/IOErrors.h"
#include "platform/files/LinkRule.h"
#include "platform/files/LinkWalk.h"
#include "platform/files/LocalNames.h"
#include "platform/files/PrivateFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RuntimeFolder {

namespace {

QString ErrnoText(int err) { return IOErrors::FromErrno(err).Message; }

// Why the folder fd holds may not be the runtime folder; empty where it may.
QString RefusalOf(int fd, LinkRule::Judge& judge, bool wayStays)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) return ErrnoText(errno);
    if (!S_ISDIR(st.st_mode)) return ErrnoText(ENOTDIR);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("the folder belongs to %1, not to you").arg(FileOwners::UserName(st.st_uid));
    if ((st.st_mode & S_ISVTX) != 0) return QStringLiteral("the folder is sticky, as folders shared with others are");
    if (!judge.OthersMayNotChange(st, fd)) return QStringLiteral("others may write to the folder");
    if (!wayStays) return QStringLiteral("others may rename or replace a folder on the way to it");
    return QString();
}

} // namespace

Judged Judge(const QString& path)
{
    Judged judged;
    judged.Path = path;
    if (!path.startsWith(u'/')) {
        judged.Refusal = QStringLiteral("it is not an absolute path");
        return judged;
    }
    try {
        const LinkWalk::Reached end = LinkWalk::Walk(path);
        judged.Path = end.Path;
        if (!end.Folder) {
            judged.Refusal = ErrnoText(end.Error ? end.Error : ENOENT);
            return judged;
        }
        // The end itself where the path ends in a name: a folder, held as
        // the walk found it, never a link put there since.
        const int fd = end.Name.isEmpty()
                           ? ::openat(end.Folder->Descriptor(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC)
                           : ::openat(end.Folder->Descriptor(), LocalNames::ToBytes(end.Name).constData(),
                                      O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            judged.Refusal = ErrnoText(errno == ELOOP ? ENOTDIR : errno);
            return judged;
        }
        judged.Folder = std::make_shared<const HeldFolder>(fd, end.Path);
    } catch (const IOException& error) {
        judged.Refusal = error.Message;
        return judged;
    }
    LinkRule::Judge judge;
    judged.WayStays = judge.WayStays(judged.Folder->Descriptor());
    judged.Refusal = RefusalOf(judged.Folder->Descriptor(), judge, judged.WayStays);
    return judged;
}

HeldFolderPtr HoldFallback(const QString& base)
{
    const int fd = ::open(LocalNames::ToBytes(base).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    const HeldFolder shared(fd, base);
    // Only root and the owner of a sticky folder may rename what another
    // made in it: root's alone keeps the user's folder where it was made.
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_uid != 0 || (st.st_mode & S_ISVTX) == 0) return nullptr;
    HeldFolderPtr own = PrivateFolder::Hold(shared, QStringLiteral("runtime-") + FileOwners::UserName(::geteuid()));
    if (!own) return nullptr;
    LinkRule::Judge judge;
    return RefusalOf(own->Descriptor(), judge, judge.WayStays(own->Descriptor())).isEmpty() ? own : nullptr;
}

} // namespace RuntimeFolder
