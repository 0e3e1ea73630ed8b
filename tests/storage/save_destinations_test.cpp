// Where a save by replacement lands, as a user meets it: their own games,
// games reached through links, links that lead nowhere, files of another
// user, links another user planted in a shared folder, and things that are
// no files. Each case runs as an ordinary user, since root writes every file
// and may give files away; devices, which only root makes, as root.
#include "storage/TempFiles.h"

#include "platform/files/IOErrors.h"
#include "storage/FileErrorTexts.h"
#include "support/AccessListFiles.h"
#include "support/DebugLogCapture.h"
#include "support/FileContents.h"
#include "support/FileSystemFakes.h"
#include "support/LocalSockets.h"
#include "support/QtPrinting.h"
#include "support/UserChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace FolderItemExtension;

namespace {

const QByteArray kOldGame("old saved game");
const QByteArray kNewGame("<gamedata>new</gamedata>");

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// A tree in the open temporary folder: the user's folders saves, real and
// scratch (where the finished temporary file waits), deep/inner with real
// files beside it and a link "way" to it, a folder of another user the user
// may not write into, a sticky folder of root's everyone may write into, and
// two that others may write into without being sticky: one open to everyone,
// one to the user's group.
class Tree {
public:
    Tree() : mDir(QStringLiteral("/tmp/quillmere-replace-XXXXXX"))
    {
        ::chmod(Native(mDir.path()).constData(), 0755);
        for (const char* folder : {"saves", "real", "scratch", "deep/inner", "deep/real"}) {
            QDir().mkpath(Path(folder));
            GiveToOrdinaryUser(Path(folder));
        }
        QDir().mkpath(Path("locked"));
        QDir().mkpath(Path("sticky"));
        ::chmod(Native(Path("sticky")).constData(), 01777);
        QDir().mkpath(Path("open"));
        ::chmod(Native(Path("open")).constData(), 0777);
        QDir().mkpath(Path("group"));
        if (::chown(Native(Path("group")).constData(), uid_t(-1), OrdinaryGroup()) == 0)
            ::chmod(Native(Path("group")).constData(), 02775);
        ::symlink(Native(Path("deep/inner")).constData(), Native(Path("way")).constData());
    }

    bool Valid() const { return mDir.isValid(); }
    QString Path(const QString& relative) const { return mDir.filePath(relative); }

