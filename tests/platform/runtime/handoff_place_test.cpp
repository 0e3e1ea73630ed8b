// The place where two starts meet, in a runtime folder another user may
// change: everything the running program does there happens inside the
// folder it holds, whatever the folder's path leads to meanwhile.
#include "platform/runtime/HandoffListener.h"
#include "platform/runtime/HandoffSocket.h"
#include "support/SyscallHook.h"
#include "support/TestRuntime.h"
#include "support/UserChild.h"
#include "support/UserTree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <sys/syscall.h>

namespace {

mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(UserTree::Native(path).constData(), &st) == 0 ? st.st_mode : 0;
}

bool Rename(const QString& from, const QString& to)
{
    return std::rename(UserTree::Native(from).constData(), UserTree::Native(to).constData()) == 0;
}

} // namespace

// A runtime folder others may write to (a group's, without the sticky bit):
// as the program's socket starts to listen, another user puts a folder of
// theirs in the place of the program's, holding a link at the socket's name
// to a file of the player's. No mode outside the program's folder changes,
// and the socket lies in the folder the program held.
TEST(HandoffPlace, AFolderSwappedAsTheSocketListensChangesNothingOutsideIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant another user's folder";
    EnsureTestRuntime();
    const uid_t player = OrdinaryUser(), other = AnotherUser();
    const gid_t group = OrdinaryGroup();
    const UserTree tree("quillmere-handoff");
    ASSERT_TRUE(tree.Valid());
    ASSERT_TRUE(tree.Folder("runtime", 0, group, 0777));
    ASSERT_TRUE(tree.File("precious.txt", player, group, 0644, "precious"));
    ASSERT_TRUE(tree.Folder("runtime/theirs", other, group, 0755));
    ASSERT_TRUE(tree.Link("runtime/theirs/xcb-%3A7", tree.Path("precious.txt"), other));
    const QString runtime = tree.Path("runtime");

    const int code = RunAsOrdinaryUser([&] {
        const std::optional<HandoffPlace> place = HoldHandoffPlace(*HeldFolder::Open(runtime), "Quillmere II", "xcb",
                                                                   ":7");
        if (!place) return 2;
        SyscallHook swap(SYS_listen, [&] {
            Rename(runtime + "/QuillmereII", runtime + "/held");
            Rename(runtime + "/theirs", runtime + "/QuillmereII");
        });
        if (!swap.Installed()) return 3;
        const HandoffListener listener(*place, {});
        if (!swap.Fired()) return 4;
        return listener.Listening() && S_ISSOCK(ModeOf(runtime + "/held/xcb-%3A7")) ? 0 : 5;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ModeOf(tree.Path("precious.txt")) & 07777, 0644u) << "a mode outside the program's folder changed";
    EXPECT_TRUE(S_ISLNK(ModeOf(runtime + "/QuillmereII/xcb-%3A7"))) << "the other user's folder was changed";
}
