// Saves into a folder that another user may write to: that user may rename
// any new file there away the moment it appears and put a link to a file of
// the player's in its place, exchange a file of theirs with the player's
// game, or swap a folder on the way for a link to a folder of the player's.
// Whatever they do, and at whichever step, no file of the player's elsewhere
// is read into the save, written or has its mode changed, the saved game
// never takes a bit the player's game did not have, and a save that did not
// put its own file in place says so.
#include "core/XMLExtension.h"
#include "platform/files/IOErrors.h"
#include "platform/xml/XmlDocument.h"
#include "storage/LeftTempFiles.h"
#include "storage/TempFiles.h"
#include "storage/TextFiles.h"
#include "support/DebugLogCapture.h"
#include "support/FileContents.h"
#include "support/FileSystemFakes.h"
#include "support/QtPrinting.h"
#include "support/UserChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kSecret("the player's secret, never to be read into a save");
const QByteArray kOldGame("<gamedata>old</gamedata>");

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

mode_t ModeOf(const QString& path)
{
    struct stat st {};
    ::stat(Native(path).constData(), &st);
    return st.st_mode & 07777;
}

// A folder's entries and the time they last changed: a file made and removed
// again in it between two looks shows in the time.
struct FolderState {
    QStringList Entries;
    struct timespec Changed {};
    bool operator==(const FolderState& other) const
    {
        return Entries == other.Entries && Changed.tv_sec == other.Changed.tv_sec
               && Changed.tv_nsec == other.Changed.tv_nsec;
    }
};

FolderState StateOf(const QString& folder)
{
    FolderState state;
    state.Entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    struct stat st {};
    ::stat(Native(folder).constData(), &st);
    state.Changed = st.st_mtim;
    return state;
}

// The player's secret in a private folder, and a shared folder everyone may
// write to, holding the player's old game.
class SharedFolder {
public:
    SharedFolder()
    {
        QDir().mkpath(Private());
        QDir().mkpath(Shared());
        ::chmod(Native(Private()).constData(), 0700);
        ::chmod(Native(Shared()).constData(), 0777);
        WriteFileContents(Secret(), kSecret);
        ::chmod(Native(Secret()).constData(), 0600);
        WriteFileContents(Game(), kOldGame);
        ::chmod(Native(Game()).constData(), 0644);
    }

    QString Private() const { return mDir.filePath(QStringLiteral("private")); }
    QString Shared() const { return mDir.filePath(QStringLiteral("shared")); }
    QString Secret() const { return Private() + QStringLiteral("/secret"); }
    QString Game() const { return Shared() + QStringLiteral("/game.qre"); }

    // What the other user does: the file at path goes elsewhere in the
    // folder, and a link to the player's secret takes its name.
    void Swap(const QString& path)
    {
        const QString away = Shared() + QStringLiteral("/taken-") + QString::number(++mSwaps);
        ::rename(Native(path).constData(), Native(away).constData());
        ::symlink(Native(Secret()).constData(), Native(path).constData());
    }

    // Whether any regular file in the shared folder holds the secret.
    bool SecretShown() const
    {
        for (const QFileInfo& entry : QDir(Shared()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (entry.isSymLink()) continue;
            if (ReadFileContents(entry.filePath()).contains(kSecret)) return true;
        }
        return false;
    }

private:
    QTemporaryDir mDir;
    int mSwaps = 0;
};

bool IsTempName(const QString& path) { return QFileInfo(path).fileName().startsWith(u"TPXTemp-"); }

// The moments at which the other user swaps the file the save finishes in
// the shared folder: the writer's temporary file, made where the save goes,
// or the file a finished one handed over is copied into.
enum class Moment {
    Written,          // as its content is written
    BeforeAttributes, // as its list, owner or mode is first set
    BeforeRename,     // as it is renamed into place
};

// Swaps a file at the moment: the file-fault seam sees every step, and fails none.
class SwapAt {
public:
    SwapAt(SharedFolder& folder, Moment moment)
        : mFaults([this, &folder, moment](IOErrors::Step step, const QString& path) {
              if (mDone) return 0;
              if (step == IOErrors::Step::Create && IsTempName(path) && path.startsWith(folder.Shared() + u'/'))
                  mMade = path;
              if (mMade.isEmpty()) return 0;
              const bool made = path == mMade;
              if ((moment == Moment::Written && step == IOErrors::Step::Write && made)
                  || (moment == Moment::BeforeAttributes && step == IOErrors::Step::SetAttributes && made)
                  || (moment == Moment::BeforeRename && step == IOErrors::Step::Rename)) {
                  mDone = true;
                  folder.Swap(mMade);
              }
              return 0;
          })
    {
    }
    bool Swapped() const { return mDone; }

private:
    QString mMade;
    bool mDone = false;
    InjectedFileFaults mFaults;
};

// The writers that take the save by replacement, saving new content to path silently.
struct Writer {
    const char* what;
    std::function<bool(const QString& path)> save;
};

const QByteArray kNewGame("<gamedata>new</gamedata>");

std::vector<Writer> Writers()
{
    return {
        {"a saved game",
         [](const QString& path) {
             return XMLExtension::ApplyXMLFile(XmlDocument::Parse(QString::fromUtf8(kNewGame)),
                                               std::make_shared<FolderItem>(path), true);
         }},
        {"a text file",
         [](const QString& path) {
             return FolderItemExtension::SaveInfoToFileTPX(std::make_shared<FolderItem>(path),
                                                           QStringLiteral("new text"), false);
         }},
        {"a finished file handed over",
         [](const QString& path) {
             const FolderItemPtr finished = FolderItemExtension::GetTempFolderItemTPX(true);
             return finished && WriteFileContents(finished->NativePath(), kNewGame)
                    && FolderItemExtension::ApplyTempFile(finished, std::make_shared<FolderItem>(path), true);
         }},
    };
}

} // namespace

