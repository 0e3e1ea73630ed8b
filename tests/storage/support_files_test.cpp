/*
 * Checks the FolderItemExtension helpers that find files relative to a program folder and turn
 * folder items into path text, icons and reveal requests. Each test gets a fresh temporary program
 * folder holding the program file. HomeOverride swaps the cached home folder so home-relative
 * paths can be checked against a folder the test owns. Results are compared by native path, host
 * effects are read back from a RecordingHost, and debug output is read back from a
 * DebugLogCapture.
 */
#include "storage/SupportFiles.h"

#include "core/GlobalMethods.h"
#include "platform/runtime/Exceptions.h"
#include "support/DebugLogCapture.h"
#include "support/FileContents.h"
#include "support/FileSystemFakes.h"
#include "support/QtPrinting.h"
#include "support/RecordingHost.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace FolderItemExtension;

namespace {

// A program folder of our own: <tmp>/program/QuillmereII, with or without Resources.
class SupportFilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Members are initialised in declaration order: program needs dir's path, and programFile
    // needs program, so these three lines must keep this order.
    QString program = dir.filePath(QStringLiteral("program"));
    FixedExecutableFile programFile{program + QStringLiteral("/QuillmereII")};

    void SetUp() override
    {
        QDir().mkpath(program);
        ASSERT_TRUE(WriteFileContents(program + QStringLiteral("/QuillmereII")));
    }

    // Null becomes the text <nil>, so a missing item compares as a string and reads plainly in a
    // failure message.
    static QString PathOf(const FolderItemPtr& item) { return item ? item->NativePath() : QStringLiteral("<nil>"); }
};

// Makes the program's cached home folder another one for the life of the object.
class HomeOverride {
public:
    // Keeps the current home item so the destructor can put it back; nested overrides undo in
    // reverse order.
    explicit HomeOverride(const QString& home) : mSaved(GlobalMethods::xHomeStatic)
    {
        GlobalMethods::xHomeStatic = std::make_shared<FolderItem>(home);
    }
    ~HomeOverride() { GlobalMethods::xHomeStatic = mSaved; }

private:
    FolderItemPtr mSaved;
};

} // namespace

// A missing last component still gives an item that does not exist. A missing middle folder, an
// empty component or a null base gives null. An empty list gives the base itself, except at the
// root folder, where it gives null.
TEST_F(SupportFilesTest, WalkingComponents)
{
    const auto base = std::make_shared<FolderItem>(program);
    // The write also creates the Music folder, which the walk below needs.
    ASSERT_TRUE(WriteFileContents(program + QStringLiteral("/Music/Splash.mp3")));

    EXPECT_EQ(GetSubFolderItemTPX(nullptr, QStringList{QStringLiteral("x")}), nullptr);
    EXPECT_EQ(PathOf(GetSubFolderItemTPX(base, QStringLiteral("Music"), QStringLiteral("Splash.mp3"))),
              program + QStringLiteral("/Music/Splash.mp3"));
    const FolderItemPtr missingFile = GetSubFolderItemTPX(base, QStringLiteral("Music"), QStringLiteral("Dunes.mp3"));
    ASSERT_NE(missingFile, nullptr);
    EXPECT_FALSE(missingFile->Exists());
    EXPECT_EQ(GetSubFolderItemTPX(base, QStringLiteral("Sounds"), QStringLiteral("1.wav")), nullptr);
    EXPECT_EQ(GetSubFolderItemTPX(base, QStringLiteral("Music"), QString()), nullptr);
    EXPECT_EQ(PathOf(GetSubFolderItemTPX(base, QStringList{})), program);
    EXPECT_EQ(GetSubFolderItemTPX(std::make_shared<FolderItem>(QStringLiteral("/")), QStringList{}), nullptr);
}

