/*
 * Tests temporary file naming and creation, and ApplyTempFile, which puts a finished temporary
 * file in place of a destination. Failures are forced through InjectedFileFaults, whose callback
 * receives each file step and path and returns an errno to fail that step or zero to let it run;
 * FaultInFolder narrows this to one step under one folder. When the last argument of ApplyTempFile
 * is false, reports are read from a RecordingHost; when it is true, they come from a
 * DebugLogCapture. umask is replaced for the whole program so calls can be counted. The tidying of
 * left-over files runs after a save returns and is awaited with WaitForTidying.
 */
#include "storage/TempFiles.h"

#include "core/GlobalMethods.h"
#include "platform/files/IOErrors.h"
#include "platform/files/SpecialFolder.h"
#include "storage/FileErrorTexts.h"
#include "storage/LeftTempFiles.h"
#include "support/DebugLogCapture.h"
#include "support/FileContents.h"
#include "support/FileSystemFakes.h"
#include "support/QtPrinting.h"
#include "support/RecordingHost.h"
#include "support/TemporaryFolderScope.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <ctime>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

using namespace FolderItemExtension;

namespace {
// Atomic because any thread may call umask while a test reads the count.
std::atomic<int> gUmaskCalls{0};
} // namespace

// Every umask() of this program is counted on its way to the system: umask()
// reads the mask only by setting it, and any file another thread creates in
// that moment gets the mask set.
extern "C" mode_t umask(mode_t mask) noexcept
{
    ++gUmaskCalls;
    // Goes straight to the system call, since calling umask here would recurse into this function.
    return mode_t(::syscall(SYS_umask, mask));
}

namespace {

// Lists every entry except . and .., hidden ones included, sorted by name, so a stray staging file
// beside a destination shows up in comparisons.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The prefix plus exactly 20 lower-case letters or digits makes 8 + 20 = 28 characters, which is
// why tests match only the first 28 characters of a name.
const QRegularExpression kTempName(QStringLiteral("^TPXTemp-[a-z0-9]{20}$"));

// Makes one file step fail for paths inside a folder while it lives.
class FaultInFolder {
public:
    // Fails only the chosen step, and only below the folder: matching folder + '/' keeps the
    // folder itself and a sibling such as saves2 out. The fault lasts as long as this object does.
    FaultInFolder(IOErrors::Step step, int err, const QString& folder)
        : mFaults([=](IOErrors::Step s, const QString& path) {
              return s == step && path.startsWith(folder + u'/') ? err : 0;
          })
    {
    }

private:
    InjectedFileFaults mFaults;
};

class TempFilesTest : public ::testing::Test {
protected:
    TemporaryFolderScope temporaryFolder;
    QTemporaryDir dir;
    FolderItemPtr Item(const QString& name) const { return std::make_shared<FolderItem>(dir.filePath(name)); }
};

// A destination folder with an old saved game and a finished temporary file elsewhere.
class ApplyTempFileTest : public TempFilesTest {
protected:
    QString saves, scratch;
    FolderItemPtr dest, temp;
    // The embedded NUL needs the explicit length: 15 characters of text plus \x00 and \xff make 17
    // bytes, so any copy that stops at a NUL or alters bytes fails the comparison.
    const QByteArray oldContent = QByteArray("old saved game \x00\xff", 17);
    const QByteArray newContent = QByteArray("<gamedata>new</gamedata>");

    // The temporary file sits in scratch, apart from saves, so a staging file made beside the
    // destination can be told apart from it.
    void SetUp() override
    {
        saves = dir.filePath(QStringLiteral("saves"));
        scratch = dir.filePath(QStringLiteral("scratch"));
        QDir().mkpath(saves);
        QDir().mkpath(scratch);
        dest = std::make_shared<FolderItem>(saves + QStringLiteral("/game.qre"));
        temp = std::make_shared<FolderItem>(scratch + QStringLiteral("/TPXTemp-abc"));
        ASSERT_TRUE(WriteFileContents(dest->NativePath(), oldContent));
        ASSERT_TRUE(WriteFileContents(temp->NativePath(), newContent));
    }

