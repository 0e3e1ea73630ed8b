// Which links the walk along a path follows: only those whose name nobody
// but the user and root can change. Each case builds a folder of some owner
// and mode holding a link of some owner to a game of the user's, then walks
// it as that user. The tests run as root, who alone can give files away.
#include "platform/files/LinkRule.h"
#include "platform/files/LinkWalk.h"
#include "platform/files/PrivateGroup.h"
#include "support/AccessListFiles.h"
#include "support/UserChild.h"
#include "support/UserTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// What the walk did with the link, as the child's exit code says it
// (kCouldNotMount too).
enum Walked : int { kFollowed = 1, kRefused = 2, kOther = 3 };

constexpr char kFolderMessage[] = "A link in a folder that another user may change is not followed: ";
constexpr char kNamesMessage[] = "A link that has more than one name is not followed: ";

// A scratch tree: "games" of the player's (0700) holding game.qre, and
// folders of other owners and modes holding links to it.
class Tree : public UserTree {
public:
    Tree(uid_t player, gid_t playerGroup) : UserTree("quillmere-links"), mPlayer(player), mGroup(playerGroup)
    {
        Folder("games", player, playerGroup, 0700);
        File("games/game.qre", player, playerGroup, 0644, "<gamedata/>");
    }

    QString Game() const { return Path(QStringLiteral("games/game.qre")); }

    // A link to the player's game, made by owner.
    void LinkToGame(const QString& relative, uid_t owner) const { Link(relative, Game(), owner); }

    // Walks path as the player: followed to the game, refused with message,
    // or else; the child sees the files as mounts has them.
    Walked WalkAsPlayer(const QString& path, const QString& message = QString(), const ChildMounts& mounts = {}) const
    {
        const QString game = Game();
        return Walked(RunAsUserWithMounts(mPlayer, mGroup, mounts, [&] {
            try {
                const LinkWalk::Reached reached = LinkWalk::Walk(path);
                return reached.Folder && reached.Path == game ? int(kFollowed) : int(kOther);
            } catch (const LinkWalk::NotFollowed& e) {
                return message.isEmpty() || e.Message == message ? int(kRefused) : int(kOther);
            } catch (...) {
                return int(kOther);
            }
        }));
    }

    // A copy of the system's file with a line added, for a child to see in its place.
    QString Planted(const QString& relative, const char* system, const QByteArray& line) const
    {
        QFile source{QString::fromLatin1(system)}, copy{Path(relative)};
        if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly)) return QString();
        copy.write(source.readAll() + line);
        copy.close();
        ::chmod(Native(copy.fileName()).constData(), 0644);
        return copy.fileName();
    }

private:
    uid_t mPlayer;
    gid_t mGroup;
};

} // namespace

// The private group among plain lists: the player (1000) with its group, and
// "other" with its own, and whatever else each case has.
TEST(PrivateGroup, IsTheUsersWhereNoOtherAccountAndNoOtherEntryOfItsNumberLetsAnotherIn)
{
    using PrivateGroup::Account;
    using PrivateGroup::Group;
    constexpr uid_t kPlayer = 1000;
    constexpr gid_t kOwn = 1000;
    const Account player{"player", kPlayer, kOwn}, other{"other", 1001, 1001};
    const Group own{"player", kOwn, {}}, others{"other", 1001, {}};
    const struct {
        const char* name;
        std::vector<Account> accounts;
        std::vector<Group> groups;
        std::optional<gid_t> privateGroup;
    } cases[] = {
        {"the player alone", {player, other}, {own, others}, kOwn},
        {"the player listed in its own group", {player, other}, {{"player", kOwn, {"player"}}, others}, kOwn},
        {"its group listing another", {player, other}, {{"player", kOwn, {"player", "other"}}, others}, std::nullopt},
        {"another account with it as primary", {player, other, {"intruder", 1002, kOwn}}, {own, others}, std::nullopt},
        {"a second name listing another", {player, other}, {own, others, {"alias", kOwn, {"other"}}}, std::nullopt},
        {"a second name listing a name no account has", {player}, {own, {"alias", kOwn, {"ghost"}}}, std::nullopt},
        {"a second name listing only the player", {player, other}, {own, others, {"alias", kOwn, {"player"}}}, kOwn},
        {"a second account of the player's number in it",
         {player, {"player2", kPlayer, kOwn}, other},
         {own, {"alias", kOwn, {"player2"}}},
         kOwn},
        {"a group not named as the player", {player, other}, {{"staff", kOwn, {}}, others}, std::nullopt},
        {"a first name not the player's", {player, other}, {{"staff", kOwn, {}}, own, others}, std::nullopt},
        {"no group of its number", {player, other}, {others}, std::nullopt},
        {"no account of the player's", {other}, {own, others}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrivateGroup::Among(kPlayer, c.accounts, c.groups), c.privateGroup);
    }
}

