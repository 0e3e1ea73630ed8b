// Which runtime folder the program keeps: only the player's own, which
// nobody else may write to and whose way nobody else may change; judged,
// never made or changed. And the folder of the player's own it makes
// instead, in a sticky folder of root's, as the system's libraries do.
// Each case is judged by the player in a child; root plants the folders.
#include "platform/files/PrivateGroup.h"
#include "platform/files/RuntimeFolder.h"
#include "support/AccessListFiles.h"
#include "support/UserChild.h"
#include "support/UserTree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

// kOther covers every outcome that is neither expected result: a folder answered with no refusal
// but null, or a refusal whose words lack the reason given.
enum Judgement : int { kKept = 1, kRefused = 2, kOther = 3 };

mode_t ModeOf(const QString& path)
{
    struct stat st {};
    // Unlike the other files' helpers, this keeps the file type bits; a path that cannot be read
    // gives 0.
    return ::lstat(UserTree::Native(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// Judges the path as the user: kept, or refused with words containing why.
Judgement JudgeAs(uid_t user, gid_t group, const QString& path, const QString& why)
{
    // The judgement runs in a child as the user and group given; the child's int comes back and is
    // cast to Judgement.
    return Judgement(RunAsUser(user, group, [&] {
        const RuntimeFolder::Judged judged = RuntimeFolder::Judge(path);
        if (judged.Refusal.isEmpty()) return judged.Folder ? int(kKept) : int(kOther);
        if (judged.Refusal.contains(why)) return int(kRefused);
        // Words that do not contain the expected reason are printed to stderr, so a mismatch shows
        // what Judge said.
        std::fprintf(stderr, "refused: %s\n", qPrintable(judged.Refusal));
        return int(kOther);
    }));
}

struct Case {
    const char* Label;
    // Plants the case in the tree; answers the path to judge.
    std::function<QString(const UserTree&)> Prepare;
    Judgement Expected;
    const char* Why = "";
};

void JudgeEach(const std::vector<Case>& cases, uid_t player, gid_t group)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // A fresh tree for each case keeps planted folders and links from leaking between cases.
        const UserTree tree("quillmere-runtime");
        ASSERT_TRUE(tree.Valid());
        const QString path = c.Prepare(tree);
        ASSERT_FALSE(path.isEmpty()) << "the case could not be planted";
        const mode_t before = ModeOf(path);
        EXPECT_EQ(JudgeAs(player, group, path, QString::fromUtf8(c.Why)), c.Expected);
        // Comparing full st_mode before and after catches both a chmod and a creation; for the
        // "missing" case both reads are 0.
        EXPECT_EQ(ModeOf(path), before) << "the folder judged was changed or made";
    }
}

// A folder "rt" of that owner and mode; its path.
std::function<QString(const UserTree&)> Folder(uid_t owner, gid_t group, mode_t mode)
{
    // Answers an empty path where planting fails, which the loop reports as "could not be
    // planted".
    return [=](const UserTree& t) { return t.Folder("rt", owner, group, mode) ? t.Path("rt") : QString(); };
}

} // namespace

TEST(RuntimeFolder, IsKeptOnlyWhereItIsThePlayersAndNobodyElseMayWriteToIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant other users' folders";
    // Here the player is OrdinaryUser, and each judgement runs in a child as that user.
    const uid_t me = OrdinaryUser(), other = AnotherUser();
    const gid_t group = OrdinaryGroup();
    const std::vector<Case> cases = {
        {"the player's 0700", Folder(me, group, 0700), kKept},
        {"root's", Folder(0, 0, 0755), kRefused, "belongs to root"},
        {"another user's", Folder(other, group, 0700), kRefused, "belongs to daemon"},
        {"the player's 0770", Folder(me, group, 0770), kRefused, "others may write"},
        {"the player's 0777", Folder(me, group, 0777), kRefused, "others may write"},
        {"the player's 2770", Folder(me, group, 02770), kRefused, "others may write"},
        {"the player's 1777", Folder(me, group, 01777), kRefused, "sticky"},
        {"the player's 1700", Folder(me, group, 01700), kRefused, "sticky"},
        {"missing", [](const UserTree& t) { return t.Path("rt"); }, kRefused, "No such file"},
        {"a file", [&](const UserTree& t) { return t.File("rt", me, group, 0600) ? t.Path("rt") : QString(); },
         kRefused, "Not a directory"},
        {"not absolute", [](const UserTree&) { return QStringLiteral("run/user"); }, kRefused, "not an absolute path"},
        {"the player's 0700 in a folder others may write to",
         [&](const UserTree& t) {
             return t.Folder("open", 0, 0, 0777) && t.Folder("open/rt", me, group, 0700) ? t.Path("open/rt")
                                                                                         : QString();
         },
         kRefused, "on the way"},
        {"the player's 0700 in a sticky folder of root's",
         [&](const UserTree& t) {
             // Unlike "open" above, root's sticky folder on the way passes, since others cannot
             // rename or replace the player's entry in it.
             return t.Folder("tmp", 0, 0, 01777) && t.Folder("tmp/rt", me, group, 0700) ? t.Path("tmp/rt") : QString();
         },
         kKept},
        {"another user's link in a sticky folder to the player's 0700",
         [&](const UserTree& t) {
             return t.Folder("tmp", 0, 0, 01777) && t.Folder("own", me, group, 0700)
                            && t.Link("tmp/rt", t.Path("own"), other)
                        ? t.Path("tmp/rt")
                        : QString();
         },
         kRefused, "is not followed"},
    };
    // Every case is judged as me with the player's ordinary group.
    JudgeEach(cases, me, group);
}

