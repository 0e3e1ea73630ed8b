#include "platform/registry/RegistryStoreFiles.h"

#include "platform/files/IOErrors.h"
#include "platform/files/LocalNames.h"
#include "platform/files/NoReplaceMove.h"
#include "platform/files/OwnFolder.h"
#include "platform/registry/RegistryCopies.h"
#include "platform/registry/RegistryFileCheck.h"
#include "platform/registry/RegistryStorePlace.h"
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

// The store's look, once a second name the program's own interrupted move
// left it is gone. Any other second name may be anyone's way to the
// player's settings: the store is refused while it is there.
NameLook WithOneName(const HeldFolder& folder, const QString& name, const NameLook& look)
{
    return RegistryCopies::RemoveLeftoverName(folder, name, look) ? folder.Look(name) : look;
}

// Why what a name of the store's held at the look is not the player's own
// file of one name, in what was found there; empty where it is. store: the
// database file itself, else a file SQLite keeps beside it.
QString WhyNotOwn(const NameLook& look, bool store)
{
    if (look.IsLink) return QStringLiteral("a link is there, where only a file of the registry's own may be");
    if (!look.IsRegularFile) return QStringLiteral("no plain file is there (a folder, a pipe or a device)");
    if (look.Owner != ::geteuid()) return BadOwner + QStringLiteral("another user's file)");
    if (look.Names == 1) return QString();
    return store ? QStringLiteral("the registry file has another name (a hard link), and it is used again once the "
                                  "other name is gone")
                 : QStringLiteral("the file has another name (a hard link), and the registry is used again once the "
                                  "other name is gone");
}

// The store at its place, as where no link leads to it: a second name the
// program left it removed, it and the files beside it judged and made the
// player's alone, and where there is none, made there 0600 (SQLite would
// make it by the umask, and give its log and index the store's mode).
RegistryDatabase::Place StoreAt(const RegistryDatabase::Place& place)
{
    const HeldFolder& folder = *place.Holder;
    const NameLook look = WithOneName(folder, place.HolderName, folder.Look(place.HolderName));
    // A log or journal left without its store would be read as the new store's.
    if (const auto refused = MakePlayersAlone(folder, place.HolderName)) RefuseAndTell(*refused);
    if (look.Exists) return place;
    const int fd = OwnFolder::CreateOwnFile(folder, place.HolderName);
    if (fd >= 0) {
        ::close(fd);
        return place;
    }
    if (errno != EEXIST) IOErrors::ThrowErrno(errno);
    // Another start made it meanwhile: judged as any store found there.
    if (const auto refused = MakePlayersAlone(folder, place.HolderName)) RefuseAndTell(*refused);
    return place;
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
        if (const QString why = WhyNotOwn(look, *suffix == '\0'); !why.isEmpty())
            return Refusal{folder.PathOf(file), why};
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
    // Behind the player's own link, the store is kept beside the file it
    // leads to, as it is kept at its name without one.
    const RegistryStorePlace::Found at = RegistryStorePlace::Now(kept.Folder, name);
    if (!at.Refusal.isEmpty()) RefuseAndTell({at.Path, at.Refusal});
    const auto cannotOpen = [&at](const QString& why) {
        return RegistryAccessErrorException(QStringLiteral("The registry file could not be opened (") + at.Path
                                                + QStringLiteral("): ") + why,
                                            SQLITE_CANTOPEN);
    };
    if (!at.Folder) throw cannotOpen(at.Unreachable);
    try {
        return StoreAt({at.Path, kept.Folder, name, at.Folder, at.Name});
    } catch (const IOException& error) {
        throw cannotOpen(error.Message);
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
    System::DebugLog(QStringLiteral("The registry file ") + folder.PathOf(name) + QStringLiteral(" was moved to ")
                     + folder.PathOf(aside) + QStringLiteral(" and a new one was started there (") + why
                     + QStringLiteral(")."));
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
