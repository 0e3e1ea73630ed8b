/*
 * Tests for SmartFolderItemTPX, the reference that finds a file again from stored descriptions: a
 * relative-data blob, a URL path, a shell path, a native path, a backup file name and bookmark
 * data. A reference is built from a FolderItem, from its XML, or from a plain path text. Each test
 * gets a fresh temporary program folder holding the executable and a saved game beside it. Tests
 * that check which description found the file turn on Startup::CachedDebugMode, so each try writes
 * a log line that DebugLogCapture can compare. TearDown turns debug mode off again.
 */
#include "storage/SmartFolderItem.h"

#include "app/StartupState.h"
#include "core/XMLData.h"
#include "platform/values/URLCoding.h"
#include "support/DebugLogCapture.h"
#include "support/FileContents.h"
#include "support/FileSystemFakes.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The element names in the order GetXML writes them under root; XmlRoundTripFindsTheFile compares
// child i against entry i.
const char* const kElements[] = {"rel_data", "url_path", "shell_path", "path", "backup_file_name", "mac_bookmark_data"};

// A program folder with the executable, and a saved game beside it.
class SmartFolderItemTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString program = dir.filePath(QStringLiteral("program"));
    // The space and '#' in the name check that the descriptions are URL-encoded and decode back
    // exactly.
    QString saved = program + QStringLiteral("/saves/My Game #1.qre");
    // The executable path the code under test sees;
    // AFileThatMovedWithTheProgramIsFoundByItsRelativeData reassigns Path after moving the folder,
    // so the relative data resolves against the new place.
    FixedExecutableFile programFile{program + QStringLiteral("/QuillmereII")};

    void SetUp() override
    {
        ASSERT_TRUE(WriteFileContents(program + QStringLiteral("/QuillmereII")));
        // The saved game must exist on disk, because PlainPathTexts shows that a reference to a
        // missing file records no descriptions, only its name.
        ASSERT_TRUE(WriteFileContents(saved));
    }
    // Some tests set debug mode to get log lines, so it is reset here to keep it from reaching the
    // next test.
    void TearDown() override { Startup::CachedDebugMode = false; }
    FolderItemPtr Saved() const { return std::make_shared<FolderItem>(saved); }
};

} // namespace

TEST_F(SmartFolderItemTest, NothingToReferToGivesNil)
{
    // Both an empty text and a null FolderItem give no reference rather than an empty one.
    EXPECT_EQ(SmartFolderItemTPX::Create(QString()), nullptr);
    EXPECT_EQ(SmartFolderItemTPX::Create(FolderItemPtr()), nullptr);
}

TEST_F(SmartFolderItemTest, XmlRoundTripFindsTheFile)
{
    const SmartFolderItemTPXPtr reference = SmartFolderItemTPX::Create(Saved());
    const QString xml = reference->GetXML();

    const XMLDataPtr data = XMLData::CreateFromString(xml, false);
    EXPECT_EQ(data->GetElementName(), QStringLiteral("root"));
    // An empty node name selects the root element itself, whose children are the six descriptions.
    const XmlNodePtr root = data->GetNode(QString());
    ASSERT_EQ(root->ChildCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(root->Child(i)->Name(), QString::fromLatin1(kElements[i]));
    EXPECT_EQ(data->GetURLDecodedString(QStringLiteral("path"), QString(), false), saved);
    EXPECT_EQ(data->GetURLDecodedString(QStringLiteral("backup_file_name"), QString(), false),
              QStringLiteral("My Game #1.qre"));
    // A raw space never appears next to the name, because the stored paths hold it URL-encoded.
    EXPECT_FALSE(xml.contains(u' ') && xml.contains(QStringLiteral("My Game")));

    const SmartFolderItemTPXPtr back = SmartFolderItemTPX::Create(xml);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetFile()->NativePath(), saved);
    EXPECT_TRUE(back->GetFileExists());
    EXPECT_EQ(back->GetFileDisplayName(), QStringLiteral("My Game #1.qre"));
    EXPECT_EQ(back->LocateURLPath, Saved()->URLPath());
    EXPECT_EQ(back->LocateShellPath, Saved()->ShellPath());
    EXPECT_FALSE(back->LocateRelativeData.isEmpty());
    // Rewriting a reference read from XML gives the same text back, byte for byte.
    EXPECT_EQ(back->GetXML(), xml);
}

