#pragma once
// Looking at a registry file from outside the connection that holds it: a
// connection's own pages may still be cached from before the file changed
// under it, so a file is judged through a connection of its own, and a held
// database is copied whole into a new file through SQLite's backup.
#include "platform/registry/RegistryDatabase.h"

#include <QString>

struct sqlite3;

namespace RegistryFileCheck {

enum class Verdict {
    Sound,
    Damaged, // not a database, or failing SQLite's quick check
    Unknown, // cannot be told now: locked by another process, not readable
};

// SQLite's quick check on a connection: SQLITE_ROW with its first line in
// verdict ("ok" for a sound database), or the code that stopped it.
int QuickCheck(sqlite3* db, QString& verdict);

// The file at the path (with its log), read through a read-only connection of its own.
Verdict Judge(const QString& file);

enum class Copy {
    Made,    // the new file holds the whole database, and checks sound
    Damaged, // what the held database gives is not sound; nothing is left at the name
    Busy,    // another process holds a lock; nothing is left at the name
    NotMade, // the new file could not be made or written (a full disk, say); nothing is left at the name
};

// Removes a database file and the files SQLite keeps beside it.
void RemoveFiles(const HeldFolder& folder, const QString& name);

// Makes an empty file at the name, which must be free, for SQLite to start a
// store in (its log and journal take the file's mode): the owner's alone
// (0600), in the group of like where it is known and the user may give it.
// Answers 0, or the errno where the file could not be made. The file-fault
// seam sees it as Step::Create.
int MakeEmpty(const HeldFolder& folder, const QString& name, const RegistryDatabase::FileAccess& like);

// Copies the database held open by from into a new file at the name (which
// must not be taken yet), made as MakeEmpty makes it. SQLite opens it by the
// folder's path, which has no link on it. Where the copy is not made, why
// says so in the system's words.
Copy CopyInto(sqlite3* from, const HeldFolder& folder, const QString& name, const RegistryDatabase::FileAccess& like,
              QString& why);

} // namespace RegistryFileCheck
