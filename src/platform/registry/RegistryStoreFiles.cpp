#include "platform/registry/RegistryStoreFiles.h"

#include "platform/files/IOErrors.h"
#include "platform/files/LinkRule.h"
#include "platform/files/LinkWalk.h"
#include "platform/files/LocalNames.h"
#include "platform/files/NoReplaceMove.h"
#include "platform/files/OwnFolder.h"
#include "platform/registry/RegistryCopies.h"
#include "platform/registry/RegistryFileCheck.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace RegistryStoreFiles {

namespace {

const QString BadOwner = QStringLiteral("bad owner or permissions (");

[[noreturn]] void Refuse(const QString& path, const QString& why)
{
    throw RegistryAccessErrorException(QStringLiteral("The registry is not kept in ") + path + QStringLiteral(": ")
                                           + why,
                                       RegistryDatabase::RefusedCode);
}

// The player's own file, seen at the look, made the player's alone: its
// group and others' bits go first, so that an access list's named entries
// (the group bits are its mask) stop counting at once, then the list. The
// file is opened for reading without waiting, never as a terminal, and
// only where it is still the file the look saw.
void MakeAlone(const HeldFolder& folder, const QString& name, const NameLook& look)
{
    // Closing any descriptor of a file but one that only holds it (the
    // look's) drops every lock this process has on it, SQLite's among them:
    // a file that is the player's alone already is left unopened. With no
    // group or other bits, a list's entries grant nobody anything (the group
    // bits are its mask); one seen is taken away all the same.
    if ((look.Permissions & 07177) == 0 && look.AccessList.empty()) return;
    const int fd = ::openat(folder.Descriptor(), LocalNames::ToBytes(name).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) IOErrors::ThrowErrno(errno);
    struct stat st;
    int err = ::fstat(fd, &st) != 0 ? errno : FileIdentity::Of(st) != look.Identity ? ESTALE : 0;
    if (err == 0 && (st.st_mode & 07777) != (st.st_mode & 0600) && ::fchmod(fd, st.st_mode & 0600) != 0) err = errno;
    try {
        if (err == 0) AccessLists::SetAccess(fd, {});
    } catch (const IOException&) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    if (err != 0) IOErrors::ThrowErrno(err);
}

// The player's own link at the store's name, leading to a store kept
// elsewhere. That store's folder must be one nobody else may change at
// all, not even by making a new name in it (a sticky folder): SQLite makes
// the store's log and index there by name. The folder's mode stays as the
// player set it.
RegistryDatabase::Place ThroughOwnLink(const QString& link, const HeldFolderPtr& configured, const QString& name)
{
    LinkWalk::Reached end;
    try {
        end = LinkWalk::Walk(link);
    } catch (const LinkWalk::NotFollowed& refused) {
        RefuseAndTell({link, BadOwner + refused.Message + u')'});
    }
    if (!end.Folder || end.Name.isEmpty()) IOErrors::ThrowErrno(end.Error ? end.Error : ENOENT);
    struct stat st;
    if (::fstat(end.Folder->Descriptor(), &st) != 0) IOErrors::ThrowErrno(errno);
    LinkRule::Judge judge;
    if (!judge.OthersMayNotChange(st, end.Folder->Descriptor()))
        RefuseAndTell(
            {end.Folder->Path(),
             BadOwner + QStringLiteral("another user may change the folder the registry file's link leads to)")});
    if (!end.Identity.Known()) RefuseAndTell({end.Path, QStringLiteral("the registry file's link leads to no file")});
    if (const auto refused = MakePlayersAlone(*end.Folder, end.Name)) RefuseAndTell(*refused);
    return {end.Path, configured, name, end.Folder, end.Name};
}

// The store's look, once a second name the program's own interrupted move
// left it is gone. Any other second name may be anyone's way to the
// player's settings: the store is refused while it is there.
NameLook WithOneName(const HeldFolder& folder, const QString& name, const NameLook& look)
{
    return RegistryCopies::RemoveLeftoverName(folder, name, look) ? folder.Look(name) : look;
}

bool HasAnotherName(const NameLook& look)
{
    return look.Exists && look.IsRegularFile && look.Owner == ::geteuid() && look.Names > 1;
}

} // namespace

void RefuseAndTell(const Refusal& refusal)
{
    OwnFolder::NoteRefusal(refusal.Path, refusal.Why);
    Refuse(refusal.Path, refusal.Why);
}