TEST_F(SmartFolderItemTest, AFileThatMovedWithTheProgramIsFoundByItsRelativeData)
{
    const QString xml = SmartFolderItemTPX::Create(Saved())->GetXML();
    // Moving the whole program folder leaves every stored absolute path pointing nowhere; only the
    // relative data still fits.
    ASSERT_TRUE(QDir(dir.path()).rename(QStringLiteral("program"), QStringLiteral("moved")));
    programFile.Path = dir.filePath(QStringLiteral("moved/QuillmereII"));

    Startup::CachedDebugMode = true;
    DebugLogCapture log;
    const SmartFolderItemTPXPtr reference = SmartFolderItemTPX::Create(xml);
    EXPECT_EQ(reference->GetFile()->NativePath(), dir.filePath(QStringLiteral("moved/saves/My Game #1.qre")));
    EXPECT_TRUE(reference->GetFileExists());
    // Exactly one log line: relative data is tried first and succeeds, so no stored path is tried.
    EXPECT_EQ(log.Lines, QStringList{QStringLiteral("Restoring file from relative data")});
    // The descriptions now tell the new place.
    EXPECT_EQ(reference->LocatePath, dir.filePath(QStringLiteral("moved/saves/My Game #1.qre")));
}

TEST_F(SmartFolderItemTest, PathsAreTriedInOrderAndNulTextsSkipped)
{
    // A web URL and a relative shell path both fail, so each logs its try before the native path
    // finds the file, which shows the order URL, shell, native.
    const QString xml = QStringLiteral("<root><url_path>%1</url_path><shell_path>%2</shell_path><path>%3</path></root>")
                            .arg(EncodingToURLMBS(QStringLiteral("https://example.com/x")),
                                 EncodingToURLMBS(QStringLiteral("not/absolute")), EncodingToURLMBS(saved));
    Startup::CachedDebugMode = true;
    DebugLogCapture log;
    const SmartFolderItemTPXPtr found = SmartFolderItemTPX::Create(xml);
    EXPECT_EQ(found->GetFile()->NativePath(), saved);
    EXPECT_EQ(log.Lines, QStringList({QStringLiteral("Restoring file from URL path"),
                                      QStringLiteral("Restoring file from shell path"),
                                      QStringLiteral("Restoring file from native path")}));

    // A path text holding a NUL is not tried at all.
    const SmartFolderItemTPXPtr empty = SmartFolderItemTPX::Create(QStringLiteral("<root/>"));
    // A trailing NUL makes this text be skipped with no log line, so the shell path is the first
    // and only try.
    empty->LocateURLPath = Saved()->URLPath() + QChar(0);
    empty->LocateShellPath = Saved()->ShellPath();
    log.Lines.clear();
    EXPECT_EQ(empty->GetFile()->NativePath(), saved);
    EXPECT_EQ(log.Lines, QStringList{QStringLiteral("Restoring file from shell path")});
}

TEST_F(SmartFolderItemTest, NoDescriptionsAtAll)
{
    // An XML root with none of the known elements still gives a reference, but one that finds no
    // file.
    const SmartFolderItemTPXPtr empty = SmartFolderItemTPX::Create(QStringLiteral("<root><other>x</other></root>"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetFile(), nullptr);
    EXPECT_FALSE(empty->GetFileExists());
    EXPECT_EQ(empty->GetFileDisplayName(), QStringLiteral("unknown"));
    EXPECT_EQ(empty->GetFileKind(), QStringLiteral("unknown"));
    QImage fallback(4, 4, QImage::Format_ARGB32);
    fallback.fill(Qt::green);
    // With no file, the icon is the caller's fallback image, unchanged.
    EXPECT_EQ(empty->GetFileIcon(16, fallback), fallback);
    // Empty descriptions are still written, as empty elements in the fixed order.
    EXPECT_EQ(empty->GetXML(),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><rel_data></rel_data>"
                             "<url_path></url_path><shell_path></shell_path><path></path>"
                             "<backup_file_name></backup_file_name><mac_bookmark_data></mac_bookmark_data></root>"));
}