    // A failed save leaves the old game and nothing else: no staging file
    // beside it, no temporary file.
    void ExpectOldDestinationUntouched()
    {
        EXPECT_EQ(ReadFileContents(dest->NativePath()), oldContent);
        EXPECT_EQ(Entries(saves), QStringList{QStringLiteral("game.qre")});
        EXPECT_FALSE(temp->Exists());
    }

    // Builds the text a failed copy shows: a header, the folder-item message for the code, the
    // system message, then the source and destination paths.
    QString CopyMessage(qint64 code, const QString& message) const
    {
        return QStringLiteral("Failed to copy temporary file to destination file.\n\n")
               + RetrieveFolderItemErrMsg(code, false) + QStringLiteral("; ") + message + QStringLiteral("\n\nFrom: ")
               + temp->NativePath() + QStringLiteral("\nTo: ") + dest->NativePath();
    }
};

} // namespace

TEST_F(TempFilesTest, NamesHaveTheFixedForm)
{
    const FolderItemPtr folder = Item(QString());
    const struct {
        QString extension;
        QString suffix;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral(".html"), QStringLiteral(".html")},
        {QStringLiteral("html"), QStringLiteral("html")},
        {QStringLiteral(".a:b"), QStringLiteral(".a_b")},
    };
    for (const auto& c : cases) {
        // With false nothing is created, which the empty listing after the loop confirms.
        const FolderItemPtr item = GetTempFolderItemTPX(false, c.extension, std::make_shared<FolderItem>(dir.path()));
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->Exists());
        EXPECT_TRUE(item->Name().endsWith(c.suffix));
        // The length is the 28-character base plus the suffix, e.g. html without a dot gives 32;
        // the colon in .a:b comes out as an underscore.
        EXPECT_EQ(item->Name().size(), 28 + c.suffix.size());
        EXPECT_TRUE(kTempName.match(item->Name().left(28)).hasMatch()) << item->Name().toStdString();
        EXPECT_EQ(item->Parent()->NativePath(), dir.path());
    }
    EXPECT_TRUE(Entries(dir.path()).isEmpty());

    // Without a folder: the system temporary folder.
    EXPECT_EQ(GetTempFolderItemTPX(false)->Parent()->NativePath(), SpecialFolder::Temporary()->NativePath());
    // Names do not repeat.
    QSet<QString> names;
    // 200 draws with nothing created in between must give 200 distinct names.
    for (int i = 0; i < 200; ++i) names.insert(GetTempFolderItemTPX(false)->Name());
    EXPECT_EQ(names.size(), 200);
}

TEST_F(TempFilesTest, NamesComeFromTheSharedGeneratorAndSkipTakenOnes)
{
    const RandomPtr saved = GlobalMethods::MasterRandom;
    const auto folder = std::make_shared<FolderItem>(dir.path());
    // Reseeding with 42 replays the same sequence of names, so the second run can be steered onto
    // a name already taken.
    GlobalMethods::MasterRandom = std::make_shared<Random>(42);
    const QString first = GetTempFolderItemTPX(false, QString(), folder)->Name();
    const QString second = GetTempFolderItemTPX(false, QString(), folder)->Name();

    // The same sequence again, with the first name now taken: the second is drawn.
    GlobalMethods::MasterRandom = std::make_shared<Random>(42);
    // Only now does the first name exist on disk; the calls with false above created nothing.
    ASSERT_TRUE(WriteFileContents(dir.filePath(first), "taken"));
    EXPECT_EQ(GetTempFolderItemTPX(false, QString(), folder)->Name(), second);
    GlobalMethods::MasterRandom = std::make_shared<Random>(42);
    const FolderItemPtr created = GetTempFolderItemTPX(true, QString(), folder);
    // Creation also skips the taken name and leaves the existing file's contents as they were.
    EXPECT_EQ(created->Name(), second);
    EXPECT_EQ(ReadFileContents(dir.filePath(first)), QByteArray("taken"));
    GlobalMethods::MasterRandom = saved;
}