TEST(SharedFolderSaves, AnotherUsersSwapOfTheSavesOwnFilesNeverReachesThePlayersFiles)
{
    const struct {
        const char* what;
        Moment moment;
    } cases[] = {
        {"as it is written", Moment::Written},
        {"before its attributes are set", Moment::BeforeAttributes},
        {"before the rename", Moment::BeforeRename},
    };
    const QString said = QStringLiteral("Another process put something else in the place of the file being saved");
    for (const Writer& writer : Writers()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(writer.what) + ", " + c.what);
            SharedFolder folder;
            DebugLogCapture log;
            bool result = false;
            {
                SwapAt swap(folder, c.moment);
                result = writer.save(folder.Game());
                ASSERT_TRUE(swap.Swapped());
            }
            EXPECT_FALSE(folder.SecretShown()) << "the secret was read into the shared folder";
            EXPECT_EQ(ReadFileContents(folder.Secret()), kSecret);
            EXPECT_EQ(ModeOf(folder.Secret()), 0600) << "the secret's mode was changed";
            // The save's own file went elsewhere: nothing of the save's is in place.
            EXPECT_FALSE(result);
            EXPECT_TRUE(log.Lines.join(u'\n').contains(said)) << log.Lines.join(u'\n').toStdString();
            // Where the swap came before the rename was asked for, the old game stays.
            if (c.moment != Moment::BeforeRename) {
                EXPECT_EQ(ReadFileContents(folder.Game()), kOldGame);
            }
        }
    }
}

namespace {

// A finished save waiting in the player's private folder, as the writers leave it.
QString FinishedSave(const SharedFolder& folder)
{
    const QString temp = folder.Private() + QStringLiteral("/finished");
    WriteFileContents(temp, kNewGame);
    return temp;
}

bool SaveFinished(const QString& temp, const QString& dest)
{
    return FolderItemExtension::ApplyTempFile(std::make_shared<FolderItem>(temp), std::make_shared<FolderItem>(dest),
                                              true);
}

// Calls act once, at the first file step for which when answers true.
class ActAt {
public:
    ActAt(std::function<bool(IOErrors::Step, const QString&)> when, std::function<void()> act)
        : mFaults([this, when = std::move(when), act = std::move(act)](IOErrors::Step step, const QString& path) {
              if (!mDone && when(step, path)) {
                  mDone = true;
                  act();
              }
              return 0;
          })
    {
    }
    bool Done() const { return mDone; }

private:
    bool mDone = false;
    InjectedFileFaults mFaults;
};

const QString kSwapSaid = QStringLiteral("Another process put something else in the place of the file being saved");

} // namespace

