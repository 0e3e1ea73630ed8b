#include "platform/files/PrivateGroup.h"

#include <algorithm>
#include <cerrno>
#include <grp.h>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace PrivateGroup {

namespace {

// Every entry an enumeration (getpwent_r, getgrent_r) lists, its buffer grown
// where an entry needs more; nullopt where it broke off before its end.
template <class Entry, class Item, class Next, class Convert>
std::optional<std::vector<Item>> Listed(Next next, Convert convert)
{
    std::vector<Item> items;
    std::vector<char> buffer(1024);
    for (;;) {
        Entry entry{};
        Entry* found = nullptr;
        const int err = next(&entry, buffer.data(), buffer.size(), &found);
        // The system hands the same entry again after ERANGE.
        if (err == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (err == ENOENT) return items;
        if (err != 0 || found == nullptr) return std::nullopt;
        items.push_back(convert(*found));
    }
}

std::optional<std::vector<Account>> ListedAccounts()
{
    ::setpwent();
    auto accounts = Listed<struct passwd, Account>(::getpwent_r, [](const struct passwd& e) {
        return Account{e.pw_name, e.pw_uid, e.pw_gid};
    });
    ::endpwent();
    return accounts;
}

std::optional<std::vector<Group>> ListedGroups()
{
    ::setgrent();
    auto groups = Listed<struct group, Group>(::getgrent_r, [](const struct group& e) {
        Group group{e.gr_name, e.gr_gid, {}};
        for (char** member = e.gr_mem; member && *member; ++member) group.Members.emplace_back(*member);
        return group;
    });
    ::endgrent();
    return groups;
}

std::optional<gid_t> AmongListed(uid_t user)
{
    const std::optional<std::vector<Account>> accounts = ListedAccounts();
    if (!accounts) return std::nullopt;
    const std::optional<std::vector<Group>> groups = ListedGroups();
    if (!groups) return std::nullopt;
    return Among(user, *accounts, *groups);
}

} // namespace

std::optional<gid_t> Among(uid_t user, const std::vector<Account>& accounts, const std::vector<Group>& groups)
{
    const auto own = std::find_if(accounts.begin(), accounts.end(), [user](const Account& a) { return a.Uid == user; });
    if (own == accounts.end()) return std::nullopt;
    const gid_t gid = own->Gid;
    const auto isTheUsers = [&](const QByteArray& name) {
        return std::any_of(accounts.begin(), accounts.end(),
                           [&](const Account& a) { return a.Uid == user && a.Name == name; });
    };
    // Every account of that group logs in with its number, listed or not.
    if (std::any_of(accounts.begin(), accounts.end(), [&](const Account& a) { return a.Gid == gid && a.Uid != user; }))
        return std::nullopt;
    // The first entry of the number is the one the system names it by.
    const auto entry = std::find_if(groups.begin(), groups.end(), [gid](const Group& g) { return g.Gid == gid; });
    if (entry == groups.end() || entry->Name != own->Name) return std::nullopt;
    // Each entry of the number lets its members in, whatever its name.
    for (const Group& group : groups)
        if (group.Gid == gid && !std::all_of(group.Members.begin(), group.Members.end(), isTheUsers))
            return std::nullopt;
    return gid;
}

std::optional<gid_t> Of(uid_t user)
{
    struct Answer {
        pid_t Process;
        uid_t User;
        std::optional<gid_t> Found;
    };
    // The enumeration's place is the process's own: one at a time.
    static std::mutex guard;
    static std::optional<Answer> known;
    const std::lock_guard<std::mutex> lock(guard);
    // A forked child goes through them again: it may see other files.
    const pid_t process = ::getpid();
    if (!known || known->Process != process || known->User != user) known = Answer{process, user, AmongListed(user)};
    return known->Found;
}

} // namespace PrivateGroup
