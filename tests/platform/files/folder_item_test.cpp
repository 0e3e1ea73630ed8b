/*
 * Exercises FolderItem, the path-based handle on a file or folder, and SpecialFolder's lookup of
 * well-known folders. FolderItemTest gives each test a fresh temporary folder, from whose root()
 * item the tests build children. Checks cover name rules, path normalisation, the three path
 * forms, kinds of items and links, ownership, and copy, remove and move with their framework
 * codes. Further tests cover save info, the executable override and Open through a recording host.
 * The TMPDIR tests set the environment and, as root, run SpecialFolder::Temporary as the ordinary
 * user, comparing its answer with the planted folder or /tmp.
 */
#include "platform/files/FolderItem.h"
#include "platform/files/IOErrors.h"
#include "platform/files/SpecialFolder.h"
#include "support/RecordingHost.h"

#include "support/AccessListFiles.h"
#include "support/FileContents.h"
#include "support/FileSystemFakes.h"
#include "support/QtPrinting.h"
#include "support/PassableFolder.h"
#include "support/TemporaryFolderScope.h"
#include "support/UserChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The fixture's folder is removed when each test ends, and root() makes a new item for that folder
// on each call.
class FolderItemTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FolderItemPtr root() const { return std::make_shared<FolderItem>(dir.path()); }
};

} // namespace

// Child gives nullptr for an empty name, ".", "..", a name with a slash and one with a NUL. A
// valid name gives an item even where nothing exists yet.
TEST_F(FolderItemTest, ChildNamesThatCannotBeFormedGiveNil)
{
    const FolderItemPtr folder = root();
    for (const QString& bad : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"),
                               QStringLiteral("a") + QChar(0) + QStringLiteral("b")})
        EXPECT_EQ(folder->Child(bad), nullptr) << bad.toStdString();

    const FolderItemPtr child = folder->Child(QStringLiteral("not here yet.txt"));
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->Exists());
    EXPECT_EQ(child->Name(), QStringLiteral("not here yet.txt"));
    EXPECT_EQ(child->NativePath(), dir.path() + QStringLiteral("/not here yet.txt"));
    EXPECT_EQ(child->Parent()->NativePath(), dir.path());
}

TEST_F(FolderItemTest, RootAndEmptyItemsHaveNoParent)
{
    // "/" has no parent, but its children still get plain paths such as "/tmp".
    EXPECT_EQ(std::make_shared<FolderItem>(QStringLiteral("/"))->Parent(), nullptr);
    EXPECT_EQ(std::make_shared<FolderItem>(QStringLiteral("/"))->Child(QStringLiteral("tmp"))->NativePath(),
              QStringLiteral("/tmp"));
    const FolderItem empty{QString()};
    EXPECT_EQ(empty.Parent(), nullptr);
    EXPECT_FALSE(empty.Exists());
    EXPECT_EQ(empty.NativePath(), QString());
    // Paths are normalised: "." is dropped, "//" folded and "c/.." cancelled, so "/a/./b//c/../d"
    // becomes "/a/b/d".
    EXPECT_EQ(std::make_shared<FolderItem>(QStringLiteral("/a/./b//c/../d"))->NativePath(), QStringLiteral("/a/b/d"));
}

TEST_F(FolderItemTest, ExistenceKindsAndLinks)
{
    ASSERT_TRUE(WriteFileContents(dir.filePath(QStringLiteral("file")), "x"));
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    ASSERT_EQ(::symlink("folder", QFile::encodeName(dir.filePath(QStringLiteral("to-folder"))).constData()), 0);
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(dir.filePath(QStringLiteral("dangling"))).constData()), 0);

    // Exists is true for a dangling link, since the link itself is there, but IsReadable is false
    // for it. Directory follows a link to a folder, and IsAlias marks both links.
    const struct {
        const char* name;
        bool exists, directory, alias, readable;
    } cases[] = {
        {"file", true, false, false, true},      {"folder", true, true, false, true},
        {"to-folder", true, true, true, true},   {"dangling", true, false, true, false},
        {"missing", false, false, false, false},
    };
    for (const auto& c : cases) {
        const FolderItemPtr item = root()->Child(QString::fromLatin1(c.name));
        EXPECT_EQ(item->Exists(), c.exists) << c.name;
        EXPECT_EQ(item->Directory(), c.directory) << c.name;
        EXPECT_EQ(item->IsAlias(), c.alias) << c.name;
        EXPECT_EQ(item->IsReadable(), c.readable) << c.name;
    }
}