TEST_F(SupportFilesTest, SupportLookupPrefersResourcesThenBesideTheProgram)
{
    // Without a Resources folder everything is looked up beside the program.
    ASSERT_TRUE(WriteFileContents(program + QStringLiteral("/ResourceInventory.txt")));
    EXPECT_EQ(PathOf(GetLocalSupportFileTPX(false, QStringLiteral("ResourceInventory.txt"))),
              program + QStringLiteral("/ResourceInventory.txt"));
    EXPECT_EQ(PathOf(GetLocalSupportFileTPX(false, QStringList{})), program);

    // Scene 2 exists in both places and scene 3 only beside the program, so the table shows
    // Resources winning where it holds the file and the program folder serving otherwise.
    ASSERT_TRUE(WriteFileContents(program + QStringLiteral("/Resources/Scenes/imgSceneID2.png")));
    ASSERT_TRUE(WriteFileContents(program + QStringLiteral("/Scenes/imgSceneID2.png")));
    ASSERT_TRUE(WriteFileContents(program + QStringLiteral("/Scenes/imgSceneID3.png")));
    // Once Resources exists, an empty list names it instead of the program folder. Music is absent
    // because each test starts from a fresh folder.
    const struct {
        QStringList components;
        QString expected;
        bool exists;
    } cases[] = {
        {{QStringLiteral("Scenes"), QStringLiteral("imgSceneID2.png")},
         QStringLiteral("/Resources/Scenes/imgSceneID2.png"),
         true},
        {{QStringLiteral("Scenes"), QStringLiteral("imgSceneID3.png")},
         QStringLiteral("/Scenes/imgSceneID3.png"),
         true},
        {{QStringLiteral("Scenes"), QStringLiteral("imgSceneID9.png")},
         QStringLiteral("/Scenes/imgSceneID9.png"),
         false},
        {{QStringLiteral("ResourceInventory.txt")}, QStringLiteral("/ResourceInventory.txt"), true},
        {{}, QStringLiteral("/Resources"), true},
        {{QStringLiteral("Music"), QStringLiteral("Splash.mp3")}, QStringLiteral("<nil>"), false},
    };
    for (const auto& c : cases) {
        const FolderItemPtr found = GetLocalSupportFileTPX(false, c.components);
        // Expected text starting with a slash is relative to the program folder, e.g.
        // /Scenes/imgSceneID3.png becomes program plus that text; <nil> is compared as written.
        const QString expected = c.expected.startsWith(u'/') ? program + c.expected : c.expected;
        EXPECT_EQ(PathOf(found), expected) << c.components.join(u'/').toStdString();
        EXPECT_EQ(found && found->Exists(), c.exists) << c.components.join(u'/').toStdString();
    }
    EXPECT_EQ(PathOf(GetLocalSupportFileTPX(false, QStringLiteral("Scenes"), QStringLiteral("imgSceneID2.png"))),
              program + QStringLiteral("/Resources/Scenes/imgSceneID2.png"));
}

// XDG_DATA_HOME points at a folder the test owns. With true, the lookup uses the program's folder
// under it, gives null while that folder is missing and does not create it.
TEST_F(SupportFilesTest, SupportLookupInApplicationDataCreatesNothing)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const QString data = dir.filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));

    EXPECT_EQ(GetLocalSupportFileTPX(true, QStringLiteral("prefs.xml")), nullptr);
    EXPECT_FALSE(QDir(data + QStringLiteral("/com.halverstone.QuillmereII")).exists());
    QDir().mkpath(data + QStringLiteral("/com.halverstone.QuillmereII"));
    EXPECT_EQ(PathOf(GetLocalSupportFileTPX(true, QStringLiteral("prefs.xml"))),
              data + QStringLiteral("/com.halverstone.QuillmereII/prefs.xml"));
    qputenv("XDG_DATA_HOME", saved);
}

// The copy under Frameworks wins over the one under Internals/Frameworks. A plain file of the same
// name beside the program is passed over.
TEST_F(SupportFilesTest, FrameworkLookupOrder)
{
    ASSERT_TRUE(WriteFileContents(program + QStringLiteral("/Internals/Frameworks/Sparkle/x")));
    ASSERT_TRUE(WriteFileContents(program + QStringLiteral("/Sparkle")));
    EXPECT_EQ(PathOf(GetFramework(QStringLiteral("Sparkle"))),
              program + QStringLiteral("/Internals/Frameworks/Sparkle"));
    ASSERT_TRUE(WriteFileContents(program + QStringLiteral("/Frameworks/Sparkle/x")));
    EXPECT_EQ(PathOf(GetFramework(QStringLiteral("Sparkle"))), program + QStringLiteral("/Frameworks/Sparkle"));
}

