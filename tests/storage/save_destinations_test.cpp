// Where a save by replacement lands, as a user meets it: their own games,
// games reached through links, links that lead nowhere, and files of another
// user. Each case runs as an ordinary user, since root writes every file and
// may give files away.
#include "storage/TempFiles.h"

#include "platform/files/IOErrors.h"
#include "storage/FileErrorTexts.h"
#include "support/DebugLogCapture.h"
#include "support/FileContents.h"
#include "support/QtPrinting.h"
#include "support/UserChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace FolderItemExtension;

namespace {

const QByteArray kOldGame("old saved game");
const QByteArray kNewGame("<gamedata>new</gamedata>");

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// A tree in the open temporary folder: the user's folders saves, real and
// scratch (where the finished temporary file waits), deep/inner with real
// files beside it and a link "way" to it, a folder of another user the user
// may not write into, and a sticky folder everyone may write into.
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

enum class Outcome { Replaced, Refused, CopyFails };

struct Destination {
    const char* what;
    std::function<void(const Tree&)> arrange;
    QString dest;    // the path the game is saved to
    QString written; // the file that takes the new game, or keeps the old one
    Outcome outcome;
    IOException failure = IOException(); // why the copy fails
    bool needsAnotherUser = false;
    QString shown = QString(); // the path the message names, when not written's
};

QString LinkText(const QString& path)
{
    QByteArray buffer(4096, '\0');
    const ssize_t length = ::readlink(Native(path).constData(), buffer.data(), size_t(buffer.size()));
    return length < 0 ? QString() : QFile::decodeName(buffer.left(length));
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
    const IOException notWritable = IOErrors::FromErrno(EACCES);
    const IOException noFolder(QStringLiteral("The destination folder does not exist"), IOErrors::DestDoesNotExist);
    const IOException loop = IOErrors::FromErrno(ELOOP);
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
    };
    for (const Destination& c : cases) {
        SCOPED_TRACE(c.what);
        // Only root can make another user's file.
        if (c.needsAnotherUser && ::geteuid() != 0) continue;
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

        const int applied = RunAsOrdinaryUser([&] {
            DebugLogCapture log;
            const bool result = ApplyTempFile(std::make_shared<FolderItem>(temp), std::make_shared<FolderItem>(dest),
                                              true);
            WriteFileContents(messages, log.Lines.join(u'|').toUtf8());
            return result ? 1 : 0;
        });
        ASSERT_NE(applied, kCouldNotBecomeUser);

        const QString shown = c.shown.isEmpty() ? written : tree.Path(c.shown);
        QString expected;
        if (c.outcome == Outcome::Refused)
            expected = QStringLiteral("Failed to delete pre-existing destination file.\n\n")
                       + RetrieveFolderItemErrMsg(QFileInfo(written).isDir() ? IOErrors::AccessDenied
                                                                             : IOErrors::AccessDeniedByPermissions,
                                                  false)
                       + QStringLiteral("\n\n") + shown;
        else if (c.outcome == Outcome::CopyFails)
            expected = QStringLiteral("Failed to copy temporary file to destination file.\n\n")
                       + RetrieveFolderItemErrMsg(c.failure.ErrorNumber, false) + QStringLiteral("; ")
                       + c.failure.Message + QStringLiteral("\n\nFrom: ") + temp + QStringLiteral("\nTo: ") + shown;
        EXPECT_EQ(applied, c.outcome == Outcome::Replaced ? 1 : 0);
        EXPECT_EQ(QString::fromUtf8(ReadFileContents(messages)), expected);

        if (c.outcome == Outcome::Replaced)
            EXPECT_EQ(ReadFileContents(written), kNewGame);
        else if (existed && !QFileInfo(written).isDir())
            EXPECT_EQ(ReadFileContents(written), kOldGame);
        else
            EXPECT_EQ(QFileInfo::exists(written), existed) << "nothing is made where the save is refused";
        if (existed) {
            struct stat after {};
            ::stat(Native(written).constData(), &after);
            EXPECT_EQ(after.st_uid, before.st_uid) << "the file changed hands";
            EXPECT_EQ(after.st_gid, before.st_gid);
            EXPECT_EQ(after.st_mode, before.st_mode);
        }
        EXPECT_EQ(LinkText(dest), linkBefore) << "a link stays the link it was";
        EXPECT_FALSE(QFileInfo::exists(temp));
        EXPECT_EQ(tree.TempFilesLeft(), QStringList());
    }
}