TEST_F(TempFilesTest, UnusableFoldersGiveNilAndCreateNothing)
{
    ASSERT_TRUE(WriteFileContents(dir.filePath(QStringLiteral("a file")), "x"));
    for (const bool createNow : {false, true}) {
        EXPECT_EQ(GetTempFolderItemTPX(createNow, QString(), Item(QStringLiteral("a file"))), nullptr);
        EXPECT_EQ(GetTempFolderItemTPX(createNow, QString(), Item(QStringLiteral("missing"))), nullptr);
    }
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("a file")});
}

TEST_F(TempFilesTest, CreationIsExclusiveAndPrivate)
{
    const FolderItemPtr created = GetTempFolderItemTPX(true, QStringLiteral(".html"), Item(QString()));
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->Exists());
    EXPECT_EQ(created->Length(), 0);
    // A created file is empty and readable and writable only by its owner.
    EXPECT_EQ(created->Permissions(), 0600);

    // The returned stream is the one that created the file, so writing through it reaches that
    // file.
    CreatedTempFile open = CreateTempFileTPX(QString(), Item(QString()));
    ASSERT_TRUE(open.Stream);
    open.Stream->Write("written through the handle that created it");
    open.Stream->Close();
    EXPECT_EQ(ReadFileContents(open.File->NativePath()), QByteArray("written through the handle that created it"));

    // A name someone else holds is drawn again; a failing creation gives nil and leaves nothing.
    {
        FaultInFolder fault(IOErrors::Step::Create, EACCES, dir.path());
        // EACCES on creation gives null from GetTempFolderItemTPX but an IOException from
        // CreateTempFileTPX.
        EXPECT_EQ(GetTempFolderItemTPX(true, QString(), Item(QString())), nullptr);
        EXPECT_THROW(CreateTempFileTPX(QString(), Item(QString())), IOException);
    }
    int collisions = 0;
    {
        // Counts every creation: the first three get EEXIST and the fourth succeeds. The counter
        // ends at 4 because the post-increment also runs on that call.
        InjectedFileFaults taken([&](IOErrors::Step s, const QString&) {
            return s == IOErrors::Step::Create && collisions++ < 3 ? EEXIST : 0;
        });
        EXPECT_NE(GetTempFolderItemTPX(true, QString(), Item(QString())), nullptr);
    }
    EXPECT_EQ(collisions, 4);
    // Three files remain, from the two successful creations above and this one; the failed
    // attempts left nothing.
    EXPECT_EQ(Entries(dir.path()).size(), 3);
}

TEST_F(ApplyTempFileTest, ReplacesTheDestinationAndKeepsItsAttributes)
{
    // A non-default mode shows that the destination's own attributes carry over to the new
    // content.
    dest->SetPermissions(0640);
    RecordingHost host;
    ASSERT_TRUE(ApplyTempFile(temp, dest, false));
    EXPECT_EQ(ReadFileContents(dest->NativePath()), newContent);
    EXPECT_EQ(dest->Permissions(), 0640);
    EXPECT_FALSE(temp->Exists());
    EXPECT_EQ(Entries(saves), QStringList{QStringLiteral("game.qre")});
    EXPECT_TRUE(host.PlainMessages.isEmpty());
}

TEST_F(ApplyTempFileTest, ANewDestinationGetsTheUsualMode)
{
    const FolderItemPtr fresh = std::make_shared<FolderItem>(saves + QStringLiteral("/new.qre"));
    // With mask 022 a new file gets 0666 less 022, which is 0644.
    const mode_t mask = ::umask(022);
    EXPECT_TRUE(ApplyTempFile(temp, fresh, true));
    ::umask(mask);
    EXPECT_EQ(ReadFileContents(fresh->NativePath()), newContent);
    EXPECT_EQ(fresh->Permissions(), 0644);
}

