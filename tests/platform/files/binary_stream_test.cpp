/*
 * Exercises BinaryStream, the byte stream opened on a FolderItem, together with the IOErrors
 * mapping from errno to framework codes. Each test makes files in a temporary folder and opens
 * them through the factories Create, CreateExclusive, CreateExclusiveIn or Open. It then checks
 * either the bytes and positions that come back, or the ErrorNumber of the IOException that is
 * thrown. InjectedFileFaults makes chosen steps fail only while it is in scope. The linking test
 * runs its body as another user, optionally with /proc hidden, and reads back the number that body
 * returns.
 */
#include "platform/files/BinaryStream.h"
#include "platform/files/IOErrors.h"

#include "support/FileContents.h"
#include "support/FileSystemFakes.h"
#include "support/PassableFolder.h"
#include "support/QtPrinting.h"
#include "support/UserChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns an action's outcome into one number: the ErrorNumber of an IOException it throws, or 0
// when it returns normally. Any other exception passes on to the test.
qint64 CodeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const IOException& e) {
        return e.ErrorNumber;
    }
    return 0;
}

} // namespace

// Positions and lengths count bytes: "abc" plus one byte each from WriteInt8 and WriteUInt8 gives
// 5. Close is called twice to show that a second Close throws nothing.
TEST(BinaryStream, WritesReadsAndKeepsItsPosition)
{
    QTemporaryDir dir;
    const auto file = std::make_shared<FolderItem>(dir.filePath(QStringLiteral("data")));
    BinaryStreamPtr out = BinaryStream::Create(file, true);
    out->Write("abc");
    out->WriteInt8(-1);
    out->WriteUInt8(0x41);
    EXPECT_EQ(out->BytePosition(), 5);
    EXPECT_EQ(out->Length(), 5);
    out->Flush();
    out->Close();
    out->Close();

    BinaryStreamPtr in = BinaryStream::Open(file);
    EXPECT_EQ(in->Read(2), QByteArray("ab"));
    in->SetBytePosition(3);
    // Byte 3 is the one WriteInt8(-1) wrote; read back unsigned, it is 0xFF.
    EXPECT_EQ(in->ReadUInt8(), 0xFF);
    // Read asks for 100 bytes but gets only the one left, 'A' (0x41). Past the end, ReadUInt8
    // gives 0 and Read gives an empty array rather than throwing.
    EXPECT_EQ(in->Read(100), QByteArray("A"));
    EXPECT_TRUE(in->EndOfFile());
    EXPECT_EQ(in->ReadUInt8(), 0);
    EXPECT_EQ(in->Read(1), QByteArray());

    // With false, Create refuses a file that already exists (FileInUse). With true it empties it,
    // so the length drops from 5 to 0.
    EXPECT_EQ(CodeOf([&] { BinaryStream::Create(file, false); }), IOErrors::FileInUse);
    BinaryStream::Create(file, true)->Close();
    EXPECT_EQ(file->Length(), 0);
    // A missing file gives FileNotFound, and a folder opened for writing gives AccessDenied.
    EXPECT_EQ(CodeOf([&] { BinaryStream::Open(std::make_shared<FolderItem>(dir.filePath(QStringLiteral("none")))); }),
              IOErrors::FileNotFound);
    EXPECT_EQ(CodeOf([&] { BinaryStream::Open(std::make_shared<FolderItem>(dir.path()), true); }),
              IOErrors::AccessDenied);
}

TEST(BinaryStream, ExclusiveCreationRefusesAnythingInThePlace)
{
    QTemporaryDir dir;
    const auto fresh = std::make_shared<FolderItem>(dir.filePath(QStringLiteral("fresh")));
    // An exclusively created file gets mode 0600, and a second exclusive creation of the same name
    // gives FileInUse.
    BinaryStream::CreateExclusive(fresh)->Close();
    EXPECT_TRUE(fresh->Exists());
    EXPECT_EQ(fresh->Permissions(), 0600);
    EXPECT_EQ(CodeOf([&] { BinaryStream::CreateExclusive(fresh); }), IOErrors::FileInUse);

    // A planted link, dangling or not, is never followed.
    const QString victim = dir.filePath(QStringLiteral("victim"));
    // Each name is made a symbolic link to the victim path, which does not exist yet. Creation
    // through the link must fail with some code and leave no victim file behind.
    for (const char* name : {"dangling", "to-victim"}) {
        const QString link = dir.filePath(QString::fromLatin1(name));
        ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(link).constData()), 0);
        EXPECT_NE(CodeOf([&] { BinaryStream::CreateExclusive(std::make_shared<FolderItem>(link)); }), 0) << name;
        EXPECT_FALSE(QFile::exists(victim)) << name;
    }
}

