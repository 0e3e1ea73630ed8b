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

#include <QString>

namespace RuntimeFolder {

struct Judged {
    // The folder the path led to, used or not; nullptr where none was
    // reached. What the session keeps in it is looked at through it.
    HeldFolderPtr Folder;
    QString Path;    // where the path led, links followed, for messages
    QString Refusal; // why it may not be used, in the player's words; empty where it may
    // Whether nobody but the user and root may change the way to the folder.
    bool WayStays = false;
};

// The folder the path names, reached under the walk's link rule.
Judged Judge(const QString& path);

// A runtime folder of the user's own for where the named one may not be
// used, as the system's libraries make one: "runtime-<user>", 0700, in the
// sticky folder of root's at base, made where it is missing and narrowed
// where it is the user's with wider rights. nullptr where base is no such
// folder, or the folder is not, then, one the user may use (Judge's rule).
HeldFolderPtr HoldFallback(const QString& base = QStringLiteral("/tmp"));

} // namespace RuntimeFolder
