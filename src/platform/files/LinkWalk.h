#pragma once
// Where a path leads once the links on it are followed. The program reads
// links itself, so the system's guard for shared folders (a link in a sticky
// folder that everyone may write to is followed only by its owner, or when
// the folder's owner made it) would never apply; the walk applies it itself,
// to every link on the way, a folder's as well as the last name's.
#include <QString>

namespace LinkWalk {

// The absolute path with every link on it followed and "." and ".." taken as
// the system takes them; the last name need not exist. Past a part that does
// not exist, is no folder or cannot be searched, only plain names stand as
// written (whatever uses the path fails there); a "." or ".." after it fails
// as the system fails, never shortened by text: IOException DestDoesNotExist
// for a missing part, else the system's error (ENOTDIR for a file).
// IOException (AccessDenied, the message naming the link) for a link the
// guard does not follow, and when the links loop or are more than the system
// follows.
QString End(const QString& path);

} // namespace LinkWalk