std::optional<Refusal> MakePlayersAlone(const HeldFolder& folder, const QString& name)
{
    // Every file judged before any is changed.
    std::vector<std::pair<QString, NameLook>> present;
    for (const char* suffix : FileSuffixes) {
        const QString file = name + QLatin1String(suffix);
        NameLook look = folder.Look(file);
        if (!look.Exists) continue;
        if (!OwnFolder::IsOwnFile(look))
            return Refusal{folder.PathOf(file), BadOwner + QStringLiteral("not the player's own file)")};
        present.emplace_back(file, std::move(look));
    }
    for (const auto& [file, look] : present) MakeAlone(folder, file, look);
    return std::nullopt;
}

RegistryDatabase::Place PlayersStore(const QString& file)
{
    const QFileInfo info(file);
    const OwnFolder::Kept kept = OwnFolder::Keep(info.absolutePath());
    if (!kept.Folder) Refuse(kept.Path, kept.Refusal);
    const QString name = info.fileName();
    const QString path = kept.Folder->PathOf(name);
    RegistryDatabase::Place here{path, kept.Folder, name, kept.Folder, name};
    try {
        const NameLook look = WithOneName(*kept.Folder, name, kept.Folder->Look(name));
        if (look.IsLink && look.Owner == ::geteuid()) return ThroughOwnLink(path, kept.Folder, name);
        if (HasAnotherName(look))
            RefuseAndTell({path, QStringLiteral("the registry file has another name (a hard link), and it is used "
                                                "again once the other name is gone")});
        // A log or journal left without its store would be read as the new store's.
        if (const auto refused = MakePlayersAlone(*kept.Folder, name)) RefuseAndTell(*refused);
        if (look.Exists) return here;
        // Not there yet: made here, 0600. SQLite would make it by the umask,
        // and give its log and index the store's mode.
        const int fd = OwnFolder::CreateOwnFile(*kept.Folder, name);
        if (fd >= 0) {
            ::close(fd);
            return here;
        }
        if (errno != EEXIST) IOErrors::ThrowErrno(errno);
        // Another start made it meanwhile: judged as any store found there.
        if (const auto refused = MakePlayersAlone(*kept.Folder, name)) RefuseAndTell(*refused);
        return here;
    } catch (const IOException& error) {
        throw RegistryAccessErrorException(QStringLiteral("The registry file could not be opened (") + path
                                               + QStringLiteral("): ") + error.Message,
                                           SQLITE_CANTOPEN);
    }
}

FileIdentity IdentityOf(const HeldFolder& folder, const QString& name)
{
    struct stat st;
    if (::fstatat(folder.Descriptor(), LocalNames::ToBytes(name).constData(), &st, 0) != 0) return {};
    return FileIdentity::Of(st);
}

RegistryDatabase::FileAccess AccessAt(const HeldFolder& folder, const QString& name)
{
    const QByteArray native = LocalNames::ToBytes(name);
    struct stat st;
    if (::fstatat(folder.Descriptor(), native.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
    // The player's own link (a store kept elsewhere) leads to the store
    // itself; another user's link could lead to any file.
    if (S_ISLNK(st.st_mode)
        && (st.st_uid != ::geteuid() || ::fstatat(folder.Descriptor(), native.constData(), &st, 0) != 0))
        return {};
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return {};
    return RegistryDatabase::FileAccess{true, quint32(st.st_gid)};
}

void MoveAside(const HeldFolder& folder, const QString& name, const QString& why)
{
    const QString aside = RegistryCopies::AsideName(folder, name);
    if (NoReplaceMove::Move(folder, name, aside) != 0)
        throw RegistryAccessErrorException(QStringLiteral("The damaged registry file could not be moved aside: ")
                                               + folder.PathOf(name),
                                           SQLITE_CANTOPEN);
    NoReplaceMove::Move(folder, name + QStringLiteral("-wal"), aside + QStringLiteral("-wal"));
    folder.Remove(name + QStringLiteral("-shm"));
    System::DebugLog(QStringLiteral("The registry file was damaged (") + why + QStringLiteral("); it was moved to ")
                     + folder.PathOf(aside) + QStringLiteral(" and a new one was started."));
}

void StartAfresh(const HeldFolder& folder, const QString& name, const QString& why,
                 const RegistryDatabase::FileAccess& held)
{
    const RegistryDatabase::FileAccess access = AccessAt(folder, name).Or(held);
    MoveAside(folder, name, why);
    // A store another start made meanwhile is opened as it is.
    RegistryFileCheck::MakeEmpty(folder, name, access);
}

} // namespace RegistryStoreFiles
