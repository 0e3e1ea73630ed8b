#pragma once
// Where a path leads once the links on it are followed. The program reads
// links itself, so the system's guard for shared folders would never apply;
// the walk holds a stricter one (LinkRule) to every link on the way, a
// folder's as well as the last name's: a link is followed only where nobody
// but this user and root can change what its name holds.
//
// The walk goes by descriptors, each step opened in the folder the last one
// reached, and hands over the folder it ends in, so that whoever works there
// afterwards never looks the path up again by name.
#include "platform/files/FileIdentity.h"
#include "platform/files/HeldFolder.h"
#include "platform/runtime/Exceptions.h"

#include <QString>

namespace LinkWalk {

// A link on the way that the rule does not follow; its message names the
// link and why.
class NotFollowed : public IOException {
public:
    using IOException::IOException;
};

struct Reached {
    // The folder that holds the end, or nullptr where a step could not be
    // taken (Error: the errno of that step; whatever uses the path fails there).
    HeldFolderPtr Folder;
    // The end's name in Folder; empty when the path ends at Folder itself.
    QString Name;
    // The absolute path with every link on it followed, for messages.
    QString Path;
    int Error = 0;
    // What the end held at the walk, a link not followed; unknown for nothing.
    FileIdentity Identity;
};

// Walks the path: every link on it followed and "." and ".." taken as the
// system takes them; the last name need not exist. Past a part that does not
// exist, is no folder or cannot be searched, only plain names stand as
// written (Folder is nullptr then); a "." or ".." after it fails as the
// system fails, never shortened by text: IOException DestDoesNotExist for a
// missing part, else the system's error (ENOTDIR for a file). IOException
// NotFollowed (AccessDenied, the message naming the link and why) for a link
// the rule does not follow, and when the links loop or are more than the system follows. The
// file-fault seam sees each step taken as Step::Walk.
Reached Walk(const QString& path);

// The path Walk reaches.
QString End(const QString& path);

} // namespace LinkWalk