TEST_F(ApplyTempFileTest, ANewDestinationLeavesTheUmaskAlone)
{
    const FolderItemPtr fresh = std::make_shared<FolderItem>(saves + QStringLiteral("/new.qre"));
    // Mask 027 gives 0640. The count is read after this call, so only calls made during the save
    // are counted, and the mask must still be 027 afterwards.
    const mode_t mask = ::umask(027);
    const int calls = gUmaskCalls;
    EXPECT_TRUE(ApplyTempFile(temp, fresh, true));
    EXPECT_EQ(gUmaskCalls, calls) << "the umask was set while the save read it";
    EXPECT_EQ(::umask(mask), mode_t(027));
    EXPECT_EQ(fresh->Permissions(), 0640);
}

TEST_F(ApplyTempFileTest, ASavesOwnFileMadeWhereItsWalkLedIsTheOneRenamedIntoPlace)
{
    // One walk to the destination, one file made, the content written once.
    int walks = 0, made = 0, writes = 0;
    // This local shadows the fixture's temp, so in this test temp is the save's own created file.
    CreatedTempFile temp;
    FileIdentity written;
    {
        // Counts walks ending at the destination, file creations and writes, and fails none of
        // them.
        InjectedFileFaults count([&](IOErrors::Step step, const QString& path) {
            walks += step == IOErrors::Step::Walk && path == dest->NativePath() ? 1 : 0;
            made += step == IOErrors::Step::Create ? 1 : 0;
            writes += step == IOErrors::Step::Write ? 1 : 0;
            return 0;
        });
        temp = CreateTempFileForSave(dest);
        ASSERT_TRUE(temp.Stream);
        temp.Stream->Write(newContent);
        written = temp.Stream->Identity();
        // The created file and its open stream are handed over; the fixture's scratch file plays
        // no part.
        EXPECT_TRUE(ApplyTempFile(std::move(temp), dest, true));
    }
    EXPECT_EQ(walks, 1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(writes, 1);
    // The file now at the destination has the identity of the one written, so it was renamed into
    // place rather than copied.
    EXPECT_EQ(FileIdentity::OfName(dest->NativePath()), written);
    EXPECT_EQ(ReadFileContents(dest->NativePath()), newContent);
    EXPECT_EQ(Entries(saves), QStringList{QStringLiteral("game.qre")});
}

TEST_F(ApplyTempFileTest, MissingArgumentsAreReportedFirstDestination)
{
    RecordingHost host;
    // The destination is checked before the source, so both null reports the destination.
    EXPECT_FALSE(ApplyTempFile(nullptr, nullptr, false));
    EXPECT_FALSE(ApplyTempFile(temp, nullptr, false));
    EXPECT_FALSE(ApplyTempFile(nullptr, dest, false));
    EXPECT_EQ(host.PlainMessages, QStringList({QStringLiteral("The destination location could not be found."),
                                               QStringLiteral("The destination location could not be found."),
                                               QStringLiteral("The source file could not be found.")}));
    DebugLogCapture log;
    // With true the same report goes to the debug log, and no host message is added.
    EXPECT_FALSE(ApplyTempFile(nullptr, dest, true));
    EXPECT_EQ(log.Lines, QStringList{QStringLiteral("The source file could not be found.")});
    EXPECT_EQ(host.PlainMessages.size(), 3);
    ExpectOldDestinationUntouched();
}

TEST_F(ApplyTempFileTest, FailuresLeaveTheOldDestinationIntact)
{
    // Each case makes a fresh temporary file, since every failure removes it.
    const struct {
        const char* what;
        IOErrors::Step step;
        int err;
    } cases[] = {
        {"read-only folder", IOErrors::Step::Create, EACCES},
        {"disk full while writing", IOErrors::Step::Write, ENOSPC},
        {"I/O error on flush", IOErrors::Step::Flush, EIO},
        {"I/O error on close", IOErrors::Step::Close, EIO},
        {"cannot set the mode", IOErrors::Step::SetAttributes, EROFS},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFileContents(temp->NativePath(), newContent));
        // A fresh host per case lets each case expect exactly one message. The fault is scoped, so
        // the checks run with file steps working again.
        RecordingHost host;
        {
            FaultInFolder fault(c.step, c.err, saves);
            EXPECT_FALSE(ApplyTempFile(temp, dest, false)) << c.what;
        }
        // The expected text is built from the errno the fault injected.
        const IOException expected = IOErrors::FromErrno(c.err);
        EXPECT_EQ(host.PlainMessages, QStringList{CopyMessage(expected.ErrorNumber, expected.Message)}) << c.what;
        ExpectOldDestinationUntouched();
    }
}

