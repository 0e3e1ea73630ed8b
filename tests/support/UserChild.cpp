/*
 * Runs test bodies in a forked child that gives up root for a chosen user and group, optionally
 * after private mounts, and hands the body's answer back as the child's exit status.
 * RunAsOrdinaryUser, RunAsUser and CheckAsUser all go through RunAsUserWithMounts, whose child
 * makes the mounts, then sets groups, then the user, then runs the body.
 */
#include "support/UserChild.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
constexpr uid_t kDaemon = 1;
} // namespace

// Without root the process cannot change user, so the caller itself is the ordinary user.
uid_t OrdinaryUser() { return ::geteuid() == 0 ? kNobody : ::geteuid(); }

gid_t OrdinaryGroup() { return ::geteuid() == 0 ? kNoGroup : ::getegid(); }

uid_t AnotherUser() { return kDaemon; }

bool GiveTo(const QString& path, uid_t user)
{
    // lchown changes a link itself, not its target; gid_t(-1) leaves the group as it is.
    return ::lchown(QFile::encodeName(path).constData(), user, gid_t(-1)) == 0;
}

bool GiveToOrdinaryUser(const QString& path)
{
    // Without root, the path already belongs to the caller, which is the ordinary user.
    if (::geteuid() != 0) return true;
    return ::chown(QFile::encodeName(path).constData(), kNobody, kNoGroup) == 0;
}

int RunAsOrdinaryUser(const std::function<int()>& body) { return RunAsUser(kNobody, kNoGroup, body); }

namespace {

// In the child: a mount namespace of its own, with the mounts asked for.
bool Mount(const ChildMounts& mounts)
{
    // With no mounts asked for, no namespace is made, so a caller without root still gets its
    // child.
    if (!mounts.HideProc && mounts.Bound.empty()) return true;
    if (::unshare(CLONE_NEWNS) != 0) return false;
    // Nothing mounted here may reach the parent's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    if (mounts.HideProc && ::mount("none", "/proc", "tmpfs", 0, "size=64k") != 0) return false;
    for (const auto& [source, target] : mounts.Bound)
        if (::mount(QFile::encodeName(source).constData(), QFile::encodeName(target).constData(), nullptr, MS_BIND,
                    nullptr)
            != 0)
            return false;
    return true;
}

} // namespace

int RunAsUser(uid_t user, gid_t group, const std::function<int()>& body)
{
    return RunAsUserWithMounts(user, group, {}, body);
}

int CheckAsUser(uid_t user, gid_t group, const std::function<void()>& body)
{
    return RunAsUser(user, group, [&] {
        body();
        // HasFailure is read in the child, so it counts only failures the body met there.
        return ::testing::Test::HasFailure() ? 1 : 0;
    });
}

int RunAsUserWithMounts(uid_t user, gid_t group, const ChildMounts& mounts, const std::function<int()>& body)
{
    // Flushing stdio before fork keeps buffered output from being written twice, once by each
    // process.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (!Mount(mounts)) ::_exit(kCouldNotMount);
        if (::geteuid() == 0) {
            // Groups first: once the user is given up, they could not be.
            if (::setgroups(0, nullptr) != 0 || ::setresgid(group, group, group) != 0
                || ::setresuid(user, user, user) != 0 || (user != 0 && ::geteuid() == 0))
                ::_exit(kCouldNotBecomeUser);
        }
        const int code = body();
        std::fflush(nullptr);
        ::_exit(code);
    }
    if (child < 0) return kChildDidNotExit;
    int status = 0;
    // A signal interrupting waitpid makes it retry; any other error counts as a child that did not
    // exit.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return kChildDidNotExit;
    return WIFEXITED(status) ? WEXITSTATUS(status) : kChildDidNotExit;
}