TEST_F(FolderItemTest, PathFormsRoundTrip)
{
    // The names carry spaces, percent signs, quotes, shell characters, non-ASCII letters and a
    // backslash. Each of them must survive being turned into every path form and parsed back.
    for (const QString& name :
         {QStringLiteral("plain"), QStringLiteral("with space"), QStringLiteral("100% #1?"),
          QStringLiteral("it's \"quoted\" & $HOME"), QStringLiteral("Grüße – 日本"), QStringLiteral("back\\slash")}) {
        const FolderItemPtr item = root()->Child(name);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->URLPath().startsWith(QStringLiteral("file:///")));
        EXPECT_FALSE(item->URLPath().contains(u' '));
        // Each of the URL, shell and native forms, read back by FromPath in its own mode, gives
        // the same native path.
        for (const auto& [mode, text] : {std::pair{FolderItem::PathMode::URL, item->URLPath()},
                                         std::pair{FolderItem::PathMode::Shell, item->ShellPath()},
                                         std::pair{FolderItem::PathMode::Native, item->NativePath()}})
            EXPECT_EQ(FolderItem::FromPath(text, mode)->NativePath(), item->NativePath()) << text.toStdString();
    }
    // The shell form escapes a space with a backslash.
    EXPECT_EQ(root()->Child(QStringLiteral("a b"))->ShellPath(), dir.path() + QStringLiteral("/a\\ b"));
}

TEST_F(FolderItemTest, PathTextsOfTheWrongFormAreRejected)
{
    const struct {
        FolderItem::PathMode mode;
        QString text;
    } cases[] = {
        {FolderItem::PathMode::Native, QString()},
        {FolderItem::PathMode::Native, QStringLiteral("relative/path")},
        {FolderItem::PathMode::Native, QStringLiteral("/a") + QChar(0)},
        {FolderItem::PathMode::URL, QStringLiteral("/plain/path")},
        {FolderItem::PathMode::URL, QStringLiteral("https://example.com/x")},
        {FolderItem::PathMode::URL, QStringLiteral("file://otherhost/x")},
        {FolderItem::PathMode::Shell, QStringLiteral("~/x")},
    };
    for (const auto& c : cases)
        EXPECT_THROW(FolderItem::FromPath(c.text, c.mode), UnsupportedFormatException) << c.text.toStdString();
}

TEST_F(FolderItemTest, OwnerGroupAndPermissions)
{
    const FolderItemPtr file = root()->Child(QStringLiteral("f"));
    // Before the file exists, Owner is empty and Permissions is 0, rather than throwing.
    EXPECT_EQ(file->Owner(), QString());
    EXPECT_EQ(file->Permissions(), 0);
    ASSERT_TRUE(WriteFileContents(file->NativePath(), "x"));
    EXPECT_FALSE(file->Owner().isEmpty());
    EXPECT_FALSE(file->Group().isEmpty());
    file->SetPermissions(0640);
    EXPECT_EQ(file->Permissions(), 0640);
    // Setting owner and group to their current values must succeed. An unknown user name and a
    // missing file both throw IOException.
    file->SetGroup(file->Group());
    file->SetOwner(file->Owner());
    EXPECT_THROW(file->SetOwner(QStringLiteral("no-such-user-here")), IOException);
    EXPECT_THROW(root()->Child(QStringLiteral("missing"))->SetPermissions(0600), IOException);
}

TEST_F(FolderItemTest, CopyToFileAndIntoFolder)
{
    const FolderItemPtr source = root()->Child(QStringLiteral("source.bin"));
    // The content holds a NUL and a 0xFF byte, so the copy must be byte-exact, not text; the copy
    // also carries the 0640 permissions.
    ASSERT_TRUE(WriteFileContents(source->NativePath(), QByteArray("\x00\x01\xff payload", 11)));
    source->SetPermissions(0640);

    const FolderItemPtr named = root()->Child(QStringLiteral("copy.bin"));
    source->CopyTo(named);
    EXPECT_EQ(ReadFileContents(named->NativePath()), ReadFileContents(source->NativePath()));
    EXPECT_EQ(named->Permissions(), 0640);

    const FolderItemPtr folder = root()->Child(QStringLiteral("into"));
    folder->CreateAsFolder();
    // Copying onto an existing folder puts the copy inside it under the source's own name.
    source->CopyTo(folder);
    EXPECT_EQ(ReadFileContents(folder->Child(QStringLiteral("source.bin"))->NativePath()),
              ReadFileContents(source->NativePath()));
}