    // The old game, of the user or of another user, with the given mode.
    void OldGame(const QString& relative, bool users, mode_t mode) const
    {
        WriteFileContents(Path(relative), kOldGame);
        if (users) GiveToOrdinaryUser(Path(relative));
        ::chmod(Native(Path(relative)).constData(), mode);
    }
    void Link(const QString& relative, const QString& text) const
    {
        ::symlink(Native(text).constData(), Native(Path(relative)).constData());
    }
    // A link that the given user made.
    void LinkOf(const QString& relative, const QString& text, uid_t owner) const
    {
        Link(relative, text);
        GiveTo(Path(relative), owner);
    }
    // Things of the user that are no files: a FIFO, and the socket a program
    // left behind, with the given mode.
    void Fifo(const QString& relative) const
    {
        ::mkfifo(Native(Path(relative)).constData(), 0644);
        GiveToOrdinaryUser(Path(relative));
    }
    void Socket(const QString& relative, mode_t mode) const
    {
        LeaveStaleSocket(Path(relative));
        ::chmod(Native(Path(relative)).constData(), mode);
        GiveToOrdinaryUser(Path(relative));
    }
    // A character device with the numbers of /dev/null; false where the
    // system does not let this process make one.
    bool NullDevice(const QString& relative) const
    {
        return ::mknod(Native(Path(relative)).constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    }

    // Every staging or temporary file left anywhere in the tree.
    QStringList TempFilesLeft() const
    {
        QStringList left;
        QDirIterator it(mDir.path(), {QStringLiteral("TPXTemp-*")}, QDir::Files | QDir::System | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) left << it.next();
        return left;
    }

private:
    QTemporaryDir mDir;
};

// Refused: a file that may not be replaced; LinkRefused: a link that is not
// followed (shown names it); NotAFile: what stands there is no file.
enum class Outcome { Replaced, Refused, CopyFails, LinkRefused, NotAFile };

struct Destination {
    const char* what;
    std::function<void(const Tree&)> arrange;
    QString dest;    // the path the game is saved to
    QString written; // the file that takes the new game, or keeps the old one
    Outcome outcome;
    IOException failure = IOException(); // why the copy fails
    bool needsAnotherUser = false;
    QString shown = QString(); // the path the message names, when not written's
    bool asRoot = false;       // saves as root rather than as the ordinary user
};

const QString kLinkNotFollowed = QStringLiteral("A link in a folder that another user may change is not followed: ");
const QString kNotAFile = QStringLiteral("Only a file is replaced, and this is a device, a pipe or a socket");

QString LinkText(const QString& path)
{
    QByteArray buffer(4096, '\0');
    const ssize_t length = ::readlink(Native(path).constData(), buffer.data(), size_t(buffer.size()));
    return length < 0 ? QString() : QFile::decodeName(buffer.left(length));
}

bool IsFile(const QString& path)
{
    struct stat st {};
    return ::stat(Native(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Saves a new game to the case's destination in a fresh tree, and checks the
// answer, the message, where the game landed and that everything else stayed.
void ExpectSaved(const Destination& c)
{
    SCOPED_TRACE(c.what);
    const Tree tree;
    ASSERT_TRUE(tree.Valid());
    if (c.arrange) c.arrange(tree);
    const QString dest = tree.Path(c.dest), written = tree.Path(c.written);
    const QString temp = tree.Path(QStringLiteral("scratch/TPXTemp-abc"));
    const QString messages = tree.Path(QStringLiteral("scratch/messages"));
    ASSERT_TRUE(WriteFileContents(temp, kNewGame));
    ASSERT_TRUE(GiveToOrdinaryUser(temp));
    const QString linkBefore = LinkText(dest);
    const bool existed = QFileInfo::exists(written);
    struct stat before {};
    ::stat(Native(written).constData(), &before);

    const auto save = [&] {
        DebugLogCapture log;
        const bool result = ApplyTempFile(std::make_shared<FolderItem>(temp), std::make_shared<FolderItem>(dest), true);
        WriteFileContents(messages, log.Lines.join(u'|').toUtf8());
        return result ? 1 : 0;
    };
    const int applied = c.asRoot ? save() : RunAsOrdinaryUser(save);
    ASSERT_NE(applied, kCouldNotBecomeUser);

    const QString shown = c.shown.isEmpty() ? written : tree.Path(c.shown);
    const auto copyFailure = [&](qint64 code, const QString& why, const QString& to) {
        return QStringLiteral("Failed to copy temporary file to destination file.\n\n")
               + RetrieveFolderItemErrMsg(code, false) + QStringLiteral("; ") + why + QStringLiteral("\n\nFrom: ")
               + temp + QStringLiteral("\nTo: ") + to;
    };
    QString expected;
    if (c.outcome == Outcome::Refused)
        expected = QStringLiteral("Failed to delete pre-existing destination file.\n\n")
                   + RetrieveFolderItemErrMsg(
                       QFileInfo(written).isDir() ? IOErrors::AccessDenied : IOErrors::AccessDeniedByPermissions, false)
                   + QStringLiteral("\n\n") + shown;
    else if (c.outcome == Outcome::CopyFails)
        expected = copyFailure(c.failure.ErrorNumber, c.failure.Message, shown);
    else if (c.outcome == Outcome::LinkRefused)
        expected = copyFailure(IOErrors::AccessDenied, kLinkNotFollowed + shown, dest);
    else if (c.outcome == Outcome::NotAFile)
        expected = copyFailure(IOErrors::AccessDenied, kNotAFile, shown);
    EXPECT_EQ(applied, c.outcome == Outcome::Replaced ? 1 : 0);
    EXPECT_EQ(QString::fromUtf8(ReadFileContents(messages)), expected);

    if (c.outcome == Outcome::Replaced)
        EXPECT_EQ(ReadFileContents(written), kNewGame);
    else if (existed && IsFile(written))
        EXPECT_EQ(ReadFileContents(written), kOldGame);
    else
        EXPECT_EQ(QFileInfo::exists(written), existed) << "nothing is made where the save is refused";
    if (existed) {
        struct stat after {};
        ::stat(Native(written).constData(), &after);
        EXPECT_EQ(after.st_uid, before.st_uid) << "the file changed hands";
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode) << "the mode or the kind of file changed";
        EXPECT_EQ(after.st_rdev, before.st_rdev);
    }
    EXPECT_EQ(LinkText(dest), linkBefore) << "a link stays the link it was";
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_EQ(tree.TempFilesLeft(), QStringList());
}

} // namespace

TEST(SaveDestinations, EachIsReplacedWhereItReallyIsOrClearlyRefused)
{
    const auto own = [](const char* path, mode_t mode = 0644) {
        return [=](const Tree& t) { t.OldGame(path, true, mode); };
    };
    const auto others = [](const char* path, mode_t mode) {
        return [=](const Tree& t) { t.OldGame(path, false, mode); };
    };
    const auto linked = [](const char* link, const char* text, std::function<void(const Tree&)> then = {}) {
        return [=](const Tree& t) {
            t.Link(link, text);
            if (then) then(t);
        };
    };
    // A link that the given user made in the tree; then more of the tree.
    const auto plantedBy = [](uid_t owner, const char* link, const char* text,
                              std::function<void(const Tree&)> then = {}) {
        return [=](const Tree& t) {
            t.LinkOf(link, text, owner);
            if (then) then(t);
        };
    };
    const auto fifo = [](const char* path) { return [=](const Tree& t) { t.Fifo(path); }; };
    const IOException notWritable = IOErrors::FromErrno(EACCES);
    const IOException noFolder(QStringLiteral("The destination folder does not exist"), IOErrors::DestDoesNotExist);
    const IOException loop = IOErrors::FromErrno(ELOOP);
    const IOException notAFolder = IOErrors::FromErrno(ENOTDIR);
    // The user's link leads into a step the system cannot take, then by ".."
    // back out through another user's link to a folder in the sticky folder,
    // on to the user's game: the save stops where the system stops.
    const auto backThroughOthersWay = [&](const char* what, const char* text, const IOException& failure) {
        return Destination{.what = what,
                           .arrange = linked("saves/game.qre", text,
                                             plantedBy(AnotherUser(), "sticky/way", "../real", own("real/game.qre"))),
                           .dest = "saves/game.qre",
                           .written = "real/game.qre",
                           .outcome = Outcome::CopyFails,
                           .failure = failure,
                           .needsAnotherUser = true,
                           .shown = "saves/game.qre"};
    };
    const Destination cases[] = {
        {"the user's own game", own("saves/game.qre"), "saves/game.qre", "saves/game.qre", Outcome::Replaced},
        {"the user's own read-only game", own("saves/game.qre", 0444), "saves/game.qre", "saves/game.qre",
         Outcome::Refused},
        {"a new game", {}, "saves/game.qre", "saves/game.qre", Outcome::Replaced},
        {"a relative link to the user's game", linked("saves/game.qre", "../real/game.qre", own("real/game.qre", 0640)),
         "saves/game.qre", "real/game.qre", Outcome::Replaced},
        {"a chain of an absolute and a relative link",
         [](const Tree& t) {
             t.Link("saves/game.qre", t.Path("saves/middle.qre"));
             t.Link("saves/middle.qre", "../real/game.qre");
             t.OldGame("real/game.qre", true, 0644);
         },
         "saves/game.qre", "real/game.qre", Outcome::Replaced},
        // ".." in a link inside a folder reached through a link leads beside the real folder.
        {"a relative link in a linked folder",
         [](const Tree& t) {
             t.Link("deep/inner/game.qre", "../real/game.qre");
             t.OldGame("deep/real/game.qre", true, 0644);
             t.OldGame("real/game.qre", true, 0644);
         },
         "way/game.qre", "deep/real/game.qre", Outcome::Replaced},
        {"a link that leads nowhere yet", linked("saves/game.qre", "../real/new.qre"), "saves/game.qre", "real/new.qre",
         Outcome::Replaced},
        {"a link into a folder that does not exist", linked("saves/game.qre", "../gone/new.qre"), "saves/game.qre",
         "gone/new.qre", Outcome::CopyFails, noFolder},
        {"a link into a folder the user may not write", linked("saves/game.qre", "../locked/new.qre"), "saves/game.qre",
         "locked/new.qre", Outcome::CopyFails, notWritable},
        {"a link to a folder", linked("saves/game.qre", "../real"), "saves/game.qre", "real", Outcome::Refused},
        {"links in a loop",
         [](const Tree& t) {
             t.Link("saves/game.qre", "other.qre");
             t.Link("saves/other.qre", "game.qre");
         },
         "saves/game.qre", "saves/game.qre", Outcome::CopyFails, loop},
        {"another user's game the user may write",
         others("saves/game.qre", 0666),
         "saves/game.qre",
         "saves/game.qre",
         Outcome::Refused,
         {},
         true},
        {"another user's game the user may not write",
         others("saves/game.qre", 0644),
         "saves/game.qre",
         "saves/game.qre",
         Outcome::Refused,
         {},
         true},
        {"a link to another user's game the user may write",
         linked("saves/game.qre", "../real/game.qre", others("real/game.qre", 0666)),
         "saves/game.qre",
         "real/game.qre",
         Outcome::Refused,
         {},
         true},
        {"another user's read-only game in a sticky folder",
         others("sticky/game.qre", 0444),
         "sticky/game.qre",
         "sticky/game.qre",
         Outcome::Refused,
         {},
         true},
        // In a sticky folder everyone may write to, a link is followed only
        // when the user or the folder's owner made it: anyone else could have
        // put it there to have the user's save overwrite a file of theirs.
        {.what = "another user's link in a sticky folder to the user's game",
         .arrange = plantedBy(AnotherUser(), "sticky/game.qre", "../real/game.qre", own("real/game.qre")),
         .dest = "sticky/game.qre",
         .written = "real/game.qre",
         .outcome = Outcome::LinkRefused,
         .needsAnotherUser = true,
         .shown = "sticky/game.qre"},
        {.what = "another user's link in a sticky folder that leads nowhere yet",
         .arrange = plantedBy(AnotherUser(), "sticky/game.qre", "../real/new.qre"),
         .dest = "sticky/game.qre",
         .written = "real/new.qre",
         .outcome = Outcome::LinkRefused,
         .needsAnotherUser = true,
         .shown = "sticky/game.qre"},
        {.what = "the user's own link in a sticky folder",
         .arrange = plantedBy(OrdinaryUser(), "sticky/game.qre", "../real/game.qre", own("real/game.qre")),
         .dest = "sticky/game.qre",
         .written = "real/game.qre",
         .outcome = Outcome::Replaced},
        {.what = "a link the sticky folder's owner made",
         .arrange = linked("sticky/game.qre", "../real/game.qre", own("real/game.qre")),
         .dest = "sticky/game.qre",
         .written = "real/game.qre",
         .outcome = Outcome::Replaced,
         .needsAnotherUser = true},
        {.what = "the user's link on to another user's link in a sticky folder",
         .arrange = linked("saves/game.qre", "../sticky/game.qre",
                           plantedBy(AnotherUser(), "sticky/game.qre", "../real/game.qre", own("real/game.qre"))),
         .dest = "saves/game.qre",
         .written = "real/game.qre",
         .outcome = Outcome::LinkRefused,
         .needsAnotherUser = true,
         .shown = "sticky/game.qre"},
        {.what = "a path through another user's link to a folder in a sticky folder",
         .arrange = plantedBy(AnotherUser(), "sticky/way", "../real", own("real/game.qre")),
         .dest = "sticky/way/game.qre",
         .written = "real/game.qre",
         .outcome = Outcome::LinkRefused,
         .needsAnotherUser = true,
         .shown = "sticky/way"},
        {.what = "a link that leads through another user's link to a folder in a sticky folder",
         .arrange = linked("saves/game.qre", "../sticky/way/new.qre",
                           plantedBy(AnotherUser(), "sticky/way", "../real")),
         .dest = "saves/game.qre",
         .written = "real/new.qre",
         .outcome = Outcome::LinkRefused,
         .needsAnotherUser = true,
         .shown = "sticky/way"},
        // Where others may write and the folder is not sticky, no link is
        // followed, the user's own neither: anyone there may rename it onto
        // the name saved to.
        {.what = "another user's link in a folder everyone may write to, to the user's game",
         .arrange = plantedBy(AnotherUser(), "open/game.qre", "../real/game.qre", own("real/game.qre")),
         .dest = "open/game.qre",
         .written = "real/game.qre",
         .outcome = Outcome::LinkRefused,
         .needsAnotherUser = true,
         .shown = "open/game.qre"},
        {.what = "another user's link in the user's group's folder, to the user's game",
         .arrange = plantedBy(AnotherUser(), "group/game.qre", "../real/game.qre", own("real/game.qre")),
         .dest = "group/game.qre",
         .written = "real/game.qre",
         .outcome = Outcome::LinkRefused,
         .needsAnotherUser = true,
         .shown = "group/game.qre"},
        {.what = "a path through another user's link to a folder in the user's group's folder",
         .arrange = plantedBy(AnotherUser(), "group/way", "../real", own("real/game.qre")),
         .dest = "group/way/game.qre",
         .written = "real/game.qre",
         .outcome = Outcome::LinkRefused,
         .needsAnotherUser = true,
         .shown = "group/way"},
        {.what = "the user's own link in a folder everyone may write to",
         .arrange = plantedBy(OrdinaryUser(), "open/game.qre", "../real/game.qre", own("real/game.qre")),
         .dest = "open/game.qre",
         .written = "real/game.qre",
         .outcome = Outcome::LinkRefused,
         .needsAnotherUser = true,
         .shown = "open/game.qre"},
        {.what = "the user's own link in the user's group's folder",
         .arrange = plantedBy(OrdinaryUser(), "group/game.qre", "../real/game.qre", own("real/game.qre")),
         .dest = "group/game.qre",
         .written = "real/game.qre",
         .outcome = Outcome::LinkRefused,
         .needsAnotherUser = true,
         .shown = "group/game.qre"},
        // The other user's own folder, closed after their link took the
        // game's name: its owner may open it again at will.
        {.what = "another user's link in a folder of theirs that only they may write",
         .arrange =
             [](const Tree& t) {
                 t.OldGame("real/game.qre", true, 0644);
                 QDir().mkpath(t.Path("theirs"));
                 GiveTo(t.Path("theirs"), AnotherUser());
                 t.LinkOf("theirs/game.qre", "../real/game.qre", AnotherUser());
             },
         .dest = "theirs/game.qre",
         .written = "real/game.qre",
         .outcome = Outcome::LinkRefused,
         .needsAnotherUser = true,
         .shown = "theirs/game.qre"},
        // The system stops at a step that is missing or no folder: a ".."
        // after it never leads back out, to a file or to a link of anyone's.
        {.what = "a link through a missing folder back to the user's game",
         .arrange = linked("saves/game.qre", "../missing/../real/game.qre", own("real/game.qre")),
         .dest = "saves/game.qre",
         .written = "real/game.qre",
         .outcome = Outcome::CopyFails,
         .failure = noFolder,
         .shown = "saves/game.qre"},
        backThroughOthersWay("a link through a missing folder back to another user's link in a sticky folder",
                             "../missing/../sticky/way/game.qre", noFolder),
        backThroughOthersWay("a link through a file back to another user's link in a sticky folder",
                             "../real/game.qre/../../sticky/way/game.qre", notAFolder),
        // Only a file is replaced: a pipe or a socket stays what it is, and
        // never lends the saved game its mode.
        {"a FIFO", fifo("saves/game.qre"), "saves/game.qre", "saves/game.qre", Outcome::NotAFile},
        {"the socket a program left, of mode 0755", [](const Tree& t) { t.Socket("saves/game.qre", 0755); },
         "saves/game.qre", "saves/game.qre", Outcome::NotAFile},
        {"a link to a FIFO", linked("saves/game.qre", "../real/pipe", fifo("real/pipe")), "saves/game.qre", "real/pipe",
         Outcome::NotAFile},
    };
    for (const Destination& c : cases) {
        // Only root can make another user's file.
        if (c.needsAnotherUser && ::geteuid() != 0) continue;
        ExpectSaved(c);
    }
}

TEST(SaveDestinations, NotEvenRootReplacesADevice)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root makes devices";
    {
        const Tree probe;
        if (!probe.NullDevice(QStringLiteral("saves/null"))) GTEST_SKIP() << "this system lets no one make devices";
    }
    const Destination cases[] = {
        {.what = "a character device",
         .arrange = [](const Tree& t) { t.NullDevice(QStringLiteral("saves/game.qre")); },
         .dest = "saves/game.qre",
         .written = "saves/game.qre",
         .outcome = Outcome::NotAFile,
         .asRoot = true},
        {.what = "a link to a character device",
         .arrange =
             [](const Tree& t) {
                 t.NullDevice(QStringLiteral("real/null"));
                 t.Link(QStringLiteral("locked/game.qre"), QStringLiteral("../real/null"));
             },
         .dest = "locked/game.qre",
         .written = "real/null",
         .outcome = Outcome::NotAFile,
         .asRoot = true},
    };
    for (const Destination& c : cases) ExpectSaved(c);
}

namespace {

using AccessLists::Access;
using AccessLists::AccessList;
constexpr quint32 kNoId = 0xffffffff;

// The owner's, the group's and others' entries, with a named user and a mask between.
AccessList Naming(quint32 user, quint16 named, quint16 mask, quint16 group = 5, quint16 owner = 7, quint16 others = 5)
{
    return {{AccessLists::UserObj, owner, kNoId},
            {AccessLists::User, named, user},
            {AccessLists::GroupObj, group, kNoId},
            {AccessLists::Mask, mask, kNoId},
            {AccessLists::Other, others, kNoId}};
}

// What access grants the named user or group, as the mask lets it.
quint16 Effective(const Access& access, quint16 tag, quint32 id)
{
    quint16 mask = 7, granted = 0;
    for (const AccessLists::Entry& e : access.List) {
        if (e.Tag == AccessLists::Mask) mask = e.Permissions;
        if (e.Tag == tag && e.Id == id) granted = e.Permissions;
    }
    return granted & mask;
}

// Whether now grants anyone but the owner something that final does not.
bool GrantsMore(const Access& now, const Access& final)
{
    if ((now.Mode & 077) & ~(final.Mode & 077)) return true;
    for (const AccessLists::Entry& e : now.List) {
        if (e.Tag != AccessLists::User && e.Tag != AccessLists::Group) continue;
        if (Effective(now, e.Tag, e.Id) & ~Effective(final, e.Tag, e.Id)) return true;
    }
    return false;
}

struct AccessCase {
    const char* what;
    std::function<void(const Tree&)> arrange;
    QString dest;    // the game saved, under umask 022
    Access expected; // what the new game carries
    bool brandNew;   // expected is what open() with 0666 gives in dest's folder
};

} // namespace

TEST(SaveDestinations, TheNewGameCarriesAccessOnlyFromThePlayersOwnFile)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root makes another user's folder and hard links to the user's files";
    {
        const Tree probe;
        if (!AccessListFiles::Supported(probe.Path(QStringLiteral("open"))))
            GTEST_SKIP() << "the temporary folder's file system keeps no access lists";
    }
    const uid_t them = AnotherUser();
    const AccessList ownList = Naming(them, 4, 4, 4, 6, 0);
    // The player's 0666 file, linked in place of the game by another user.
    const auto hardLinked = [](AccessList list) {
        return [=](const Tree& t) {
            t.OldGame(QStringLiteral("real/board.txt"), true, 0666);
            if (!list.empty()) AccessListFiles::SetAccess(t.Path(QStringLiteral("real/board.txt")), list);
            ::link(Native(t.Path(QStringLiteral("real/board.txt"))).constData(),
                   Native(t.Path(QStringLiteral("open/game.qre"))).constData());
        };
    };
    const AccessCase cases[] = {
        {"a hard link to the player's 0666 file", hardLinked({}), "open/game.qre", {{}, 0644}, true},
        {"a hard link to the player's file with a list of its own",
         hardLinked(Naming(them, 6, 6, 6, 6, 6)),
         "open/game.qre",
         {{}, 0644},
         true},
        {"the player's 0640 game in a folder whose default list names another user",
         [=](const Tree& t) {
             t.OldGame(QStringLiteral("open/game.qre"), true, 0640);
             AccessListFiles::SetDefault(t.Path(QStringLiteral("open")), Naming(them, 6, 7));
         },
         "open/game.qre",
         {{}, 0640},
         false},
        {"a new game in a folder whose default list keeps others out",
         [](const Tree& t) {
             AccessListFiles::SetDefault(
                 t.Path(QStringLiteral("saves")),
                 {{AccessLists::UserObj, 7, kNoId}, {AccessLists::GroupObj, 5, kNoId}, {AccessLists::Other, 0, kNoId}});
         },
         "saves/new.qre",
         {{}, 0640},
         true},
        {"a new game in a folder whose default list names another user and keeps others out",
         [=](const Tree& t) {
             AccessListFiles::SetDefault(t.Path(QStringLiteral("saves")), Naming(them, 4, 5, 5, 7, 0));
         },
         "saves/new.qre",
         {Naming(them, 4, 4, 5, 6, 0), 0640},
         true},
        {"the player's game with a list of its own",
         [=](const Tree& t) {
             t.OldGame(QStringLiteral("saves/game.qre"), true, 0640);
             AccessListFiles::SetAccess(t.Path(QStringLiteral("saves/game.qre")), ownList);
         },
         "saves/game.qre",
         {ownList, 0640},
         false},
        {"the player's game with a list of its own, in a folder that hands down another",
         [=](const Tree& t) {
             t.OldGame(QStringLiteral("saves/game.qre"), true, 0640);
             AccessListFiles::SetAccess(t.Path(QStringLiteral("saves/game.qre")), ownList);
             AccessListFiles::SetDefault(t.Path(QStringLiteral("saves")), Naming(2, 6, 7));
         },
         "saves/game.qre",
         {ownList, 0640},
         false},
    };
    for (const AccessCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Tree tree;
        ASSERT_TRUE(tree.Valid());
        c.arrange(tree);
        const QString dest = tree.Path(c.dest);
        const QString folder = QFileInfo(dest).path();
        const QString temp = tree.Path(QStringLiteral("scratch/TPXTemp-abc"));
        const QString probe = folder + QStringLiteral("/probe");
        ASSERT_TRUE(WriteFileContents(temp, kNewGame));
        ASSERT_TRUE(GiveToOrdinaryUser(temp));

        // At every step of the save, the file being finished grants no one
        // more than the saved game will: it opens only once its list is right.
        const int result = RunAsOrdinaryUser([&] {
            ::umask(022);
            bool early = false;
            InjectedFileFaults watch([&](IOErrors::Step, const QString& path) {
                if (QFileInfo(path).path() == folder && QFileInfo(path).fileName().startsWith(u"TPXTemp-"))
                    early = early || GrantsMore(AccessListFiles::AccessOf(path), c.expected);
                return 0;
            });
            const bool saved = ApplyTempFile(std::make_shared<FolderItem>(temp), std::make_shared<FolderItem>(dest),
                                             true);
            const int made = ::open(Native(probe).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
            if (made >= 0) ::close(made);
            return (saved ? 1 : 0) | (early ? 2 : 0);
        });
        EXPECT_EQ(result, 1) << "1: saved; 2: the file was open to others before it was finished";
        EXPECT_EQ(ReadFileContents(dest), kNewGame);
        EXPECT_EQ(AccessListFiles::AccessOf(dest), c.expected);
        if (c.brandNew) {
            EXPECT_EQ(AccessListFiles::AccessOf(probe), c.expected) << "what open() with 0666 gives there";
        }
        if (QFileInfo::exists(tree.Path(QStringLiteral("real/board.txt")))) {
            EXPECT_EQ(ReadFileContents(tree.Path(QStringLiteral("real/board.txt"))), kOldGame);
            EXPECT_EQ(AccessListFiles::AccessOf(tree.Path(QStringLiteral("real/board.txt"))).Mode, mode_t(0666));
        }
    }
}
