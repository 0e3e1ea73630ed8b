#pragma once
// A local socket's name in a held folder. The system takes a local socket's
// address only as a path, which it looks up afresh at each call: where a
// folder on that path may be renamed or replaced meanwhile, the socket would
// be made or reached wherever the path leads then. So the name is given
// relative to the folder itself: a helper process whose working folder is
// the one held binds or connects the program's socket, which it shares, and
// ends. The working folder and the umask are the whole process's: changed in
// the program, they would change under its other threads, so only the
// helper's own change. A path through /proc to the held descriptor would do
// as well, where /proc is there; a sandbox may have none.
#include "platform/files/HeldFolder.h"

#include <QByteArray>

namespace FolderSocket {

// Binds the socket to the name in the folder, a new socket file that only
// its user may read and write (0600). Answers 0, or the errno of the step
// that failed.
int Bind(int socket, const HeldFolder& folder, const QByteArray& name);

// Connects the socket to the socket of that name in the folder, as
// connect() would. Answers 0, or the errno.
int Connect(int socket, const HeldFolder& folder, const QByteArray& name);

} // namespace FolderSocket