TEST_F(FolderItemTest, CopyToFailuresCarryTheFrameworkCodes)
{
    const FolderItemPtr source = root()->Child(QStringLiteral("source"));
    ASSERT_TRUE(WriteFileContents(source->NativePath(), "content"));
    const FolderItemPtr existing = root()->Child(QStringLiteral("existing"));
    ASSERT_TRUE(WriteFileContents(existing->NativePath(), "old"));

    // Same as CodeOf: the ErrorNumber of an IOException, or 0 when the action returns normally.
    auto codeOf = [](auto&& action) -> qint64 {
        try {
            action();
        } catch (const IOException& e) {
            return e.ErrorNumber;
        }
        return 0;
    };
    // An existing target gives FileInUse and keeps its old content. A missing parent folder gives
    // DestDoesNotExist, a missing source FileNotFound, and a folder as source AccessDenied.
    EXPECT_EQ(codeOf([&] { source->CopyTo(existing); }), IOErrors::FileInUse);
    EXPECT_EQ(ReadFileContents(existing->NativePath()), QByteArray("old"));
    EXPECT_EQ(codeOf([&] { source->CopyTo(root()->Child(QStringLiteral("no"))->Child(QStringLiteral("x"))); }),
              IOErrors::DestDoesNotExist);
    EXPECT_EQ(codeOf([&] { root()->Child(QStringLiteral("missing"))->CopyTo(root()->Child(QStringLiteral("y"))); }),
              IOErrors::FileNotFound);
    EXPECT_EQ(codeOf([&] { root()->CopyTo(root()->Child(QStringLiteral("z"))); }), IOErrors::AccessDenied);

    // A disk that fills up during the copy leaves no partial file behind.
    const FolderItemPtr target = root()->Child(QStringLiteral("partial"));
    {
        // While in scope, copy steps fail with ENOSPC, which CopyTo reports as DiskFull.
        InjectedFileFaults diskFull(
            [](IOErrors::Step step, const QString&) { return step == IOErrors::Step::Copy ? ENOSPC : 0; });
        EXPECT_EQ(codeOf([&] { source->CopyTo(target); }), IOErrors::DiskFull);
    }
    EXPECT_FALSE(target->Exists());
}

TEST_F(FolderItemTest, RemoveFilesLinksAndEmptyFolders)
{
    const FolderItemPtr file = root()->Child(QStringLiteral("f"));
    ASSERT_TRUE(WriteFileContents(file->NativePath(), "x"));
    const FolderItemPtr folder = root()->Child(QStringLiteral("d"));
    folder->CreateAsFolder();
    ASSERT_TRUE(WriteFileContents(folder->Child(QStringLiteral("inside"))->NativePath(), "x"));

    // A folder with content is not removed and gives FileInUse. Once its content is removed, the
    // folder goes too.
    try {
        folder->Remove();
        FAIL() << "a folder with content was removed";
    } catch (const IOException& e) {
        EXPECT_EQ(e.ErrorNumber, IOErrors::FileInUse);
    }
    folder->Child(QStringLiteral("inside"))->Remove();
    folder->Remove();
    file->Remove();
    EXPECT_FALSE(folder->Exists());
    EXPECT_FALSE(file->Exists());
    try {
        // Removing what is already gone gives FileNotFound.
        file->Remove();
        FAIL() << "removing a missing file succeeded";
    } catch (const IOException& e) {
        EXPECT_EQ(e.ErrorNumber, IOErrors::FileNotFound);
    }
}

TEST_F(FolderItemTest, MoveOverReplacesTheTarget)
{
    const FolderItemPtr fresh = root()->Child(QStringLiteral("fresh"));
    const FolderItemPtr target = root()->Child(QStringLiteral("target"));
    ASSERT_TRUE(WriteFileContents(fresh->NativePath(), "new"));
    ASSERT_TRUE(WriteFileContents(target->NativePath(), "old"));
    // MoveOver takes the source's name away and leaves the target name holding the source's
    // content.
    fresh->MoveOver(target);
    EXPECT_FALSE(fresh->Exists());
    EXPECT_EQ(ReadFileContents(target->NativePath()), QByteArray("new"));
}

