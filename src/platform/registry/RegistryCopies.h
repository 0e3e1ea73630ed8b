#pragma once
// Files kept beside the registry file: a damaged file moved out of the way,
// and the copy of a held store being rebuilt at the path. Such a copy may be
// the only sound one of every setting, so it is removed only once what it
// holds is in the store at the path: taken in there when it could not simply
// be moved into place.
#include "platform/files/HeldFolder.h"

#include <QString>

class RegistryDatabase;

namespace RegistryCopies {

// A free name in the store's folder for a damaged one, beside the store's
// name: "registry-damaged-" and the time, then the name's own suffix.
QString AsideName(const HeldFolder& folder, const QString& name);

// A free name in the store's folder for a copy of the store this process
// holds: "registry-rebuilt-" and the process id, then the name's own suffix.
QString NewCopyName(const HeldFolder& folder, const QString& name);

// Takes into the store each sound copy found beside its name, in the
// store's folder (RegistryDatabase::Folder): the keys and values the store
// lacks come from the copy, what it has stays as it is (it may be newer).
// Only the player's own copy is read, and only where every file SQLite
// keeps beside it is the player's own too; each is made the player's alone
// first. Any other is left where it is, and the player told once. Each copy
// taken in is removed. One that a lock of another process keeps from being
// read or taken in stays, and the answer is false: a later try may take it.
// One that is no sound store (still being written, say) is left alone for a
// later start to look at.
bool TakeIn(RegistryDatabase& into);

// A crash between the link and the unlink by which a file is moved into
// place where the file system cannot rename without replacing leaves the
// store a second name: a copy's, or the name it was moved aside under.
// Where the player's own store (as looked at) has just two names and the
// other is such a name in its own folder, that name is removed. Answers
// whether it was.
bool RemoveLeftoverName(const HeldFolder& folder, const QString& name, const NameLook& store);

} // namespace RegistryCopies
