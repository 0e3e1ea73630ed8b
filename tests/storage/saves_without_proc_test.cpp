// Saves and opens in a sandbox that mounts no /proc (a chroot, a container),
// as the player meets them there: the game plays, so a save must land and
// an open must read, with the access a save carries and never more. Each
// case runs as the player in a child with /proc hidden.
#include "core/XMLExtension.h"
#include "platform/files/PrivateGroup.h"
#include "platform/xml/XmlDocument.h"
#include "support/AccessListFiles.h"
#include "support/DebugLogCapture.h"
#include "support/FileContents.h"
#include "support/QtPrinting.h"
#include "support/UserChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using AccessLists::Access;
using AccessLists::AccessList;
constexpr quint32 kNoId = 0xffffffff;
const QByteArray kOldGame("old saved game");
const QString kNewGame = QStringLiteral("<gamedata>new</gamedata>");
constexpr int kNoFilter = 100;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// The owner's, a named user's, the group's, the mask's and others' entries.
AccessList Naming(quint32 user, quint16 owner, quint16 named, quint16 group, quint16 mask, quint16 others)
{
    return {{AccessLists::UserObj, owner, kNoId},
            {AccessLists::User, named, user},
            {AccessLists::GroupObj, group, kNoId},
            {AccessLists::Mask, mask, kNoId},
            {AccessLists::Other, others, kNoId}};
}

// A folder everyone may pass through, holding the player's folders.
class Folders {
public:
    explicit Folders(const QStringList& folders) : mDir(QStringLiteral("/tmp/quillmere-noproc-XXXXXX"))
    {
        ::chmod(Native(mDir.path()).constData(), 0755);
        for (const QString& folder : folders) QDir().mkpath(Path(folder));
    }
    bool Valid() const { return mDir.isValid(); }
    QString Path(const QString& relative) const { return mDir.filePath(relative); }

private:
    QTemporaryDir mDir;
};

// Runs body as the user with /proc hidden, as on a kernel without
// getxattrat where asked; its answer, or kCouldNotMount and kNoFilter where
// the system cannot make that sandbox.
int InSandbox(uid_t user, gid_t group, bool withoutGetxattrat, const std::function<int()>& body)
{
    return RunAsUserWithMounts(user, group, {.HideProc = true, .Bound = {}}, [&] {
        if (withoutGetxattrat && !AccessListFiles::AsOnAKernelWithoutGetxattrat()) return kNoFilter;
        return body();
    });
}

struct Save {
    const char* what;
    std::function<void(const Folders&)> arrange; // as root, before the player's folders are given to the player
    const char* dest;
    Access expected; // what the saved game carries
    bool withoutGetxattrat = false;
};

// What a save as the player answered and logged; Untried says why the
// system could not make its sandbox.
struct Saved {
    bool Applied = false;
    QString Logged;
    QString Untried;
};

// Saves a new game over the case's destination as the player, the game's
// own way (XMLExtension::ApplyXMLFile).
Saved SaveAsPlayer(const Folders& folders, const Save& c)
{
    const QString dest = folders.Path(QLatin1String(c.dest));
    const QString messages = folders.Path(QStringLiteral("saves/messages"));
    const int saved = InSandbox(OrdinaryUser(), OrdinaryGroup(), c.withoutGetxattrat, [&] {
        ::umask(022);
        DebugLogCapture log;
        const bool applied = XMLExtension::ApplyXMLFile(XmlDocument::Parse(kNewGame),
                                                        std::make_shared<FolderItem>(dest), true);
        WriteFileContents(messages, log.Lines.join(u'|').toUtf8());
        return applied ? 1 : 0;
    });
    if (saved == kCouldNotMount) return {false, {}, QStringLiteral("this system lets no child hide /proc")};
    if (saved == kNoFilter) return {false, {}, QStringLiteral("this system lets no child refuse itself a system call")};
    EXPECT_TRUE(saved == 0 || saved == 1) << "the child ended with " << saved;
    return {saved == 1, QString::fromUtf8(ReadFileContents(messages)), {}};
}

} // namespace