TEST_F(FolderItemTest, SaveInfoFindsTheFileRelativeToTheProgramFirst)
{
    // program/bin/game with the saved file in program/saves/slot.qre
    const FolderItemPtr program = root()->Child(QStringLiteral("program"));
    program->CreateAsFolder();
    program->Child(QStringLiteral("bin"))->CreateAsFolder();
    program->Child(QStringLiteral("saves"))->CreateAsFolder();
    const FolderItemPtr exe = program->Child(QStringLiteral("bin"))->Child(QStringLiteral("game"));
    const FolderItemPtr saved = program->Child(QStringLiteral("saves"))->Child(QStringLiteral("slot.qre"));
    ASSERT_TRUE(WriteFileContents(exe->NativePath(), ""));
    ASSERT_TRUE(WriteFileContents(saved->NativePath(), "data"));

    // GetSaveInfo records where the saved file lies as seen from the executable; FromSaveInfo
    // resolves that text against an executable.
    const QString data = saved->GetSaveInfo(exe, 1);
    EXPECT_EQ(FolderItem::FromSaveInfo(data, exe)->NativePath(), saved->NativePath());

    // The whole program folder moves: the relative part still finds the file.
    ASSERT_TRUE(QDir(dir.path()).rename(QStringLiteral("program"), QStringLiteral("moved")));
    const FolderItemPtr movedExe =
        root()->Child(QStringLiteral("moved"))->Child(QStringLiteral("bin"))->Child(QStringLiteral("game"));
    // The old absolute path no longer exists after the rename, yet the data still leads to
    // moved/saves/slot.qre by way of the moved executable.
    EXPECT_EQ(FolderItem::FromSaveInfo(data, movedExe)->NativePath(),
              dir.path() + QStringLiteral("/moved/saves/slot.qre"));

    // Only the program moves: the absolute part is the second chance.
    const FolderItemPtr outside = root()->Child(QStringLiteral("outside.qre"));
    ASSERT_TRUE(WriteFileContents(outside->NativePath(), "x"));
    const QString outsideData = outside->GetSaveInfo(movedExe, 1);
    ASSERT_TRUE(QDir(dir.path()).rename(QStringLiteral("moved"), QStringLiteral("again")));
    const FolderItemPtr againExe =
        root()->Child(QStringLiteral("again"))->Child(QStringLiteral("bin"))->Child(QStringLiteral("game"));
    EXPECT_EQ(FolderItem::FromSaveInfo(outsideData, againExe)->NativePath(), outside->NativePath());

    // A plain path and an empty string are not save info, so FromSaveInfo gives nullptr.
    EXPECT_EQ(FolderItem::FromSaveInfo(outside->NativePath(), againExe), nullptr);
    EXPECT_EQ(FolderItem::FromSaveInfo(QString(), againExe), nullptr);
}

TEST_F(FolderItemTest, ExecutableFileHonoursTheTestOverride)
{
    const QString fake = dir.filePath(QStringLiteral("prog/QuillmereII"));
    {
        // FixedExecutableFile makes ExecutableFile answer with the given path for its scope.
        // Nested overrides stack, and each one restores the one before it when it ends.
        FixedExecutableFile program(fake);
        EXPECT_EQ(ExecutableFile()->NativePath(), fake);
        {
            FixedExecutableFile over(fake + QStringLiteral("2"));
            EXPECT_EQ(ExecutableFile()->NativePath(), fake + QStringLiteral("2"));
        }
        EXPECT_EQ(ExecutableFile()->NativePath(), fake) << "an inner installer hands back to the outer one";
    }
    // With every override gone, the real executable comes back, and it exists.
    ASSERT_NE(ExecutableFile(), nullptr);
    EXPECT_TRUE(ExecutableFile()->Exists());
    EXPECT_NE(ExecutableFile()->NativePath(), fake);
}

TEST_F(FolderItemTest, OpenHandsTheItemToTheSystem)
{
    // RecordingHost collects the URLs handed to the system. Open on an item that need not exist
    // returns true and hands over its URLPath exactly once.
    RecordingHost host;
    EXPECT_TRUE(root()->Child(QStringLiteral("a b"))->Open());
    ASSERT_EQ(host.OpenedURLs.size(), 1);
    EXPECT_EQ(host.OpenedURLs.first(), root()->Child(QStringLiteral("a b"))->URLPath());
}