TEST_F(ApplyTempFileTest, ARefusedRenameKeepsTheOldFile)
{
    DebugLogCapture log;
    {
        FaultInFolder fault(IOErrors::Step::Rename, EBUSY, saves);
        // When the rename is refused, the report is a debug line with code 104, and the old game
        // stays.
        EXPECT_FALSE(ApplyTempFile(temp, dest, true));
    }
    EXPECT_EQ(log.Lines,
              QStringList{QStringLiteral("Failed to delete pre-existing destination file.\n\n")
                          + RetrieveFolderItemErrMsg(104, false) + QStringLiteral("\n\n") + dest->NativePath()});
    ExpectOldDestinationUntouched();
}

TEST_F(ApplyTempFileTest, ADestinationThatIsAFolderIsNotReplaced)
{
    const auto folder = std::make_shared<FolderItem>(saves + QStringLiteral("/folder.qre"));
    folder->CreateAsFolder();
    RecordingHost host;
    // A folder at the destination's path is reported with code 102 and left in place, but the
    // temporary file is still removed.
    EXPECT_FALSE(ApplyTempFile(temp, folder, false));
    ASSERT_EQ(host.PlainMessages.size(), 1);
    EXPECT_EQ(host.PlainMessages[0], QStringLiteral("Failed to delete pre-existing destination file.\n\n")
                                         + RetrieveFolderItemErrMsg(102, false) + QStringLiteral("\n\n")
                                         + folder->NativePath());
    EXPECT_TRUE(folder->Directory());
    EXPECT_FALSE(temp->Exists());
    EXPECT_EQ(Entries(saves), QStringList({QStringLiteral("folder.qre"), QStringLiteral("game.qre")}));
}

TEST_F(ApplyTempFileTest, AReallyReadOnlyFolder)
{
    // The superuser ignores the folder's mode, so the real EACCES could not occur.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    ASSERT_EQ(::chmod(QFile::encodeName(saves).constData(), 0555), 0);
    RecordingHost host;
    EXPECT_FALSE(ApplyTempFile(temp, dest, false));
    ::chmod(QFile::encodeName(saves).constData(), 0755);
    const IOException expected = IOErrors::FromErrno(EACCES);
    EXPECT_EQ(host.PlainMessages, QStringList{CopyMessage(expected.ErrorNumber, expected.Message)});
    ExpectOldDestinationUntouched();
}

TEST_F(ApplyTempFileTest, AMissingTemporaryFileIsACopyFailure)
{
    // Copying from a missing source fails with ENOENT and leaves the destination as it was.
    temp->Remove();
    RecordingHost host;
    EXPECT_FALSE(ApplyTempFile(temp, dest, false));
    const IOException expected = IOErrors::FromErrno(ENOENT);
    EXPECT_EQ(host.PlainMessages, QStringList{CopyMessage(expected.ErrorNumber, expected.Message)});
    EXPECT_EQ(ReadFileContents(dest->NativePath()), oldContent);
    EXPECT_EQ(Entries(saves), QStringList{QStringLiteral("game.qre")});
}

