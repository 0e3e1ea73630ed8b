#pragma once
// The user's runtime folder (XDG_RUNTIME_DIR): where the desktop's libraries
// keep the session's sockets and files under fixed names (dconf/user,
// pulse/native) and open them again by name, following links, and where
// two starts of the program meet. Such names are safe only in a folder of
// the user's own that nobody else may write to and whose way nobody else
// may change: another user could have made them first or put a link in
// their place. Root's folder is not the user's own; nor is a sticky one,
// where others may make names. The folder named is judged only: neither it
// nor anything above it is ever made or changed.
#include "platform/files/HeldFolder.h"
#include "platform/files/WalkedFolder.h"

#include <QString>

namespace RuntimeFolder {

// The folder the path led to, used or not (what the session keeps in it is
// looked at through it), where the path led, why it may not be used, in the
// player's words (empty where it may), and whether nobody but the user and
// root may change the way to it.
using Judged = WalkedFolder::Walked;

// The folder the path names, reached under the walk's link rule.
Judged Judge(const QString& path);

// A runtime folder of the user's own for where none may be used by name, as
// the system's libraries make one: "runtime-<user>", 0700, in the folder at
// base (a sticky folder of root's), made where it is missing and narrowed
// where it is the user's with wider rights. nullptr where others than the
// user and root may rename it in base (the link rule's test of an entry), or
// it is not, then, one the user may use (Judge's rule).
HeldFolderPtr HoldFallback(const QString& base = QStringLiteral("/tmp"));

} // namespace RuntimeFolder
