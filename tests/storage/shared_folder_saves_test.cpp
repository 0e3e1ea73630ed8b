// Saves into a folder that another user may write to and that is not sticky:
// that user may rename any new file there away the moment it appears and put
// a link to a file of the player's in its place. Whatever they do to the
// save's own files, and at whichever step, no file of the player's elsewhere
// is read into the save or has its mode changed, and a save that did not put
// its own file in place says so.
#include "core/XMLExtension.h"
#include "platform/files/IOErrors.h"
#include "platform/xml/XmlDocument.h"
#include "storage/TempFiles.h"
#include "storage/TextFiles.h"
#include "support/DebugLogCapture.h"
#include "support/FileContents.h"
#include "support/FileSystemFakes.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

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

// The moments at which the other user swaps one of the save's files.
enum class Moment {
    TemporaryWritten, // the writer's temporary file, once written (as the staging file is made)
    StagingMade,      // the staging file, as its content is written
    BeforeMode,       // the staging file, as its mode is set
    BeforeRename,     // the staging file, as it is renamed into place
};

// Swaps a file at the moment: the file-fault seam sees every step, and fails none.
class SwapAt {
public:
    SwapAt(SharedFolder& folder, Moment moment)
        : mFaults([this, &folder, moment](IOErrors::Step step, const QString& path) {
              if (mDone) return 0;
              if (step == IOErrors::Step::Create && IsTempName(path)) mCreated << path;
              const bool staging = mCreated.size() == 2 && path == mCreated[1];
              QString victim;
              if (moment == Moment::TemporaryWritten && step == IOErrors::Step::Create && mCreated.size() == 2)
                  victim = mCreated[0];
              else if (moment == Moment::StagingMade && step == IOErrors::Step::Write && staging)
                  victim = path;
              else if (moment == Moment::BeforeMode && step == IOErrors::Step::SetAttributes && staging)
                  victim = path;
              else if (moment == Moment::BeforeRename && step == IOErrors::Step::Rename && mCreated.size() == 2)
                  victim = mCreated[1];
              if (victim.isEmpty()) return 0;
              mDone = true;
              folder.Swap(victim);
              return 0;
          })
    {
    }
    bool Swapped() const { return mDone; }

private:
    QStringList mCreated;
    bool mDone = false;
    InjectedFileFaults mFaults;
};

// The writers that take the save by replacement, saving new content to path silently.
struct Writer {
    const char* what;
    std::function<bool(const QString& path)> save;
    QByteArray content; // what the saved file holds, among what the writer adds
};

const QByteArray kNewGame("<gamedata>new</gamedata>");

std::vector<Writer> Writers()
{
    return {
        {"a saved game",
         [](const QString& path) {
             return XMLExtension::ApplyXMLFile(XmlDocument::Parse(QString::fromUtf8(kNewGame)),
                                               std::make_shared<FolderItem>(path), true);
         },
         kNewGame},
        {"a text file",
         [](const QString& path) {
             return FolderItemExtension::SaveInfoToFileTPX(std::make_shared<FolderItem>(path),
                                                           QStringLiteral("new text"), false);
         },
         QByteArray("new text")},
    };
}

} // namespace

TEST(SharedFolderSaves, AnotherUsersSwapOfTheSavesOwnFilesNeverReachesThePlayersFiles)
{
    const struct {
        const char* what;
        Moment moment;
        bool saved; // the save's own file landed: the swap came too late to matter
    } cases[] = {
        {"the temporary file, once written", Moment::TemporaryWritten, true},
        {"the staging file, once made", Moment::StagingMade, false},
        {"the staging file, before its mode is set", Moment::BeforeMode, false},
        {"the staging file, before the rename", Moment::BeforeRename, false},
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
            EXPECT_EQ(result, c.saved);
            if (c.saved) {
                EXPECT_TRUE(ReadFileContents(folder.Game()).contains(writer.content));
                EXPECT_EQ(ModeOf(folder.Game()), 0644);
                EXPECT_TRUE(log.Lines.isEmpty()) << log.Lines.join(u'\n').toStdString();
            } else {
                EXPECT_TRUE(log.Lines.join(u'\n').contains(said)) << log.Lines.join(u'\n').toStdString();
            }
            // Where the swap came before the rename was asked for, the old game stays.
            if (c.moment == Moment::StagingMade || c.moment == Moment::BeforeMode) {
                EXPECT_EQ(ReadFileContents(folder.Game()), kOldGame);
            }
        }
    }
}
