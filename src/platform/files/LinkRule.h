#pragma once
// Whether a link met on the way along a path may be followed. The program
// reads links itself, so the system's own guard for shared folders never
// applies; this is a stricter one. A link is followed only where nobody but
// this user and root can change what its name holds: who may change the
// entry counts, never the folder's mode alone, which its owner sets at will.
#include <sys/stat.h>
#include <sys/types.h>

namespace LinkRule {

enum class Verdict {
    Follow,
    // The folder holding the link is another user's, or others may rename,
    // remove or replace the link in it.
    FolderOthersMayChange,
    // The link has another name too: anyone may have made that copy of it.
    SeveralNames,
};

// Judges the links of one walk. The user's private group is looked up once
// a process, and only when a folder needs it.
class Judge {
public:
    // link: the link itself (not followed); folder and folderFd: the folder
    // that holds it, as the walk holds it.
    Verdict Of(const struct stat& link, const struct stat& folder, int folderFd);

    // Whether nobody but this user and root may change the folder's entries
    // at all (the folder fd holds): the test a folder on the way passes
    // whoever made the entry in it. A sticky folder does not pass: anyone may
    // make a new name in it first.
    bool OthersMayNotChange(const struct stat& folder, int folderFd);

    // Whether nobody but this user and root may rename, remove or replace
    // an entry of owner's (what its name holds, not followed) in the folder
    // folderFd holds: in a sticky folder only the entry's owner and the
    // folder's may.
    bool EntryStays(uid_t owner, const struct stat& folder, int folderFd);

    // Whether every folder on the way up from the one fd holds to the root
    // keeps the entry that leads on, as EntryStays: then a path to it leads
    // there for as long as this user leaves it so. The way is the one the
    // system keeps (".."), whatever links a path to it went through.
    bool WayStays(int fd);

private:
    // Whether the folder's only write access beyond its owner's is its
    // group's, and that group is this user's alone.
    bool ClosedButForOwnGroup(const struct stat& folder, int folderFd);
};

} // namespace LinkRule