// Without /proc a save lands as with it: a new game gets what its folder
// hands down, the player's own game keeps its mode and its own list where the
// player may read it. Where a list cannot be read (a file the player may not
// read; a folder the player may not read, on a kernel without getxattrat),
// the game gets its owner's bits alone and no list: the group bits of a mode
// stand for a list's mask, and could let the group in without that list.
TEST(SavesWithoutProc, ASaveLandsWithTheAccessItCanKnowAndNoMore)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root hides /proc from a child and plays the player";
    {
        const Folders probe({QStringLiteral("saves")});
        if (!AccessListFiles::Supported(probe.Path(QStringLiteral("saves"))))
            GTEST_SKIP() << "the temporary folder's file system keeps no access lists";
    }
    const uid_t them = AnotherUser();
    const AccessList handedDown = Naming(them, 7, 4, 5, 5, 0);
    const AccessList ownList = Naming(them, 6, 4, 4, 4, 0);
    // The owner may only write; the named user may read.
    const AccessList writeOnly = Naming(them, 2, 4, 0, 4, 0);
    const auto oldGame = [](const char* relative, mode_t mode, const AccessList& list) {
        return [=](const Folders& f) {
            WriteFileContents(f.Path(QLatin1String(relative)), kOldGame);
            ::chmod(Native(f.Path(QLatin1String(relative))).constData(), mode);
            AccessListFiles::SetAccess(f.Path(QLatin1String(relative)), list);
        };
    };
    const auto handsDown = [=](const char* folder, mode_t mode) {
        return [=](const Folders& f) {
            AccessListFiles::SetDefault(f.Path(QLatin1String(folder)), handedDown);
            ::chmod(Native(f.Path(QLatin1String(folder))).constData(), mode);
        };
    };
    const Save cases[] = {
        // Without /proc the umask is not known (CreationMask): the new game
        // opens to its owner alone, as under umask 077.
        {"a new game", {}, "saves/new.qre", {{}, 0600}},
        {"a new game in a folder that hands down a list naming another user",
         handsDown("saves", 0755),
         "saves/new.qre",
         {Naming(them, 6, 4, 5, 4, 0), 0640}},
        {"the player's game with a list of its own",
         oldGame("saves/game.qre", 0640, ownList),
         "saves/game.qre",
         {ownList, 0640}},
        {"the player's game the player may only write, whose list lets another user read",
         oldGame("saves/game.qre", 0200, writeOnly),
         "saves/game.qre",
         {{}, 0200}},
        {"a new game in the player's 0311 folder that hands down a list, on a kernel without getxattrat",
         handsDown("closed", 0311),
         "closed/new.qre",
         {{}, 0600},
         true},
    };
    QStringList untried;
    for (const Save& c : cases) {
        SCOPED_TRACE(c.what);
        const Folders folders({QStringLiteral("saves"), QStringLiteral("closed")});
        ASSERT_TRUE(folders.Valid());
        if (c.arrange) c.arrange(folders);
        for (const char* relative : {"saves", "closed", "saves/game.qre"}) GiveToOrdinaryUser(folders.Path(relative));
        const QString dest = folders.Path(QLatin1String(c.dest));

        const Saved saved = SaveAsPlayer(folders, c);
        if (!saved.Untried.isEmpty()) {
            untried << QLatin1String(c.what) + QStringLiteral(": ") + saved.Untried;
            continue;
        }
        EXPECT_TRUE(saved.Applied);
        EXPECT_EQ(saved.Logged, QString()) << "nothing failed";
        EXPECT_EQ(ReadFileContents(dest), XmlDocument::Parse(kNewGame)->ToBytes());
        EXPECT_EQ(AccessListFiles::AccessOf(dest), c.expected);
        EXPECT_EQ(QDir(QFileInfo(dest).path()).entryList({QStringLiteral("TPXTemp-*")}, QDir::Files), QStringList());
    }
    if (!untried.isEmpty()) GTEST_SKIP() << untried.join(u'\n').toStdString();
}

