#pragma once
// The user's private group, where the user-private-group convention holds
// (umask 002): a group whose write bit lets nobody but the user in. Who holds
// a group is not only who its entry lists: every account whose primary group
// it is, and every entry of that number under another name, lets its users in
// too; so each account and group the name service lists is gone through.
#include <QByteArray>

#include <optional>
#include <sys/types.h>
#include <vector>

namespace PrivateGroup {

struct Account {
    QByteArray Name;
    uid_t Uid = 0;
    gid_t Gid = 0; // the primary group
};

struct Group {
    QByteArray Name;
    gid_t Gid = 0;
    std::vector<QByteArray> Members;
};

// The user's private group among these, in the name service's order: the
// primary group of the user's first account, whose first entry is named as
// that account; held as primary group by no account of another user, and no
// entry of its number, under any name, listing anyone but the user's accounts.
// nullopt where the user has no such group.
std::optional<gid_t> Among(uid_t user, const std::vector<Account>& accounts, const std::vector<Group>& groups);

// The same among every account and group the name service lists, gone
// through once a process, at first need; thread-safe. A forked child goes
// through them again: its files may differ. nullopt where they cannot all be
// listed. Accounts the service does not list (a directory that does not
// enumerate) are never seen.
std::optional<gid_t> Of(uid_t user);

} // namespace PrivateGroup