TEST(BinaryStream, OnlyRegularFilesOpenAndNothingWaits)
{
    // A FIFO with no writer would hold a plain open() for reading for ever,
    // one with no reader a plain open() for writing.
    QTemporaryDir dir;
    const auto fifo = std::make_shared<FolderItem>(dir.filePath(QStringLiteral("pipe.qre")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo->NativePath()).constData(), 0600), 0);
    const auto folder = std::make_shared<FolderItem>(dir.path());
    const auto device = std::make_shared<FolderItem>(QStringLiteral("/dev/null"));
    // Every case must be turned away at once with AccessDenied, including Create asked to replace
    // the FIFO; a blocking open would hang the test instead of failing it.
    const struct {
        const char* what;
        std::function<void()> open;
        qint64 code;
    } cases[] = {
        {"FIFO for reading", [&] { BinaryStream::Open(fifo); }, IOErrors::AccessDenied},
        {"FIFO for writing", [&] { BinaryStream::Open(fifo, true); }, IOErrors::AccessDenied},
        {"FIFO replaced", [&] { BinaryStream::Create(fifo, true); }, IOErrors::AccessDenied},
        {"device", [&] { BinaryStream::Open(device); }, IOErrors::AccessDenied},
        {"folder", [&] { BinaryStream::Open(folder); }, IOErrors::AccessDenied},
    };
    for (const auto& c : cases) EXPECT_EQ(CodeOf(c.open), c.code) << c.what;

    // A regular file still reads and writes as before, with blocking I/O.
    const auto file = std::make_shared<FolderItem>(dir.filePath(QStringLiteral("data")));
    // The stream from Create lives only to the end of this statement; the read that follows shows
    // the bytes are there by then.
    BinaryStream::Create(file, true)->Write("abc");
    const BinaryStreamPtr in = BinaryStream::Open(file);
    EXPECT_EQ(in->Read(10), QByteArray("abc"));
}

TEST(BinaryStream, InjectedFaultsSurfaceAsIOExceptions)
{
    QTemporaryDir dir;
    const auto file = std::make_shared<FolderItem>(dir.filePath(QStringLiteral("data")));
    BinaryStreamPtr out = BinaryStream::Create(file, true);
    {
        // Write steps fail with ENOSPC and Flush steps with EIO, while every other step passes.
        InjectedFileFaults faults([](IOErrors::Step step, const QString&) {
            return step == IOErrors::Step::Write ? ENOSPC : step == IOErrors::Step::Flush ? EIO : 0;
        });
        EXPECT_EQ(CodeOf([&] { out->Write("x"); }), IOErrors::DiskFull);
        // EIO has no framework code of its own, so it comes out as kUnlistedErrnoBase plus the
        // errno. ENOSPC, by contrast, maps to DiskFull.
        EXPECT_EQ(CodeOf([&] { out->Flush(); }), IOErrors::kUnlistedErrnoBase + EIO);
    }
    // With the injector out of scope, writes work again. The length of 1 shows the failed "x" left
    // nothing in the file.
    out->Write("y");
    EXPECT_EQ(out->Length(), 1);
}

TEST(IOErrors, ErrnoMapsToTheFrameworkCodes)
{
    const struct {
        int err;
        qint64 code;
    } cases[] = {
        {ENOENT, 101},    {ENOTDIR, 101},      {EACCES, 102},     {EPERM, 102},          {EROFS, 102}, {EISDIR, 102},
        {ENOSPC, -34},    {EDQUOT, -34},       {EMLINK, -33},     {ENOMEM, 103},         {EBUSY, 104}, {EEXIST, 104},
        {ENOTEMPTY, 104}, {ENAMETOOLONG, 105}, {EIO, 1000 + EIO}, {EXDEV, 1000 + EXDEV},
    };
    for (const auto& c : cases) EXPECT_EQ(IOErrors::ErrorNumberFromErrno(c.err), c.code) << c.err;
    // FromErrno builds the exception with the same mapped number (-34 for ENOSPC) and a message
    // that is not empty.
    const IOException e = IOErrors::FromErrno(ENOSPC);
    EXPECT_EQ(e.ErrorNumber, -34);
    EXPECT_FALSE(e.Message.isEmpty());
}