TEST(SharedFolderSaves, AFileOfAnotherUsersExchangedWithThePlayersGameLendsTheSaveNoBit)
{
    // The other user's file, open to all and set-user-ID, trades places with
    // the player's private game (one rename, RENAME_EXCHANGE) at each step
    // from the walk's look at the game to the rename.
    const struct {
        const char* what;
        IOErrors::Step step;
        bool saved; // the rename put the player's new file where theirs stood
    } cases[] = {
        {"as the walk reaches the game", IOErrors::Step::Walk, false},
        {"as the game is looked at", IOErrors::Step::Look, false},
        {"as the new file is made beside it", IOErrors::Step::Create, false},
        {"just before the rename", IOErrors::Step::Rename, true},
    };
    const QByteArray theirContent("their program");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SharedFolder folder;
        ::chmod(Native(folder.Game()).constData(), 0600);
        const QString theirs = folder.Shared() + QStringLiteral("/theirs");
        WriteFileContents(theirs, theirContent);
        if (::geteuid() == 0) GiveTo(theirs, AnotherUser());
        ::chmod(Native(theirs).constData(), 04777);
        const QString temp = FinishedSave(folder);

        DebugLogCapture log;
        bool result = false;
        {
            ActAt exchange(
                [&](IOErrors::Step step, const QString& path) {
                    return step == c.step && (step == IOErrors::Step::Create || path.endsWith(u"/game.qre"));
                },
                [&] {
                    ASSERT_EQ(::renameat2(AT_FDCWD, Native(folder.Game()).constData(), AT_FDCWD,
                                          Native(theirs).constData(), RENAME_EXCHANGE),
                              0);
                });
            result = SaveFinished(temp, folder.Game());
            ASSERT_TRUE(exchange.Done());
        }
        EXPECT_EQ(result, c.saved);
        if (!c.saved) {
            EXPECT_TRUE(log.Contains(kSwapSaid)) << log.Lines.join(u'\n').toStdString();
        }
        // Wherever the new game landed, it is the player's and no more open
        // than the player's game was.
        int newGames = 0;
        for (const QFileInfo& entry : QDir(folder.Shared()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (ReadFileContents(entry.filePath()) != kNewGame) continue;
            ++newGames;
            EXPECT_EQ(ModeOf(entry.filePath()) & ~0600, 0) << entry.fileName().toStdString();
            EXPECT_EQ(entry.ownerId(), ::geteuid());
        }
        EXPECT_EQ(newGames, c.saved ? 1 : 0);
        // The player's old game, where the exchange put it, was not touched.
        EXPECT_EQ(ReadFileContents(theirs), kOldGame);
        EXPECT_EQ(ModeOf(theirs), 0600);
        if (!c.saved) {
            EXPECT_EQ(ReadFileContents(folder.Game()), theirContent);
        }
    }
}

TEST(SharedFolderSaves, AFolderOnTheWaySwappedForALinkLeadsTheSaveNowhereElse)
{
    // The game goes to a folder inside the shared one; the other user swaps
    // that folder for a link to the player's private folder, once the walk
    // has passed it or as the new file is made there.
    const struct {
        const char* what;
        IOErrors::Step step;
    } cases[] = {
        {"once the walk has passed it", IOErrors::Step::Walk},
        {"as the new file is made", IOErrors::Step::Create},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SharedFolder folder;
        const QString way = folder.Shared() + QStringLiteral("/way");
        const QString docs = folder.Private() + QStringLiteral("/docs");
        QDir().mkpath(way);
        WriteFileContents(docs + QStringLiteral("/game.qre"), kSecret);
        const FolderState docsBefore = StateOf(docs);
        const QString temp = FinishedSave(folder);

        DebugLogCapture log;
        bool result = false;
        {
            ActAt swap(
                [&](IOErrors::Step step, const QString& path) {
                    return step == c.step && (step == IOErrors::Step::Create || path == way);
                },
                [&] {
                    ::rename(Native(way).constData(), Native(way + QStringLiteral("-away")).constData());
                    ::symlink(Native(docs).constData(), Native(way).constData());
                });
            result = SaveFinished(temp, way + QStringLiteral("/game.qre"));
            ASSERT_TRUE(swap.Done());
        }
        EXPECT_EQ(ReadFileContents(docs + QStringLiteral("/game.qre")), kSecret);
        EXPECT_TRUE(StateOf(docs) == docsBefore) << "a file was made or removed in the player's folder";
        // The save went where the player chose, as it was when the walk passed it.
        EXPECT_TRUE(result) << log.Lines.join(u'\n').toStdString();
        EXPECT_EQ(ReadFileContents(way + QStringLiteral("-away/game.qre")), kNewGame);
    }
}

TEST(SharedFolderSaves, ASaveRefusedAtAnotherUsersLinkTouchesNothingWhereTheLinkLeads)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root makes another user's link";
    // Another user's link in a sticky folder everyone may write to, to the
    // player's folder, which holds an old left-over of an earlier save.
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.what);
        SharedFolder folder;
        ::chmod(Native(folder.Shared()).constData(), 01777);
        const QString docs = folder.Private() + QStringLiteral("/docs");
        const QString leftOver = docs + QStringLiteral("/TPXTemp-0123456789abcdefghij");
        WriteFileContents(leftOver, "half a game");
        AgeFile(leftOver, 3600);
        const QString link = folder.Shared() + QStringLiteral("/their-link");
        ::symlink(Native(docs).constData(), Native(link).constData());
        GiveTo(link, AnotherUser());
        const FolderState docsBefore = StateOf(docs);

        DebugLogCapture log;
        EXPECT_FALSE(writer.save(link + QStringLiteral("/fresh.qre")));
        FolderItemExtension::WaitForTidying();
        EXPECT_TRUE(log.Contains(QStringLiteral("A link in a folder that another user may change")))
            << log.Lines.join(u'\n').toStdString();
        EXPECT_TRUE(StateOf(docs) == docsBefore) << "the refused save wrote or tidied where the link leads";
        EXPECT_TRUE(QFile::exists(leftOver));
    }
}