// TMPDIR only where nobody but the player and root may change the program's
// entries in it, judged as the player (the ordinary user); else /tmp.
TEST(SpecialFolder, TheTemporaryFolderIsTMPDIROnlyWhereOthersMayNotChangeItsEntries)
{
    // Planting folders owned by other users and running as the player both need root.
    if (::geteuid() != 0) GTEST_SKIP() << "other users' folders need root to be planted";
    const uid_t player = OrdinaryUser(), other = AnotherUser();
    const gid_t shared = 1; // the other user's group, which the player is no member of
    const struct {
        const char* name;
        mode_t mode; // 0: no folder at all
        uid_t owner;
        gid_t group;
        bool otherMayWriteByList;
        bool used;
    } cases[] = {
        {"missing", 0, 0, 0, false, false},
        {"the player's 0700", 0700, player, OrdinaryGroup(), false, true},
        {"root's 1777, as /tmp is", 01777, 0, 0, false, true},
        {"the player's own 1777", 01777, player, OrdinaryGroup(), false, true},
        {"another user's 1777", 01777, other, shared, false, false},
        {"the player's 2770 folder, its group another user's", 02770, player, shared, false, false},
        {"the player's 0777", 0777, player, OrdinaryGroup(), false, false},
        {"the player's 0700 whose access list lets another user write", 0700, player, OrdinaryGroup(), true, false},
    };
    const PassableFolder scratch;
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = scratch.filePath(QString::number(++made));
        const QByteArray native = QFile::encodeName(path);
        // A mode of 0 leaves the path absent, for the missing case.
        if (c.mode != 0) {
            ASSERT_EQ(::mkdir(native.constData(), 0700), 0);
            ASSERT_EQ(::chown(native.constData(), c.owner, c.group), 0);
            ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
        }
        if (c.otherMayWriteByList) {
            // Where the file system keeps no access lists, the case cannot be planted and is
            // passed over.
            if (!AccessListFiles::Supported(path)) continue;
            using namespace AccessLists;
            ASSERT_TRUE(AccessListFiles::SetAccess(
                path, {{UserObj, 7, 0}, {User, 7, other}, {GroupObj, 0, 0}, {Mask, 7, 0}, {Other, 0, 0}}));
        }
        // Run as the player: 1 means TMPDIR was used, 0 means /tmp, 2 some other folder, and 3 no
        // folder at all.
        const int used = RunAsOrdinaryUser([&] {
            qputenv("TMPDIR", native);
            const FolderItemPtr temporary = SpecialFolder::Temporary();
            if (!temporary) return 3;
            return temporary->NativePath() == path ? 1 : temporary->NativePath() == u"/tmp" ? 0 : 2;
        });
        EXPECT_EQ(used, c.used ? 1 : 0);
    }
}

TEST(SpecialFolder, FollowsTheEnvironment)
{
    QTemporaryDir dir;
    // TMPDIR is saved and put back so the later lookups and tests see the environment as it was.
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    EXPECT_EQ(SpecialFolder::Temporary()->NativePath(), dir.path());
    qputenv("TMPDIR", saved);
    for (const FolderItemPtr& folder :
         {SpecialFolder::UserHome(), SpecialFolder::ApplicationData(), SpecialFolder::Documents(),
          SpecialFolder::Desktop(), SpecialFolder::Downloads()})
        ASSERT_NE(folder, nullptr);
    // UserHome is the same folder Qt reports as home.
    EXPECT_EQ(SpecialFolder::UserHome()->NativePath(), QDir::homePath());
}

// TMPDIR where it names a folder the user may write into; else /tmp, where
// the system's own tools turn as well.
TEST(SpecialFolder, TheTemporaryFolderIsTMPDIROnlyWhereThatIsUsable)
{
    using Kind = TemporaryFolderScope::Kind;
    // A fresh usable folder is taken, while a missing path or one that is not a folder falls back
    // to /tmp.
    for (const Kind kind : {Kind::Fresh, Kind::Missing, Kind::NotAFolder}) {
        const TemporaryFolderScope scope(kind);
        const FolderItemPtr temporary = SpecialFolder::Temporary();
        ASSERT_NE(temporary, nullptr) << int(kind);
        EXPECT_EQ(temporary->NativePath(), kind == Kind::Fresh ? scope.Path() : QStringLiteral("/tmp")) << int(kind);
    }
    // Only as root can a folder be made that the ordinary user may not write into. Run as that
    // user, Temporary must then fall back to /tmp.
    if (::geteuid() == 0) {
        // A fresh folder of root's, which the ordinary user may not write into.
        const TemporaryFolderScope roots;
        EXPECT_EQ(RunAsOrdinaryUser([] {
                      const FolderItemPtr temporary = SpecialFolder::Temporary();
                      return temporary && temporary->NativePath() == u"/tmp" ? 1 : 0;
                  }),
                  1);
    }
}