// ReadWithin(cap) returns the content only when it is at most cap bytes long, and nullopt
// otherwise. It reads at most one byte past the cap, so the position ends at min(size, cap + 1). A
// 1001-byte file and the 3 GB file both stop at 1001.
TEST(BinaryStream, AReadWithinALimitStopsOneBytePastIt)
{
    QTemporaryDir dir;
    constexpr qint64 cap = 1000;
    const struct {
        const char* what;
        qint64 size;
        bool within;
    } cases[] = {
        {"empty", 0, true},
        {"one short of the limit", cap - 1, true},
        {"at the limit", cap, true},
        {"one past the limit", cap + 1, false},
        // A sparse file of 3 GB: reading it whole would hold the program up.
        {"3 GB", qint64(3) << 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("data"));
        QFile::remove(path);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // resize gives the file its size without writing the bytes, so the 3 GB case costs no
            // disk writes.
            ASSERT_TRUE(file.resize(c.size));
        }
        const BinaryStreamPtr in = BinaryStream::Open(std::make_shared<FolderItem>(path));
        const std::optional<QByteArray> bytes = in->ReadWithin(cap);
        EXPECT_EQ(bytes.has_value(), c.within);
        if (bytes) {
            EXPECT_EQ(bytes->size(), c.size);
        }
        EXPECT_EQ(in->BytePosition(), qMin(c.size, cap + 1));
    }
}

// The cap is checked against bytes actually read, not the length seen at opening. At opening the
// length is 3, but the file then holds 6 bytes, so a 5-byte cap fails; a read that stopped at 3
// would have returned "abc".
TEST(BinaryStream, AReadWithinALimitGoesOnPastTheSizeTheFileHadWhenOpened)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data"));
    BinaryStream::Create(std::make_shared<FolderItem>(path), true)->Write("abc");
    const BinaryStreamPtr in = BinaryStream::Open(std::make_shared<FolderItem>(path));
    const qint64 opened = in->Length();
    // Another writer appends after the look at the size.
    BinaryStream::Open(std::make_shared<FolderItem>(path), true)->Write("abcdef");
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(in->ReadWithin(5), std::nullopt);
}

// RemoveOwnName removes the name and returns true only while the name still leads to the file the
// stream made. A link or a new file in its place stays untouched, and a name already gone gives
// false.
TEST(BinaryStream, ItsOwnNameIsRemovedOnlyWhileItStillNamesTheFile)
{
    // What another process may have done to the name since the file was made.
    const struct {
        const char* what;
        std::function<void(const QString& path, const QString& elsewhere)> meanwhile;
        bool removed;
        // Defaults to false, so the cases that end with the name gone need not set it.
        bool nameStays = false;
    } cases[] = {
        {"nothing", {}, true},
        {"moved it away and put a link in its place",
         [](const QString& path, const QString& elsewhere) {
             ::rename(QFile::encodeName(path).constData(), QFile::encodeName(elsewhere).constData());
             ::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(path).constData());
         },
         false, true},
        {"put a file of its own in its place",
         [](const QString& path, const QString&) {
             ::unlink(QFile::encodeName(path).constData());
             QFile own(path);
             ASSERT_TRUE(own.open(QIODevice::WriteOnly));
         },
         false, true},
        {"removed it", [](const QString& path, const QString&) { ::unlink(QFile::encodeName(path).constData()); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("made")), elsewhere = dir.filePath(QStringLiteral("moved"));
        const BinaryStreamPtr made = BinaryStream::CreateExclusive(std::make_shared<FolderItem>(path));
        made->Write("ours");
        if (c.meanwhile) c.meanwhile(path, elsewhere);
        EXPECT_EQ(made->RemoveOwnName(), c.removed);
        // A dangling link counts as the name staying, which is why isSymLink is checked beside
        // exists.
        EXPECT_EQ(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), c.nameStays);
        if (QFileInfo::exists(elsewhere)) {
            // The moved file must still hold the four bytes "ours".
            EXPECT_EQ(QFileInfo(elsewhere).size(), 4) << "the moved file was touched";
        }
    }
}