// Under a group of the player's own the group's write bit lets nobody else
// in, unless an access list does. The daemon account has such a group on
// Debian; it plays the player here.
TEST(RuntimeFolder, AGroupOfThePlayersOwnPassesUnlessAnAccessListLetsAnotherWrite)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant other users' folders";
    // AnotherUser plays the player here, judged under the group PrivateGroup::Of answers for it.
    const uid_t player = AnotherUser();
    const std::optional<gid_t> own = PrivateGroup::Of(player);
    if (!own) GTEST_SKIP() << "the daemon account has no private group on this system";
    const UserTree probe("quillmere-acl");
    if (!AccessListFiles::Supported(probe.Path(""))) GTEST_SKIP() << "this file system keeps no ACLs";
    using namespace AccessLists;
    const AccessList othersWrite{
        {UserObj, 7, 0}, {User, 7, OrdinaryUser()}, {GroupObj, 7, 0}, {Mask, 7, 0}, {Other, 0, 0}};
    const std::vector<Case> cases = {
        {"0770", Folder(player, *own, 0770), kKept},
        {"0770 with another user let in to write",
         [&](const UserTree& t) {
             return t.Folder("rt", player, *own, 0770) && AccessListFiles::SetAccess(t.Path("rt"), othersWrite)
                        ? t.Path("rt")
                        : QString();
         },
         kRefused, "others may write"},
    };
    JudgeEach(cases, player, *own);
}

TEST(RuntimeFolder, TheFolderMadeInsteadIsThePlayersAloneInASharedFolderOfRoots)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant other users' folders";
    const uid_t me = OrdinaryUser(), other = AnotherUser();
    const gid_t group = OrdinaryGroup();
    const QString name = QStringLiteral("tmp/runtime-nobody");
    // Plants the case; the shared folder is "tmp".
    const struct {
        const char* label;
        std::function<bool(const UserTree&)> prepare;
        bool held;
        mode_t modeAfter; // of the name; 0 for none
    } cases[] = {
        {"missing: made", [](const UserTree& t) { return t.Folder("tmp", 0, 0, 01777); }, true, S_IFDIR | 0700},
        {"the player's 0755: narrowed",
         [&](const UserTree& t) { return t.Folder("tmp", 0, 0, 01777) && t.Folder(name, me, group, 0755); }, true,
         S_IFDIR | 0700},
        {"another user's, made first",
         [&](const UserTree& t) { return t.Folder("tmp", 0, 0, 01777) && t.Folder(name, other, group, 0777); }, false,
         S_IFDIR | 0777},
        {"another user's link to a folder of the player's",
         [&](const UserTree& t) {
             // A link owned by another user in the sticky folder is refused even though it leads
             // to the player's own folder, and it is left as a link.
             return t.Folder("tmp", 0, 0, 01777) && t.Folder("mine", me, group, 0700)
                    && t.Link(name, t.Path("mine"), other);
         },
         false, S_IFLNK | 0777},
        {"a shared folder without the sticky bit", [](const UserTree& t) { return t.Folder("tmp", 0, 0, 0777); }, false,
         0},
        {"a sticky folder of another user's", [&](const UserTree& t) { return t.Folder("tmp", other, group, 01777); },
         false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const UserTree tree("quillmere-fallback");
        ASSERT_TRUE(tree.Valid());
        ASSERT_TRUE(c.prepare(tree));
        const QString base = tree.Path("tmp");
        // The child answers 0 where no folder is held, 1 where every check on it passes and 2
        // otherwise, so a held folder failing a check matches neither expectation.
        const int held = RunAsOrdinaryUser([&] {
            const HeldFolderPtr folder = RuntimeFolder::HoldFallback(base);
            if (!folder) return 0;
            struct stat st {};
            // The very folder the name held, twice.
            const HeldFolderPtr again = RuntimeFolder::HoldFallback(base);
            // The folder must sit at base + "/runtime-nobody" and belong to the child's effective
            // user, checked with fstat on the held descriptor.
            return again && again->Identity() == folder->Identity() && folder->Path() == base + "/runtime-nobody"
                           && ::fstat(folder->Descriptor(), &st) == 0 && st.st_uid == ::geteuid()
                       ? 1
                       : 2;
        });
        EXPECT_EQ(held, c.held ? 1 : 0);
        // The "another user's, made first" case must read 0777 here, so it was neither narrowed
        // nor replaced.
        EXPECT_EQ(ModeOf(tree.Path(name)) & (S_IFMT | 07777), c.modeAfter);
    }
}
