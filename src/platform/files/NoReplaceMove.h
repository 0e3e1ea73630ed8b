#pragma once
// Moving a file to a name that must be free, in one step that never replaces
// what another process put at that name meanwhile.
#include "platform/files/HeldFolder.h"

#include <QString>

namespace NoReplaceMove {

// Moves the file at from to the name to on the same volume. Answers 0, or the
// errno: EEXIST when the name is taken, whatever took it. Where the file
// system has no no-replace rename (NFS, many FUSE mounts), a hard link to the
// new name (which fails on a taken name) and the removal of the old serve.
int Move(const QString& from, const QString& to);

// The same for two names in a folder held by its descriptor, which is never
// looked up by its path again.
int Move(const HeldFolder& folder, const QString& from, const QString& to);

} // namespace NoReplaceMove