TEST_F(SupportFilesTest, PathTextAndTheHomeFolder)
{
    // home/al and home/alice share a text prefix, so the cases check that home is matched only as
    // a whole folder name.
    const QString home = dir.filePath(QStringLiteral("home/al"));
    QDir().mkpath(home);
    QDir().mkpath(dir.filePath(QStringLiteral("home/alice")));
    HomeOverride override(home);

    // In the short form a path inside home starts with ~ and home itself becomes ~/. Siblings such
    // as home/alice or home/al2, paths elsewhere, and every long-form path stay whole.
    const struct {
        QString path;
        bool shortForm;
        QString expected;
    } cases[] = {
        {home + QStringLiteral("/Documents/notes.txt"), false, home + QStringLiteral("/Documents/notes.txt")},
        {home + QStringLiteral("/Documents/notes.txt"), true, QStringLiteral("~/Documents/notes.txt")},
        {home, true, QStringLiteral("~/")},
        {dir.filePath(QStringLiteral("home/alice/x")), true, dir.filePath(QStringLiteral("home/alice/x"))},
        {dir.filePath(QStringLiteral("home/al2")), true, dir.filePath(QStringLiteral("home/al2"))},
        {QStringLiteral("/other/volume/file"), true, QStringLiteral("/other/volume/file")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathTPX(std::make_shared<FolderItem>(c.path), c.shortForm), c.expected) << c.path.toStdString();

    // Without a home folder the path stays whole.
    HomeOverride gone(dir.filePath(QStringLiteral("no-such-home")));
    // The second override names a folder that does not exist, so nothing is shortened.
    EXPECT_EQ(PathTPX(std::make_shared<FolderItem>(home + QStringLiteral("/x")), true), home + QStringLiteral("/x"));
}

TEST_F(SupportFilesTest, PathTextFailures)
{
    // An empty path gives empty text and one debug line. A null item throws in PathTPX and
    // IconTPX, and a missing file gives a null image.
    DebugLogCapture log;
    EXPECT_EQ(PathTPX(std::make_shared<FolderItem>(QString()), true), QString());
    EXPECT_EQ(log.Lines, QStringList{QStringLiteral("Failed to get native path for file: ")});
    EXPECT_THROW(PathTPX(nullptr, false), NilObjectException);
    EXPECT_THROW(IconTPX(nullptr, 32), NilObjectException);
    EXPECT_TRUE(IconTPX(std::make_shared<FolderItem>(program + QStringLiteral("/missing")), 32).isNull());
}

TEST_F(SupportFilesTest, IconOfAnExistingFile)
{
    EnsureTestRuntime();
    const QImage icon = IconTPX(std::make_shared<FolderItem>(program + QStringLiteral("/QuillmereII")), 32);
    // Displays without file icons give a null image, so the test is skipped rather than failed.
    if (icon.isNull()) GTEST_SKIP() << "this display offers no file icons";
    EXPECT_EQ(icon.width(), 32);
}

TEST_F(SupportFilesTest, RevealShowsTheFolder)
{
    // Null and missing items each beep and open nothing. Revealing a file opens its parent folder,
    // so both reveals below record the same URL.
    RecordingHost host;
    RevealTPX(nullptr);
    RevealTPX(std::make_shared<FolderItem>(program + QStringLiteral("/missing")));
    EXPECT_EQ(host.Beeps, 2);
    EXPECT_TRUE(host.OpenedURLs.isEmpty());

    const auto folder = std::make_shared<FolderItem>(program);
    RevealTPX(folder);
    RevealTPX(folder->Child(QStringLiteral("QuillmereII")));
    EXPECT_EQ(host.OpenedURLs, QStringList({folder->URLPath(), folder->URLPath()}));
    EXPECT_EQ(host.Beeps, 2);
}

TEST_F(SupportFilesTest, UnixPaths)
{
    const QString home = dir.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    HomeOverride override(home);
    EXPECT_EQ(UNIXPathToAbsoluteTPX(QStringLiteral("/etc/x")), QStringLiteral("/etc/x"));
    EXPECT_EQ(UNIXPathToAbsoluteTPX(QStringLiteral("~")), home);
    EXPECT_EQ(UNIXPathToAbsoluteTPX(QStringLiteral("~/Library")), home + QStringLiteral("/Library"));
    EXPECT_EQ(PathOf(UNIXPathToFolderItemTPX(QStringLiteral("~/a"))), home + QStringLiteral("/a"));
    EXPECT_EQ(UNIXPathToFolderItemTPX(QStringLiteral("relative")), nullptr);
}