TEST(LinkRule, AFolderIsJudgedByWhoMayChangeItsEntriesNotByItsModeAlone)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give folders and links to other users";
    const uid_t player = OrdinaryUser(), other = AnotherUser();
    const gid_t group = OrdinaryGroup();
    // Per folder mode, rows for the folder's owner (player, root, another
    // user) and columns for the link's owner in the same order: F followed,
    // R refused. The player's group here is no private one.
    struct Row {
        mode_t mode;
        const char* outcomes[3];
    };
    const Row rows[] = {
        {0755, {"FFF", "FFF", "RRR"}}, // only the owner may write: its owner decides, another user's folder never
        {0775, {"RRR", "RRR", "RRR"}}, // the group may rename or replace any link
        {0777, {"RRR", "RRR", "RRR"}},  {02775, {"RRR", "RRR", "RRR"}},
        {01777, {"FFR", "FFR", "RRR"}}, // sticky: only a link's owner moves it
    };
    const uid_t owners[] = {player, 0, other};
    const Tree tree(player, group);
    ASSERT_TRUE(tree.Valid());
    int n = 0;
    for (const Row& row : rows) {
        for (int f = 0; f < 3; ++f) {
            for (int l = 0; l < 3; ++l) {
                const QString folder = QStringLiteral("f%1").arg(++n);
                tree.Folder(folder, owners[f], group, row.mode);
                tree.LinkToGame(folder + QStringLiteral("/game.qre"), owners[l]);
                const QString link = tree.Path(folder + QStringLiteral("/game.qre"));
                const bool follows = row.outcomes[f][l] == 'F';
                SCOPED_TRACE(QStringLiteral("mode %1, folder of %2, link of %3")
                                 .arg(row.mode, 0, 8)
                                 .arg(owners[f])
                                 .arg(owners[l])
                                 .toStdString());
                EXPECT_EQ(tree.WalkAsPlayer(link, QLatin1String(kFolderMessage) + link),
                          follows ? kFollowed : kRefused);
            }
        }
    }
}

TEST(LinkRule, AFolderOfAnotherUsersClosedAfterItsLinkWasPlacedLeadsNowhere)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give folders and links to other users";
    const Tree tree(OrdinaryUser(), OrdinaryGroup());
    ASSERT_TRUE(tree.Valid());
    // The other user's open folder, their link in place of the player's game
    // inside it, then the folder closed again: the path still leads through it.
    tree.Folder(QStringLiteral("theirs"), AnotherUser(), OrdinaryGroup(), 0777);
    tree.LinkToGame(QStringLiteral("theirs/game.qre"), AnotherUser());
    ::chmod(Native(tree.Path(QStringLiteral("theirs"))).constData(), 0755);
    const QString link = tree.Path(QStringLiteral("theirs/game.qre"));
    EXPECT_EQ(tree.WalkAsPlayer(link, QLatin1String(kFolderMessage) + link), kRefused);
    // And a folder on the way that is such a link.
    tree.Folder(QStringLiteral("theirs2"), AnotherUser(), OrdinaryGroup(), 0755);
    tree.Link(QStringLiteral("theirs2/way"), tree.Path(QStringLiteral("games")), AnotherUser());
    const QString way = tree.Path(QStringLiteral("theirs2/way"));
    EXPECT_EQ(tree.WalkAsPlayer(way + QStringLiteral("/game.qre"), QLatin1String(kFolderMessage) + way), kRefused);
}

TEST(LinkRule, ALinkWithASecondNameIsRefusedUnderEitherName)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give folders and links to other users";
    const Tree tree(OrdinaryUser(), OrdinaryGroup());
    ASSERT_TRUE(tree.Valid());
    tree.Folder(QStringLiteral("mine"), OrdinaryUser(), OrdinaryGroup(), 0755);
    tree.LinkToGame(QStringLiteral("mine/game.qre"), OrdinaryUser());
    const QString link = tree.Path(QStringLiteral("mine/game.qre"));
    const QString copy = tree.Path(QStringLiteral("mine/copy.qre"));
    ASSERT_EQ(tree.WalkAsPlayer(link), kFollowed);
    // link() makes a second name of the link itself, never of what it leads to.
    ASSERT_EQ(::link(Native(link).constData(), Native(copy).constData()), 0);
    EXPECT_EQ(tree.WalkAsPlayer(copy, QLatin1String(kNamesMessage) + copy), kRefused);
    EXPECT_EQ(tree.WalkAsPlayer(link, QLatin1String(kNamesMessage) + link), kRefused);
}

