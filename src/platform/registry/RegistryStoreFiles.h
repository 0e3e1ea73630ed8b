#pragma once
// The registry's files on disk: finding the player's store, judging it and
// the files SQLite keeps beside it, and setting a damaged one aside.
//
// SQLite opens its log, its shared-memory index and its journal by name,
// whoever made them, and gives them the store's own mode. So before a store
// (or a copy of one) is opened, it and each of those files that is there
// must be the player's own file of one name, and each is made the player's
// alone (0600, no access list): whoever may read the index may hold every
// write of the store up, and whoever may write the log writes the settings.
#include "platform/files/HeldFolder.h"
#include "platform/registry/RegistryDatabase.h"

#include <QString>

#include <optional>

namespace RegistryStoreFiles {

// A database file's name, then what SQLite keeps beside it (its log, its
// shared-memory index, its journal), as suffixes of that name.
inline constexpr const char* FileSuffixes[] = {"", "-wal", "-shm", "-journal"};

// Finds the store at file, or makes it (0600) where there is none. Only a
// store in a folder of the player's own (OwnFolder::Keep) is used, and there
// only the player's own file of one name. Where the player's own link is at
// the name, the store is found, judged and made as without one, beside the
// file the link leads to, in a folder judged as RegistryStorePlace says. A
// second name the program's own interrupted move left the store is removed
// first (RegistryCopies::RemoveLeftoverName). RegistryAccessErrorException
// with RegistryDatabase::RefusedCode, the player told once, where any of
// them or a file beside the store is not the player's, or the store has
// another name; with SQLITE_CANTOPEN where it cannot be looked at.
RegistryDatabase::Place PlayersStore(const QString& file);

// Why a database file in a folder, or a file beside it, may not be used.
struct Refusal {
    QString Path;
    QString Why;
};
// Makes the database file name (which must be there) and each file beside
// it the player's alone, where each is the player's own file of one name.
// The first that is not is named, and nothing is changed from there on.
// IOException where one cannot be looked at or changed.
std::optional<Refusal> MakePlayersAlone(const HeldFolder& folder, const QString& name);

// Refuses the store for what the refusal says: the player is told once,
// and RegistryAccessErrorException with RegistryDatabase::RefusedCode raised.
[[noreturn]] void RefuseAndTell(const Refusal& refusal);

// What the name in the folder leads to now, a link followed (the player's
// store may be one); unknown for nothing.
FileIdentity IdentityOf(const HeldFolder& folder, const QString& name);
// The group of the player's own regular file at the name, a link not
// followed unless the player made it. Not known for anything else: where
// another user may write the folder, what is there may be theirs, or lead
// to any file.
RegistryDatabase::FileAccess AccessAt(const HeldFolder& folder, const QString& name);

// Moves a damaged file aside and makes the empty one a fresh store starts
// in, in the damaged one's group, or else that of the store held (when one
// is) as last seen.
void StartAfresh(const HeldFolder& folder, const QString& name, const QString& why,
                 const RegistryDatabase::FileAccess& held = {});
// Moves a damaged file and its log aside in its folder, never over a name
// taken meanwhile, so what is left of them can still be looked at, and
// removes its shared-memory index. The log names the file by its real name
// and says why: what was found.
void MoveAside(const HeldFolder& folder, const QString& name, const QString& why);

} // namespace RegistryStoreFiles
