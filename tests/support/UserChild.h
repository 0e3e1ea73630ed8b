#pragma once
// Runs a piece of a test as an ordinary user would, in a forked child: the
// tests run as root here, and root may read and write every file, so what a
// user may not do is shown by a process that has given that power away. As
// an ordinary user already, the child keeps its user.
#include <QString>

#include <functional>
#include <sys/types.h>
#include <utility>
#include <vector>

// The user the child runs as: "nobody" under root, else the caller itself.
uid_t OrdinaryUser();
gid_t OrdinaryGroup();

// Someone else again, neither root nor the ordinary user: who plants files
// and links for a test (daemon). Only root can give a path to this user.
uid_t AnotherUser();

// Makes the path belong to the ordinary user (nothing to do when that is the
// caller); false when that failed.
bool GiveToOrdinaryUser(const QString& path);
// Makes the path itself, a link not followed, belong to the user; false when that failed.
bool GiveTo(const QString& path, uid_t user);

// Forks, becomes the ordinary user and runs the body, whose answer becomes
// the child's exit code. Answers that code; kCouldNotBecomeUser when the
// child could not give up its powers, kChildDidNotExit when it ended
// otherwise (a crash).
int RunAsOrdinaryUser(const std::function<int()>& body);
// The same as the given user and group, under root; as an ordinary user
// already, the child keeps its own.
int RunAsUser(uid_t user, gid_t group, const std::function<int()>& body);
inline constexpr int kCouldNotBecomeUser = 125;
// The same for a body that checks with gtest's EXPECT and ASSERT: the child
// prints each failure as it meets it, and answers 0 where it met none.
int CheckAsUser(uid_t user, gid_t group, const std::function<void()>& body);

// How the child's view of the files differs from the machine's, in a mount
// namespace of its own: nothing outside the child sees it.
struct ChildMounts {
    bool HideProc = false; // an empty file system over /proc, as in a sandbox without it
    // Files put in the place of others (source, target), /etc/passwd say.
    std::vector<std::pair<QString, QString>> Bound = {};
};
// RunAsUser with those mounts, made before the user is given up (user 0
// stays root). Only root may mount: kCouldNotMount where the system refused.
int RunAsUserWithMounts(uid_t user, gid_t group, const ChildMounts& mounts, const std::function<int()>& body);
inline constexpr int kCouldNotMount = 124;
inline constexpr int kChildDidNotExit = 126;