TEST_F(ApplyTempFileTest, AStuckTemporaryFileIsFalseAfterTheNewContentLanded)
{
    DebugLogCapture log;
    {
        // Only removals under scratch fail, so the rename into saves goes through and the new
        // content lands before the false result.
        FaultInFolder fault(IOErrors::Step::Remove, EBUSY, scratch);
        EXPECT_FALSE(ApplyTempFile(temp, dest, true));
    }
    EXPECT_EQ(log.Lines, QStringList{QStringLiteral("Failed to delete temp file: 104(") + temp->NativePath()
                                     + QStringLiteral(")")});
    EXPECT_EQ(ReadFileContents(dest->NativePath()), newContent);
    EXPECT_TRUE(temp->Exists());
}

TEST_F(ApplyTempFileTest, ALaterSaveRemovesWhatKilledSavesLeft)
{
    // What a killed save leaves: staging files beside the destination and
    // temporary files in the temporary folder, of the name form without
    // extension; what a crash leaves: the HTML view's pages. Only those that
    // are regular files of ours, untouched for a minute and not held by a
    // writer go.
    const QString staged = QStringLiteral("TPXTemp-0123456789abcdefghij");
    const struct {
        const char* what;
        QString folder;
        QString name;
        int ageSeconds;
        bool removed;
    } cases[] = {
        {"left beside the destination", saves, staged, 3600, true},
        {"left in the temporary folder", scratch, QStringLiteral("TPXTemp-zzzzzzzzzzzzzzzzzzz1"), 61, true},
        {"still being written", saves, QStringLiteral("TPXTemp-aaaaaaaaaaaaaaaaaaaa"), 10, false},
        {"a page a crash left", scratch, QStringLiteral("TPXTemp-bbbbbbbbbbbbbbbbbbbb.html"), 3600, true},
        {"a page just written", scratch, QStringLiteral("TPXTemp-eeeeeeeeeeeeeeeeeeee.html"), 10, false},
        {"another extension", scratch, QStringLiteral("TPXTemp-ffffffffffffffffffff.txt"), 3600, false},
        {"a page not of our form", scratch, QStringLiteral("TPXTemp-short.html"), 3600, false},
        {"not our name form", saves, QStringLiteral("TPXTemp-short"), 3600, false},
        {"upper case is not ours", saves, QStringLiteral("TPXTemp-ABCDEFGHIJKLMNOPQRST"), 3600, false},
        {"the user's own file", saves, QStringLiteral("other.qre"), 3600, false},
    };
    for (const auto& c : cases) {
        const QString path = c.folder + u'/' + c.name;
        ASSERT_TRUE(WriteFileContents(path, "half a game")) << c.what;
        // Sets both access and modification times ageSeconds back, e.g. 3600 for an hour-old file.
        const struct timeval times[2] = {{::time(nullptr) - c.ageSeconds, 0}, {::time(nullptr) - c.ageSeconds, 0}};
        ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
    }
    // An old file a writer still holds open, and a link in the name form.
    const auto held = std::make_shared<FolderItem>(saves + QStringLiteral("/TPXTemp-cccccccccccccccccccc"));
    // Opened and kept open so the tidying sees a writer holding it.
    const BinaryStreamPtr writer = BinaryStream::CreateExclusive(held);
    const struct timeval old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(held->NativePath()).constData(), old), 0);
    // A link in the name form, pointing at the destination, which must survive the tidying.
    ASSERT_TRUE(QFile::link(dest->NativePath(), saves + QStringLiteral("/TPXTemp-dddddddddddddddddddd")));

    ASSERT_TRUE(ApplyTempFile(temp, dest, true));
    // Tidying runs after ApplyTempFile returns, so the checks wait for it first.
    WaitForTidying();
    // Each file must exist exactly when its case says it is not removed.
    for (const auto& c : cases) EXPECT_NE(QFile::exists(c.folder + u'/' + c.name), c.removed) << c.what;
    EXPECT_TRUE(held->Exists());
    EXPECT_TRUE(QFileInfo(saves + QStringLiteral("/TPXTemp-dddddddddddddddddddd")).isSymLink());
    EXPECT_EQ(ReadFileContents(dest->NativePath()), newContent);

    // Once the writer is gone, its file is a left-over like the others; a
    // failed save tidies as well.
    writer->Close();
    {
        // The earlier save removed the temporary file, so it is written again; the failing write
        // makes this save return false, and tidying still follows.
        FaultInFolder fault(IOErrors::Step::Write, ENOSPC, saves);
        ASSERT_TRUE(WriteFileContents(temp->NativePath(), newContent));
        EXPECT_FALSE(ApplyTempFile(temp, dest, true));
    }
    WaitForTidying();
    EXPECT_FALSE(held->Exists());
}

