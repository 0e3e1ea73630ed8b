#include "platform/files/RuntimeFolder.h"

#include "platform/files/FileOwners.h"
#include "platform/files/IOErrors.h"
#include "platform/files/LinkRule.h"
#include "platform/files/PrivateFolder.h"
#include "platform/files/WalkedFolder.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace RuntimeFolder {

namespace {

QString ErrnoText(int err) { return IOErrors::FromErrno(err).Message; }

// Why the folder fd holds may not be the runtime folder; empty where it may.
QString RefusalOf(int fd, bool wayStays)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) return ErrnoText(errno);
    if (!S_ISDIR(st.st_mode)) return ErrnoText(ENOTDIR);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("the folder belongs to %1, not to you").arg(FileOwners::UserName(st.st_uid));
    if ((st.st_mode & S_ISVTX) != 0) return QStringLiteral("the folder is sticky, as folders shared with others are");
    if (!LinkRule::Judge().OthersMayNotChange(st, fd)) return QStringLiteral("others may write to the folder");
    if (!wayStays) return WalkedFolder::WayRefusal();
    return QString();
}

} // namespace

Judged Judge(const QString& path)
{
    Judged judged = WalkedFolder::Walk(path);
    if (judged.Folder) judged.Refusal = RefusalOf(judged.Folder->Descriptor(), judged.WayStays);
    return judged;
}

HeldFolderPtr HoldFallback(const QString& base)
{
    const WalkedFolder::Walked shared = WalkedFolder::Walk(base);
    if (!shared.Folder) return nullptr;
    // Nothing is made where another user may rename the user's folder away
    // and put one of theirs at its name: the link rule's test of an entry of
    // the user's, which a sticky folder of root's passes.
    const int fd = shared.Folder->Descriptor();
    struct stat st;
    if (::fstat(fd, &st) != 0 || !LinkRule::Judge().EntryStays(::geteuid(), st, fd)) return nullptr;
    HeldFolderPtr own = PrivateFolder::Hold(*shared.Folder,
                                            QStringLiteral("runtime-") + FileOwners::UserName(::geteuid()));
    if (!own) return nullptr;
    return RefusalOf(own->Descriptor(), LinkRule::Judge().WayStays(own->Descriptor())).isEmpty() ? own : nullptr;
}

} // namespace RuntimeFolder
