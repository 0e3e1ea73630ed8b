#include "platform/files/LinkRule.h"

#include "platform/files/AccessLists.h"
#include "platform/runtime/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace LinkRule {

namespace {

bool IsUserOrRoot(uid_t owner) { return owner == ::geteuid() || owner == 0; }

// Buffers for the reentrant account look-ups, grown where an entry needs more.
template <class Entry, class Lookup>
bool LookUp(Lookup lookup, Entry& entry, std::vector<char>& buffer)
{
    buffer.resize(1024);
    for (;;) {
        Entry* found = nullptr;
        const int err = lookup(&entry, buffer.data(), buffer.size(), &found);
        if (err == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        return err == 0 && found != nullptr;
    }
}

// Whether the folder behind fd (any descriptor, O_PATH too) has an access
// ACL beyond its mode bits. One that cannot be read counts as one.
bool HasExtendedAcl(int fd)
{
    try {
        return !AccessLists::AccessOf(fd).empty();
    } catch (const IOException&) {
        return true;
    }
}

} // namespace

std::optional<gid_t> PrivateGroupOf(uid_t user)
{
    struct passwd account {};
    std::vector<char> accountBuffer;
    if (!LookUp<struct passwd>(
            [user](struct passwd* e, char* b, size_t n, struct passwd** r) { return ::getpwuid_r(user, e, b, n, r); },
            account, accountBuffer))
        return std::nullopt;
    struct group group {};
    std::vector<char> groupBuffer;
    const gid_t gid = account.pw_gid;
    if (!LookUp<struct group>(
            [gid](struct group* e, char* b, size_t n, struct group** r) { return ::getgrgid_r(gid, e, b, n, r); },
            group, groupBuffer))
        return std::nullopt;
    if (std::strcmp(group.gr_name, account.pw_name) != 0) return std::nullopt;
    for (char** member = group.gr_mem; member && *member; ++member)
        if (std::strcmp(*member, account.pw_name) != 0) return std::nullopt;
    return gid;
}

bool Judge::IsPrivateGroup(gid_t group)
{
    if (!mPrivateGroup) mPrivateGroup = PrivateGroupOf(::geteuid());
    return *mPrivateGroup && **mPrivateGroup == group;
}

Verdict Judge::Of(const struct stat& link, const struct stat& folder, int folderFd)
{
    // A second name of a link is a copy anyone who could write that folder made.
    if (link.st_nlink != 1) return Verdict::SeveralNames;
    if (!IsUserOrRoot(folder.st_uid)) return Verdict::FolderOthersMayChange;
    mode_t othersWrite = folder.st_mode & (S_IWGRP | S_IWOTH);
    // Under a private group of the user's own (umask 002), the group bit
    // lets nobody else in, unless an ACL does: its mask is that bit then.
    if (othersWrite == S_IWGRP && folder.st_uid == ::geteuid() && IsPrivateGroup(folder.st_gid)
        && !HasExtendedAcl(folderFd))
        return IsUserOrRoot(link.st_uid) ? Verdict::Follow : Verdict::FolderOthersMayChange;
    if (othersWrite == 0) return Verdict::Follow;
    // In a sticky folder only the link's owner, the folder's and root may
    // rename or remove it.
    if ((folder.st_mode & S_ISVTX) != 0 && IsUserOrRoot(link.st_uid)) return Verdict::Follow;
    return Verdict::FolderOthersMayChange;
}

} // namespace LinkRule