// Under the user-private-group convention (umask 002) the user's own folders
// are 0775, their group the user's alone. The daemon account has such a
// group on Debian; the test plays it, with "nobody" as the other user.
TEST(LinkRule, AGroupOfTheUsersOwnLetsNobodyElseInUnlessAnAclDoes)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give folders and links to other users";
    const uid_t player = AnotherUser();
    const std::optional<gid_t> own = PrivateGroup::Of(player);
    if (!own) GTEST_SKIP() << "the daemon account has no private group on this system";
    EXPECT_EQ(PrivateGroup::Of(OrdinaryUser()), std::nullopt) << "nobody's group is nogroup";
    const uid_t other = OrdinaryUser();
    const Tree tree(player, *own);
    ASSERT_TRUE(tree.Valid());
    tree.Folder(QStringLiteral("mine"), player, *own, 0775);
    const struct {
        const char* name;
        uid_t owner;
        Walked walked;
    } links[] = {{"own.qre", player, kFollowed}, {"roots.qre", 0, kFollowed}, {"others.qre", other, kRefused}};
    for (const auto& l : links) {
        SCOPED_TRACE(l.name);
        tree.LinkToGame(QStringLiteral("mine/") + l.name, l.owner);
        const QString link = tree.Path(QStringLiteral("mine/") + l.name);
        EXPECT_EQ(tree.WalkAsPlayer(link, QLatin1String(kFolderMessage) + link), l.walked);
    }

    // ACLs with the group bits as their mask (rwx): only a named user or
    // group that may write lets another in.
    using namespace AccessLists;
    const struct {
        const char* name;
        Entry named;
        Walked walked;
    } acls[] = {
        {"another user may read", {User, 5, other}, kFollowed},
        {"another user may write", {User, 7, other}, kRefused},
        {"a named group may write", {Group, 7, OrdinaryGroup()}, kRefused},
    };
    const QString ownLink = tree.Path(QStringLiteral("mine/own.qre"));
    for (const auto& acl : acls) {
        SCOPED_TRACE(acl.name);
        AccessList list{{UserObj, 7, 0}, {GroupObj, 7, 0}, {Mask, 7, 0}, {Other, 5, 0}, acl.named};
        // In the system's order, which goes by tag.
        std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.Tag < b.Tag; });
        if (!AccessListFiles::SetAccess(tree.Path(QStringLiteral("mine")), list))
            GTEST_SKIP() << "this file system keeps no ACLs";
        EXPECT_EQ(tree.WalkAsPlayer(ownLink, QLatin1String(kFolderMessage) + ownLink), acl.walked);
    }
}

// Who else logs in with the player's group, as the system's own files list
// them: each case is the machine's passwd and group with a line added, bound
// over /etc in the walking child alone. (Were nscd running, it would answer
// from its cache instead of these files.)
TEST(LinkRule, AGroupOfTheUsersOwnIsNoLongerSoWhereAnotherAccountHoldsItsNumber)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give folders away and bind files over /etc";
    const uid_t player = AnotherUser();
    const std::optional<gid_t> own = PrivateGroup::Of(player);
    if (!own) GTEST_SKIP() << "the daemon account has no private group on this system";
    const Tree tree(player, *own);
    ASSERT_TRUE(tree.Valid());
    tree.Folder(QStringLiteral("mine"), player, *own, 0775);
    tree.LinkToGame(QStringLiteral("mine/own.qre"), player);
    const QString link = tree.Path(QStringLiteral("mine/own.qre"));
    const QByteArray gid = QByteArray::number(*own);
    const struct {
        const char* name;
        QByteArray account, group;
        Walked walked;
    } cases[] = {
        {"the machine's own", {}, {}, kFollowed},
        {"an account with the player's group as primary",
         "intruder:x:4242:" + gid + "::/nonexistent:/bin/sh\n",
         {},
         kRefused},
        {"a second name of the player's group listing another", {}, "alias:x:" + gid + ":nobody\n", kRefused},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString passwd = tree.Planted(QStringLiteral("passwd%1").arg(n), "/etc/passwd", c.account);
        const QString group = tree.Planted(QStringLiteral("group%1").arg(n), "/etc/group", c.group);
        ASSERT_FALSE(passwd.isEmpty() || group.isEmpty());
        const ChildMounts mounts{
            .Bound = {{passwd, QStringLiteral("/etc/passwd")}, {group, QStringLiteral("/etc/group")}}};
        const Walked walked = tree.WalkAsPlayer(link, QLatin1String(kFolderMessage) + link, mounts);
        if (walked == kCouldNotMount) GTEST_SKIP() << "the system refused to bind files over /etc";
        EXPECT_EQ(walked, c.walked);
    }
}
