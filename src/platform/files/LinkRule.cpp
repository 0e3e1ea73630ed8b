#include "platform/files/LinkRule.h"

#include "platform/files/AccessLists.h"
#include "platform/files/PrivateGroup.h"
#include "platform/runtime/Exceptions.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace LinkRule {

namespace {

bool IsUserOrRoot(uid_t owner) { return owner == ::geteuid() || owner == 0; }

// Whether the folder's access list (fd: any descriptor of it, O_PATH too)
// lets a named user or group write: the group bit is its mask then, and
// lets them in. One that cannot be read counts as one that does.
bool AclLetsOthersWrite(int fd)
{
    AccessLists::AccessList list;
    try {
        list = AccessLists::AccessOf(fd);
    } catch (const IOException&) {
        return true;
    }
    quint16 mask = 7;
    for (const AccessLists::Entry& e : list)
        if (e.Tag == AccessLists::Mask) mask = e.Permissions;
    return std::any_of(list.begin(), list.end(), [mask](const AccessLists::Entry& e) {
        return (e.Tag == AccessLists::User || e.Tag == AccessLists::Group) && (e.Permissions & mask & 2) != 0;
    });
}

} // namespace

bool Judge::ClosedButForOwnGroup(const struct stat& folder, int folderFd)
{
    // Under a private group of the user's own (umask 002), the group bit
    // lets nobody else in, unless an ACL names another who may write.
    return (folder.st_mode & (S_IWGRP | S_IWOTH)) == S_IWGRP && folder.st_uid == ::geteuid()
           && PrivateGroup::Of(::geteuid()) == folder.st_gid && !AclLetsOthersWrite(folderFd);
}

bool Judge::OthersMayNotChange(const struct stat& folder, int folderFd)
{
    if (!IsUserOrRoot(folder.st_uid)) return false;
    return (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0 || ClosedButForOwnGroup(folder, folderFd);
}

Verdict Judge::Of(const struct stat& link, const struct stat& folder, int folderFd)
{
    // A second name of a link is a copy anyone who could write that folder made.
    if (link.st_nlink != 1) return Verdict::SeveralNames;
    return EntryStays(link.st_uid, folder, folderFd) ? Verdict::Follow : Verdict::FolderOthersMayChange;
}

bool Judge::EntryStays(uid_t owner, const struct stat& folder, int folderFd)
{
    if (!IsUserOrRoot(folder.st_uid)) return false;
    if ((folder.st_mode & (S_IWGRP | S_IWOTH)) == 0) return true;
    if (ClosedButForOwnGroup(folder, folderFd)) return IsUserOrRoot(owner);
    // In a sticky folder only the entry's owner, the folder's and root may
    // rename or remove it.
    return (folder.st_mode & S_ISVTX) != 0 && IsUserOrRoot(owner);
}

bool Judge::WayStays(int fd)
{
    struct stat here;
    if (::fstat(fd, &here) != 0) return false;
    // Each folder's parent as the system keeps it, held while it is judged.
    int parent = ::openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat above;
    while (parent >= 0 && ::fstat(parent, &above) == 0) {
        // The root is its own parent.
        const bool root = above.st_dev == here.st_dev && above.st_ino == here.st_ino;
        if (root || !EntryStays(here.st_uid, above, parent)) {
            ::close(parent);
            return root;
        }
        const int next = ::openat(parent, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(parent);
        parent = next;
        here = above;
    }
    if (parent >= 0) ::close(parent);
    return false;
}

} // namespace LinkRule
