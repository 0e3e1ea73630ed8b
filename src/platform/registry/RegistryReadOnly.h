#pragma once
// A store that cannot be opened for writing is still read. SQLite's opening
// writes beside the file: it makes the log, and grows the index it maps to
// its size. A full disk, a quota or a read-only mount refuses that, and the
// player's settings are no less there. The store is then read whole into
// memory, in one read, and the run reads that copy: the file is neither held
// nor looked at again through it, every write to the copy is refused, and
// a refused write sends the next opening back to the file, to write there if
// it can by then.
#include "platform/registry/RegistryDatabase.h"

#include <QString>

struct sqlite3;

namespace RegistryReadOnly {

// Whether an opening refused with this code may still read the store: it
// could not write beside it (no room, a file system or folder that takes no
// writes), rather than finding it damaged or locked.
bool MayRead(qint64 code);

// The store at the place, as SQLite reads it, copied into a new in-memory
// database whose quick check is sound. nullptr where it cannot be read
// without writing beside it, or the copy is not sound, with why saying so;
// where another process's lock kept it from being read, code says so too
// (RegistryDatabase::IsLock).
sqlite3* IntoMemory(const RegistryDatabase::Place& place, QString& why, int& code);

} // namespace RegistryReadOnly
