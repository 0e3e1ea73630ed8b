#include "platform/files/NoReplaceMove.h"

#include "platform/files/IOErrors.h"
#include "platform/files/LocalNames.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace NoReplaceMove {

namespace {

using IOErrors::InjectedErrno;
using IOErrors::Step;

// Both names, in the folder fd holds (AT_FDCWD: as the paths name them);
// seen is the destination as the file-fault seam sees it.
struct Names {
    int Folder;
    QByteArray From;
    QByteArray To;
    QString Seen;
};

// Errors by which a file system says it has no such call, rather than that this move failed.
bool Unsupported(int err) { return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == ENOTSUP; }

int RenameNoReplace(const Names& names)
{
    if (const int err = InjectedErrno(Step::RenameNoReplace, names.Seen)) return err;
    return ::renameat2(names.Folder, names.From.constData(), names.Folder, names.To.constData(), RENAME_NOREPLACE) == 0
               ? 0
               : errno;
}

int LinkThenUnlink(const Names& names)
{
    if (const int err = InjectedErrno(Step::Link, names.Seen)) return err;
    if (::linkat(names.Folder, names.From.constData(), names.Folder, names.To.constData(), 0) != 0) return errno;
    // The file stands at its new name now; an old name that stays is only a second name for it.
    ::unlinkat(names.Folder, names.From.constData(), 0);
    return 0;
}

int MoveNames(const Names& names)
{
    const int err = RenameNoReplace(names);
    if (!Unsupported(err)) return err;
    return LinkThenUnlink(names);
}

} // namespace

int Move(const QString& from, const QString& to)
{
    if (from.isEmpty() || to.isEmpty()) return ENOENT;
    return MoveNames({AT_FDCWD, LocalNames::ToBytes(from), LocalNames::ToBytes(to), to});
}

int Move(const HeldFolder& folder, const QString& from, const QString& to)
{
    if (from.isEmpty() || to.isEmpty()) return ENOENT;
    return MoveNames({folder.Descriptor(), LocalNames::ToBytes(from), LocalNames::ToBytes(to), folder.PathOf(to)});
}

} // namespace NoReplaceMove
