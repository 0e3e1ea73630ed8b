#pragma once
// Whether a link met on the way along a path may be followed. The program
// reads links itself, so the system's own guard for shared folders never
// applies; this is a stricter one. A link is followed only where nobody but
// this user and root can change what its name holds: who may change the
// entry counts, never the folder's mode alone, which its owner sets at will.
#include <optional>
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

// Judges the links of one walk. The user's private group is looked up once,
// and only when a folder needs it.
class Judge {
public:
    // link: the link itself (not followed); folder and folderFd: the folder
    // that holds it, as the walk holds it.
    Verdict Of(const struct stat& link, const struct stat& folder, int folderFd);

private:
    bool IsPrivateGroup(gid_t group);

    // Looked up at first need; nullopt inside once looked up without one.
    std::optional<std::optional<gid_t>> mPrivateGroup;
};

// The user's own group, where the user-private-group convention holds: the
// user's primary group, named as the user, listing no other member.
std::optional<gid_t> PrivateGroupOf(uid_t user);

} // namespace LinkRule