TEST_F(SmartFolderItemTest, ADeletedFileKeepsTheLastDescriptions)
{
    const SmartFolderItemTPXPtr reference = SmartFolderItemTPX::Create(Saved());
    const QString before = reference->LocatePath;
    // The file is removed only after the reference recorded it, so all its descriptions are
    // filled.
    QFile::remove(saved);
    const FolderItemPtr found = reference->GetFile();
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(found->Exists());
    EXPECT_EQ(found->NativePath(), saved);
    EXPECT_FALSE(reference->GetFileExists());
    EXPECT_EQ(reference->GetFileDisplayName(), QStringLiteral("My Game #1.qre"));
    // A failed search leaves the stored descriptions as they were rather than clearing them.
    EXPECT_EQ(reference->LocatePath, before);

    // A reference made from the XML of the missing file takes the last candidate.
    const SmartFolderItemTPXPtr fromXml = SmartFolderItemTPX::Create(reference->GetXML());
    // When no description finds an existing file, the native path is still returned as the last
    // candidate.
    EXPECT_EQ(fromXml->GetFile()->NativePath(), saved);
    EXPECT_EQ(fromXml->BackupFileName, QStringLiteral("My Game #1.qre"));
}

TEST_F(SmartFolderItemTest, PlainPathTexts)
{
    DebugLogCapture log;
    const SmartFolderItemTPXPtr existing = SmartFolderItemTPX::Create(saved);
    // A text that is not XML logs the parse failure and is then taken as a plain path.
    EXPECT_TRUE(log.Contains(QStringLiteral("The string could not be parsed as XML.")));
    EXPECT_EQ(existing->GetFile()->NativePath(), saved);
    EXPECT_EQ(existing->LocatePath, saved);
    EXPECT_EQ(existing->LocateURLPath, Saved()->URLPath());

    const QString missing = program + QStringLiteral("/saves/missing.qre");
    const SmartFolderItemTPXPtr absent = SmartFolderItemTPX::Create(missing);
    EXPECT_TRUE(absent->LocateRelativeData.isEmpty());
    EXPECT_TRUE(absent->LocateURLPath.isEmpty());
    EXPECT_TRUE(absent->LocateShellPath.isEmpty());
    EXPECT_TRUE(absent->LocatePath.isEmpty());
    EXPECT_TRUE(absent->LocateMacBookmarkData.isEmpty());
    // Even with every description empty, the name is taken from the missing path.
    EXPECT_EQ(absent->BackupFileName, QStringLiteral("missing.qre"));
    // With every description emptied a new search finds nothing; the name stays.
    EXPECT_EQ(absent->GetFile(), nullptr);
    EXPECT_EQ(absent->GetFileDisplayName(), QStringLiteral("missing.qre"));
}

TEST_F(SmartFolderItemTest, DuplicatesShareTheFileButNotTheDescriptions)
{
    const SmartFolderItemTPXPtr original = SmartFolderItemTPX::Create(Saved());
    // The copy finds the same FolderItem as the original, but holds its own description strings.
    const SmartFolderItemTPXPtr copy = original->DuplicateMe();
    EXPECT_EQ(copy->GetFile(), original->GetFile());
    EXPECT_EQ(copy->LocateRelativeData, original->LocateRelativeData);
    // Changing the copy's path leaves the original's untouched.
    copy->LocatePath = QStringLiteral("/elsewhere");
    EXPECT_EQ(original->LocatePath, saved);
}

TEST_F(SmartFolderItemTest, UpdatingWithAMissingFile)
{
    const auto missing = std::make_shared<FolderItem>(program + QStringLiteral("/saves/none.qre"));
    const SmartFolderItemTPXPtr fresh = SmartFolderItemTPX::Create(missing);
    EXPECT_EQ(fresh->BackupFileName, QStringLiteral("none.qre"));

    const SmartFolderItemTPXPtr reference = SmartFolderItemTPX::Create(Saved());
    // Updating from a file that does not exist keeps the earlier name and still finds the old
    // file.
    reference->UpdateFromFile(missing);
    EXPECT_EQ(reference->BackupFileName, QStringLiteral("My Game #1.qre"));
    EXPECT_EQ(reference->GetFile()->NativePath(), saved);
}