// Without /proc the look at a FIFO in the game's place neither waits for a
// writer nor replaces it: the save is refused as it is with /proc.
TEST(SavesWithoutProc, AFifoInTheGamesPlaceStaysAndTheSaveSaysWhy)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root hides /proc from a child and plays the player";
    const Folders folders({QStringLiteral("saves")});
    ASSERT_TRUE(folders.Valid());
    const QString dest = folders.Path(QStringLiteral("saves/game.qre"));
    ASSERT_EQ(::mkfifo(Native(dest).constData(), 0644), 0);
    GiveToOrdinaryUser(dest);
    GiveToOrdinaryUser(folders.Path(QStringLiteral("saves")));

    const Saved saved = SaveAsPlayer(folders, {"a FIFO", {}, "saves/game.qre", {}});
    if (!saved.Untried.isEmpty()) GTEST_SKIP() << saved.Untried.toStdString();
    EXPECT_FALSE(saved.Applied);
    EXPECT_TRUE(
        saved.Logged.contains(QStringLiteral("Only a file is replaced, and this is a device, a pipe or a socket")))
        << saved.Logged.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(Native(dest).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(QDir(folders.Path(QStringLiteral("saves"))).entryList({QStringLiteral("TPXTemp-*")}, QDir::Files),
              QStringList());
}

// Without /proc a game opens as with it, also through the player's own link
// in a folder of the player's that only the player's own group may write
// (umask 002): that folder's list, read through the walk's descriptor, shows
// it lets nobody else in. The daemon account, whose group is its own on
// Debian, plays the player.
TEST(SavesWithoutProc, AGameOpensThroughThePlayersOwnLink)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root hides /proc from a child and plays another user";
    const uid_t player = AnotherUser();
    const std::optional<gid_t> own = PrivateGroup::Of(player);
    if (!own) GTEST_SKIP() << "the daemon account has no group of its own on this system";
    const Folders folders({QStringLiteral("games"), QStringLiteral("mine")});
    ASSERT_TRUE(folders.Valid());
    const QString game = folders.Path(QStringLiteral("games/game.qre"));
    ASSERT_TRUE(WriteFileContents(game, kNewGame.toUtf8()));
    const QString link = folders.Path(QStringLiteral("mine/game.qre"));
    ASSERT_EQ(::symlink("../games/game.qre", Native(link).constData()), 0);
    for (const auto& [relative, mode] : {std::pair{"games", 0700}, std::pair{"mine", 0775}}) {
        ASSERT_EQ(::chown(Native(folders.Path(QLatin1String(relative))).constData(), player, *own), 0);
        ::chmod(Native(folders.Path(QLatin1String(relative))).constData(), mode_t(mode));
    }
    ASSERT_EQ(::chown(Native(game).constData(), player, *own), 0);
    ASSERT_EQ(::lchown(Native(link).constData(), player, *own), 0);

    enum Opened { kRead = 1, kLinkRefused = 2, kOtherFailure = 3 };
    for (const QString& path : {game, link}) {
        SCOPED_TRACE(path.toStdString());
        const int opened = InSandbox(player, *own, false, [&] {
            try {
                const XmlDocumentPtr doc = XmlDocument::Load(std::make_shared<FolderItem>(path), 1 << 20);
                return doc && doc->ToBytes() == XmlDocument::Parse(kNewGame)->ToBytes() ? int(kRead)
                                                                                        : int(kOtherFailure);
            } catch (const XmlException& e) {
                return e.ErrorNumber == XmlDocument::LinkNotFollowed ? int(kLinkRefused) : int(kOtherFailure);
            }
        });
        if (opened == kCouldNotMount) GTEST_SKIP() << "this system lets no child hide /proc";
        EXPECT_EQ(opened, kRead) << "1: read; 2: the link was refused; 3: another failure";
    }
}