TEST_F(ApplyTempFileTest, ASaveNeverWaitsForTheTidyingOfAFolderOthersFilled)
{
    // A shared folder where another user left many names of our form, old
    // enough to pass for left-overs, beside two of the player's own and a
    // fresh one. The tidying is held at its first removal: the save must
    // return all the same, whatever the folder holds.
    ASSERT_EQ(::chmod(QFile::encodeName(saves).constData(), 01777), 0);
    // TPXTemp- plus 12 copies of c plus n padded to 8 digits gives 20 characters after the prefix,
    // e.g. name('o', 7) is TPXTemp-oooooooooooo00000007.
    const auto name = [](char c, int n) {
        return QStringLiteral("TPXTemp-") + QString(12, QChar(c)) + QStringLiteral("%1").arg(n, 8, 10, QChar(u'0'));
    };
    // Writes the file and backdates it, returning false if either step fails.
    const auto leave = [&](const QString& file, qint64 age) {
        const QString path = saves + u'/' + file;
        return WriteFileContents(path, "half a game") && AgeFile(path, age);
    };
    QStringList others;
    for (int n = 0; n < 2000; ++n) {
        others << name('o', n);
        ASSERT_TRUE(leave(others.last(), 3600));
        // Each of these files is given to user and group 1, so none belongs to the player.
        ASSERT_EQ(::chown(QFile::encodeName(saves + u'/' + others.last()).constData(), 1, 1), 0);
    }
    const QStringList playersOld = {name('p', 1), name('p', 2)};
    for (const QString& file : playersOld) ASSERT_TRUE(leave(file, 3600));
    const QString playersFresh = name('f', 1);
    ASSERT_TRUE(leave(playersFresh, 5));

    const std::thread::id saving = std::this_thread::get_id();
    std::mutex lock;
    std::condition_variable changed;
    bool reached = false, released = false, onTheSavingThread = false;
    // Called with a path during tidying. On the saving thread it only records that fact; on any
    // other thread it signals arrival and blocks until released, holding the tidying at its first
    // removal.
    const TidyingWatch previous = SetTidyingWatch([&](const QString&) {
        std::unique_lock<std::mutex> held(lock);
        if (std::this_thread::get_id() == saving) {
            onTheSavingThread = true;
            return;
        }
        reached = true;
        changed.notify_all();
        changed.wait(held, [&] { return released; });
    });

    // The save must return with its content in place while the tidying is still held.
    EXPECT_TRUE(ApplyTempFile(temp, dest, true));
    EXPECT_EQ(ReadFileContents(dest->NativePath()), newContent);
    {
        std::unique_lock<std::mutex> held(lock);
        EXPECT_FALSE(onTheSavingThread) << "the save tidied the folder before it returned";
        // Waits until the tidying reaches its first removal, or is seen on the saving thread so
        // the wait cannot hang, then releases it.
        changed.wait(held, [&] { return reached || onTheSavingThread; });
        released = true;
        changed.notify_all();
    }
    WaitForTidying();
    SetTidyingWatch(previous);

    // The player's old files go and the fresh one stays; every file of the other owner stays.
    for (const QString& file : playersOld) EXPECT_FALSE(QFile::exists(saves + u'/' + file)) << file.toStdString();
    EXPECT_TRUE(QFile::exists(saves + u'/' + playersFresh));
    int othersLeft = 0;
    for (const QString& file : others) othersLeft += QFile::exists(saves + u'/' + file) ? 1 : 0;
    EXPECT_EQ(othersLeft, others.size());
}