// The attribute setters act on the open descriptor, not on the name. After the name is replaced by
// a link to "other" (mode 0600), SetPermissions(0644) must leave "other" at 0600.
TEST(BinaryStream, AttributesAreSetOnTheOpenFileWhateverItsNameLeadsTo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("made")), other = dir.filePath(QStringLiteral("other"));
    QFile otherFile(other);
    ASSERT_TRUE(otherFile.open(QIODevice::WriteOnly));
    otherFile.close();
    ASSERT_EQ(::chmod(QFile::encodeName(other).constData(), 0600), 0);
    const BinaryStreamPtr made = BinaryStream::CreateExclusive(std::make_shared<FolderItem>(path));
    // The name now leads to another file.
    ASSERT_EQ(::unlink(QFile::encodeName(path).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);

    made->SetPermissions(0644);
    made->SetGroup(made->Group());
    made->SetOwner(made->Owner());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(other).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // The made file belongs to whoever owns the temporary folder, here the user running the test.
    EXPECT_EQ(made->Owner(), std::make_shared<FolderItem>(dir.path())->Owner());
    made->Close();
    // After Close, the descriptor is gone and setting permissions fails with the code mapped from
    // EBADF.
    EXPECT_EQ(CodeOf([&] { made->SetPermissions(0600); }), IOErrors::ErrorNumberFromErrno(EBADF));
}

// The open file gets a further name in a held folder whatever its own name
// holds by then: as root by its descriptor, as an ordinary user through
// /proc. Where neither way is open (no /proc), ENOENT sends the caller to a
// copy, unless the kernel lets the user link by descriptor. A taken name is
// never replaced.
TEST(BinaryStream, TheOpenFileIsLinkedIntoAFolderWhateverItsOwnNameHolds)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root runs children as other users and hides /proc";
    const struct {
        const char* name;
        uid_t user;
        gid_t group;
        bool hideProc;
    } cases[] = {
        {"root", 0, 0, false},
        {"an ordinary user", OrdinaryUser(), OrdinaryGroup(), false},
        {"an ordinary user without /proc", OrdinaryUser(), OrdinaryGroup(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PassableFolder scratch;
        const QString made = scratch.filePath(QStringLiteral("made")), into = scratch.filePath(QStringLiteral("into"));
        for (const QString& folder : {made, into}) {
            ASSERT_TRUE(QDir().mkpath(folder));
            // Both folders belong to the case's user, so the child may create, rename and link in
            // them.
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), c.user, c.group), 0);
        }
        // The body returns 1 on success. Other returns mean: 2 the setup failed; 3 the taken name
        // was not refused with EEXIST or was changed; 4 an ENOENT left a file behind; 10 plus
        // errno for any other error; 5 the linked name holds other bytes or the name count is not
        // 2.
        const int code = RunAsUserWithMounts(c.user, c.group, {.HideProc = c.hideProc, .Bound = {}}, [&] {
            const BinaryStreamPtr stream = BinaryStream::CreateExclusiveIn(HeldFolder::Open(made), "file");
            stream->Write("mine");
            // Its name now holds another file, and the name it is linked to is taken.
            if (!QFile::rename(made + "/file", made + "/aside") || !WriteFileContents(made + "/file", "theirs")
                || !WriteFileContents(into + "/taken", "taken"))
                return 2;
            const HeldFolderPtr folder = HeldFolder::Open(into);
            if (stream->LinkInto(*folder, "taken") != EEXIST || ReadFileContents(into + "/taken") != "taken") return 3;
            const int err = stream->LinkInto(*folder, "placed");
            // With /proc hidden, ENOENT is an accepted answer that tells the caller to copy,
            // provided nothing was placed.
            if (err == ENOENT && c.hideProc) return QFile::exists(into + "/placed") ? 4 : 1;
            if (err != 0) return 10 + err;
            // The file then has two names, "aside" (its old name, moved away) and "placed", so
            // NameCount must be 2.
            return ReadFileContents(into + "/placed") == "mine" && stream->NameCount() == 2 ? 1 : 5;
        });
        EXPECT_EQ(code, 1);
    }
}
