#pragma once
// Moving a file to a name that must be free, in one step that never replaces
// what another process put at that name meanwhile.
#include <QString>

namespace NoReplaceMove {

// Moves the file at from to the name to on the same volume. Answers 0, or the
// errno: EEXIST when the name is taken, whatever took it. Where the file
// system has no no-replace rename (NFS, many FUSE mounts), a hard link to the
// new name (which fails on a taken name) and the removal of the old serve.
int Move(const QString& from, const QString& to);

} // namespace NoReplaceMove
