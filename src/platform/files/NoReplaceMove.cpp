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

// Errors by which a file system says it has no such call, rather than that this move failed.
bool Unsupported(int err) { return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == ENOTSUP; }

int RenameNoReplace(const QString& from, const QString& to)
{
    if (const int err = InjectedErrno(Step::RenameNoReplace, to)) return err;
    const QByteArray source = LocalNames::ToBytes(from), target = LocalNames::ToBytes(to);
    return ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0 ? 0 : errno;
}

int LinkThenUnlink(const QString& from, const QString& to)
{
    if (const int err = InjectedErrno(Step::Link, to)) return err;
    const QByteArray source = LocalNames::ToBytes(from), target = LocalNames::ToBytes(to);
    if (::link(source.constData(), target.constData()) != 0) return errno;
    // The file stands at its new name now; an old name that stays is only a second name for it.
    ::unlink(source.constData());
    return 0;
}

} // namespace

int Move(const QString& from, const QString& to)
{
    if (from.isEmpty() || to.isEmpty()) return ENOENT;
    const int err = RenameNoReplace(from, to);
    if (!Unsupported(err)) return err;
    return LinkThenUnlink(from, to);
}

} // namespace NoReplaceMove
