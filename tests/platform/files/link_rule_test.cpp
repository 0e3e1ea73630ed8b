// Which links the walk along a path follows: only those whose name nobody
// but the user and root can change. Each case builds a folder of some owner
// and mode holding a link of some owner to a game of the user's, then walks
// it as that user. The tests run as root, who alone can give files away.
#include "platform/files/LinkRule.h"
#include "platform/files/LinkWalk.h"
#include "support/AccessListFiles.h"
#include "support/UserChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// What the walk did with the link, as the child's exit code says it.
enum Walked { kFollowed = 1, kRefused = 2, kOther = 3 };

constexpr char kFolderMessage[] = "A link in a folder that another user may change is not followed: ";
constexpr char kNamesMessage[] = "A link that has more than one name is not followed: ";

// A scratch tree: "games" of the player's (0700) holding game.qre, and
// folders of other owners and modes holding links to it.
class Tree {
public:
    Tree(uid_t player, gid_t playerGroup)
        : mDir(QStringLiteral("/tmp/quillmere-links-XXXXXX")), mPlayer(player), mGroup(playerGroup)
    {
        ::chmod(Native(mDir.path()).constData(), 0755);
        Folder("games", player, playerGroup, 0700);
        const QString game = Game();
        QFile file(game);
        if (file.open(QIODevice::WriteOnly)) file.write("<gamedata/>");
        file.close();
        ::chown(Native(game).constData(), player, playerGroup);
    }

    bool Valid() const { return mDir.isValid(); }
    QString Path(const QString& relative) const { return mDir.filePath(relative); }
    QString Game() const { return Path(QStringLiteral("games/game.qre")); }

    void Folder(const QString& relative, uid_t owner, gid_t group, mode_t mode) const
    {
        QDir().mkpath(Path(relative));
        ::chown(Native(Path(relative)).constData(), owner, group);
        ::chmod(Native(Path(relative)).constData(), mode);
    }
    // A link to target, made by owner.
    void Link(const QString& relative, const QString& target, uid_t owner) const
    {
        ::symlink(Native(target).constData(), Native(Path(relative)).constData());
        ::lchown(Native(Path(relative)).constData(), owner, gid_t(-1));
    }
    // A link to the player's game, made by owner.
    void LinkToGame(const QString& relative, uid_t owner) const { Link(relative, Game(), owner); }

    // Walks path as the player: followed to the game, refused with message, or else.
    Walked WalkAsPlayer(const QString& path, const QString& message = QString()) const
    {
        const QString game = Game();
        return Walked(RunAsUser(mPlayer, mGroup, [&] {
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

private:
    QTemporaryDir mDir;
    uid_t mPlayer;
    gid_t mGroup;
};

} // namespace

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
    const std::optional<gid_t> own = LinkRule::PrivateGroupOf(player);
    if (!own) GTEST_SKIP() << "the daemon account has no private group on this system";
    EXPECT_EQ(LinkRule::PrivateGroupOf(OrdinaryUser()), std::nullopt) << "nobody's group is nogroup";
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

    // Another user given write through an ACL: the group bits are its mask now.
    using namespace AccessLists;
    if (!AccessListFiles::SetAccess(tree.Path(QStringLiteral("mine")),
                                    {{UserObj, 7, 0}, {User, 7, other}, {GroupObj, 7, 0}, {Mask, 7, 0}, {Other, 5, 0}}))
        GTEST_SKIP() << "this file system keeps no ACLs";
    const QString ownLink = tree.Path(QStringLiteral("mine/own.qre"));
    EXPECT_EQ(tree.WalkAsPlayer(ownLink, QLatin1String(kFolderMessage) + ownLink), kRefused);
}
