#include "platform/registry/RegistryStorePlace.h"

#include "platform/files/IOErrors.h"
#include "platform/files/LinkRule.h"
#include "platform/files/LinkWalk.h"
#include "platform/files/LocalNames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegistryStorePlace {

namespace {

const QString BadOwner = QStringLiteral("bad owner or permissions (");

// The folder the link leads to: SQLite makes the store's log and index
// there by name, so nobody else may change it at all, not even by making a
// new name in it first (a sticky folder), nor rename a folder on the way to
// it and put another in its place.
QString RefusalOf(const HeldFolder& folder)
{
    struct stat st;
    if (::fstat(folder.Descriptor(), &st) != 0) return IOErrors::FromErrno(errno).Message;
    LinkRule::Judge judge;
    if (!judge.OthersMayNotChange(st, folder.Descriptor()))
        return BadOwner + QStringLiteral("another user may change the folder the registry file's link leads to)");
    if (!judge.WayStays(folder.Descriptor()))
        return BadOwner
               + QStringLiteral("another user may rename or replace a folder on the way to the folder the registry "
                                "file's link leads to)");
    return QString();
}

} // namespace

Found Now(const HeldFolderPtr& folder, const QString& name)
{
    const QString path = folder->PathOf(name);
    struct stat st;
    // Anything but the player's own link is the store's own name: judged as
    // the store found there.
    if (::fstatat(folder->Descriptor(), LocalNames::ToBytes(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISLNK(st.st_mode) || st.st_uid != ::geteuid())
        return Found{.Folder = folder, .Name = name, .Path = path};
    LinkWalk::Reached end;
    try {
        end = LinkWalk::Walk(path);
    } catch (const LinkWalk::NotFollowed& refused) {
        return Found{.Path = path, .Refusal = BadOwner + refused.Message + u')'};
    } catch (const IOException& error) {
        return Found{.Path = path, .Unreachable = error.Message};
    }
    if (!end.Folder || end.Name.isEmpty()) {
        const int err = end.Folder ? EISDIR : end.Error ? end.Error : ENOENT;
        return Found{.Path = end.Path, .Unreachable = IOErrors::FromErrno(err).Message};
    }
    if (const QString why = RefusalOf(*end.Folder); !why.isEmpty())
        return Found{.Path = end.Folder->Path(), .Refusal = why};
    return Found{.Folder = end.Folder, .Name = end.Name, .Path = end.Path};
}

} // namespace RegistryStorePlace
