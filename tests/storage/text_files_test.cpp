/*
 * Tests that SaveInfoToFileTPX and ReadContentsSmartTPX handle byte-order marks, encoding guesses,
 * line endings and failures. Each test works in its own temporary folder, which File() names files
 * in. RecordingHost collects the messages shown to the user and DebugLogCapture collects the debug
 * log, so a test can check what a failure reported. InjectedFileFaults makes chosen file steps
 * fail with an errno for as long as it lives.
 */
#include "storage/TextFiles.h"

#include "platform/files/IOErrors.h"
#include "platform/files/SpecialFolder.h"
#include "support/DebugLogCapture.h"
#include "support/FileContents.h"
#include "support/FileSystemFakes.h"
#include "support/QtPrinting.h"
#include "support/RecordingHost.h"
#include "support/TemporaryFolderScope.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

using namespace FolderItemExtension;

namespace {

// Each int is narrowed to char, so bytes such as 0xFF can be listed as plain numbers without casts
// at each use.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int v : values) bytes += char(v);
    return bytes;
}

// An absent encoding reads as "none", which is the form the expected encodings in the tables below
// use.
QString EncodingName(const std::optional<TextEncoding>& encoding)
{
    return encoding ? encoding->InternetName() : QStringLiteral("none");
}

// The text a failed read of a null or missing file gives: the tests expect it in the log on every
// failure, but shown to the user only when the read was asked to show it.
const QString kNotFound = QStringLiteral(
    "The chosen file cannot be read.\n\nReadContentsSmartTPX() failed as the file was not found or readable.");

// Members are built in the order declared, so temporaryFolder exists before dir is made and
// outlives it.
class TextFilesTest : public ::testing::Test {
protected:
    TemporaryFolderScope temporaryFolder;
    QTemporaryDir dir;
    // Each call makes a new FolderItem, but calls with the same name give the same path, so a
    // write through one and a read through another meet the same file.
    FolderItemPtr File(const QString& name = QStringLiteral("text.txt")) const
    {
        return std::make_shared<FolderItem>(dir.filePath(name));
    }
};

} // namespace

TEST_F(TextFilesTest, WritesTheMarkOfTheTextsEncoding)
{
    // The explicit length keeps the NUL and the byte after it; the save must write all three bytes
    // unchanged after the mark.
    const QByteArray body("a\x00b", 3);
    // Each encoding with the mark expected before the body: UTF-8, ISO-8859-1 and no encoding get
    // none, and plain UTF-16 is expected to write the little-endian mark.
    const struct {
        std::optional<TextEncoding> encoding;
        QByteArray mark;
    } cases[] = {
        {TextEncoding::UTF8(), QByteArray()},
        {TextEncoding::UTF16BE(), Bytes({0xFE, 0xFF})},
        {TextEncoding::UTF16LE(), Bytes({0xFF, 0xFE})},
        {TextEncoding::UTF16(), Bytes({0xFF, 0xFE})},
        {TextEncoding::UTF32BE(), Bytes({0x00, 0x00, 0xFE, 0xFF})},
        {TextEncoding::UTF32LE(), Bytes({0xFF, 0xFE, 0x00, 0x00})},
        {TextEncoding::FromName(QStringLiteral("ISO-8859-1")), QByteArray()},
        {std::nullopt, QByteArray()},
    };
    // Any message a save shows is recorded here; none is expected for these cases.
    RecordingHost host;
    for (const auto& c : cases) {
        // Every case overwrites the same file, so each read sees only that case's output.
        ASSERT_TRUE(SaveInfoToFileTPX(File(), EncodedText{body, c.encoding}, true))
            << EncodingName(c.encoding).toStdString();
        // The file must hold exactly the mark followed by the unchanged body.
        EXPECT_EQ(ReadFileContents(File()->NativePath()), c.mark + body) << EncodingName(c.encoding).toStdString();
    }
    EXPECT_TRUE(host.PlainMessages.isEmpty());

    // A text of the program goes out as UTF-8 without a mark.
    ASSERT_TRUE(SaveInfoToFileTPX(File(), QStringLiteral("Grüße"), true));
    // The QString overload writes the UTF-8 bytes of the text, so "ü" and "ß" become two bytes
    // each and no mark comes first.
    EXPECT_EQ(ReadFileContents(File()->NativePath()), QStringLiteral("Grüße").toUtf8());
    // After all the saves text.txt is the only file in the folder, so saving leaves no side files
    // beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("text.txt")});
}

TEST_F(TextFilesTest, MarksAndGuessesDecideEncodingAndStart)
{
    // Each file with the encoding the read should report and the bytes left once a mark is
    // dropped. For example, FF FE 00 00 is taken as UTF-32LE before UTF-16LE, so four mark bytes
    // go and 41 00 00 00 stays. Unmarked text with a NUL first is guessed as UTF-16BE and with a
    // NUL second as UTF-16LE. ASCII, empty, unmarked UTF-8 and high bytes get no encoding and keep
    // every byte.
    const struct {
        const char* what;
        QByteArray file;
        QString encoding;
        QByteArray text;
    } cases[] = {
        {"UTF-32LE before UTF-16LE", Bytes({0xFF, 0xFE, 0x00, 0x00, 0x41, 0, 0, 0}), QStringLiteral("UTF-32LE"),
         Bytes({0x41, 0, 0, 0})},
        {"UTF-32BE", Bytes({0x00, 0x00, 0xFE, 0xFF, 0, 0, 0, 0x41}), QStringLiteral("UTF-32BE"),
         Bytes({0, 0, 0, 0x41})},
        {"UTF-16LE", Bytes({0xFF, 0xFE, 0x41, 0x00}), QStringLiteral("UTF-16LE"), Bytes({0x41, 0x00})},
        {"UTF-16BE", Bytes({0xFE, 0xFF, 0x00, 0x41}), QStringLiteral("UTF-16BE"), Bytes({0x00, 0x41})},
        {"UTF-8", Bytes({0xEF, 0xBB, 0xBF, 0x41}), QStringLiteral("UTF-8"), QByteArray("A")},
        {"NUL first: UTF-16BE guess", Bytes({0x00, 0x41, 0x00, 0x42}), QStringLiteral("UTF-16BE"),
         Bytes({0x00, 0x41, 0x00, 0x42})},
        {"NUL second: UTF-16LE guess", Bytes({0x41, 0x00}), QStringLiteral("UTF-16LE"), Bytes({0x41, 0x00})},
        {"lone FF FE is UTF-16LE", Bytes({0xFF, 0xFE}), QStringLiteral("UTF-16LE"), QByteArray()},
        {"ASCII", QByteArray("A"), QStringLiteral("none"), QByteArray("A")},
        {"empty", QByteArray(), QStringLiteral("none"), QByteArray()},
        {"UTF-8 without mark keeps its accented start", QStringLiteral("été").toUtf8(), QStringLiteral("none"),
         QStringLiteral("été").toUtf8()},
        {"only high bytes", Bytes({0x80, 0x81, 0xFF}), QStringLiteral("none"), Bytes({0x80, 0x81, 0xFF})},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFileContents(File()->NativePath(), c.file));
        EncodedText text;
        // No given encoding, no message shown, and the last two flags off, so neither line endings
        // nor unmarked UTF-8 are changed.
        ASSERT_TRUE(ReadContentsSmartTPX(File(), text, std::nullopt, false, false, false)) << c.what;
        EXPECT_EQ(EncodingName(text.Encoding), c.encoding) << c.what;
        EXPECT_EQ(text.Bytes, c.text) << c.what;
    }
}

TEST_F(TextFilesTest, TextComesBackAsProgramText)
{
    // Mixes CRLF, a lone CR and LF with non-ASCII letters, so both decoding and line-ending
    // handling are checked.
    const QString original = QStringLiteral("Zeile eins\r\nzwei\rdrei\nvier – ü");
    // The save writes FE FF before the UTF-16BE bytes.
    ASSERT_TRUE(SaveInfoToFileTPX(
        File(), EncodedText{TextEncoding::UTF16BE().Encode(original), TextEncoding::UTF16BE()}, true));

    EncodedText raw;
    ASSERT_TRUE(ReadContentsSmartTPX(File(), raw, std::nullopt, false, false, false));
    EXPECT_EQ(EncodingName(raw.Encoding), QStringLiteral("UTF-16BE"));
    // A raw read hands back the encoded bytes without their two-byte mark.
    EXPECT_EQ(raw.Bytes, TextEncoding::UTF16BE().Encode(original));

    QString text;
    // The QString overload decodes to program text; with the last flag false the line endings stay
    // as they were.
    ASSERT_TRUE(ReadContentsSmartTPX(File(), text, std::nullopt, false, false));
    EXPECT_EQ(text, original);
    // With the last flag true, every CRLF and every lone CR becomes LF.
    ASSERT_TRUE(ReadContentsSmartTPX(File(), text, std::nullopt, false, true));
    EXPECT_EQ(text, QStringLiteral("Zeile eins\nzwei\ndrei\nvier – ü"));

    // Line endings of 8-bit text, and UTF-8 without a mark made definite.
    ASSERT_TRUE(WriteFileContents(File()->NativePath(), QStringLiteral("été\r\nhiver\r").toUtf8()));
    EncodedText utf8;
    // With the last flag set, unmarked UTF-8 is reported as UTF-8, where the table above gave
    // none. The CRLF and the final lone CR both become LF.
    ASSERT_TRUE(ReadContentsSmartTPX(File(), utf8, std::nullopt, false, true, true));
    EXPECT_EQ(EncodingName(utf8.Encoding), QStringLiteral("UTF-8"));
    EXPECT_EQ(QString::fromUtf8(utf8.Bytes), QStringLiteral("été\nhiver\n"));
}

TEST_F(TextFilesTest, AGivenEncodingWinsOverTheMark)
{
    // FF FE is a UTF-16LE mark, but the given UTF-16BE is used: the two mark bytes are still
    // dropped and 00 41 remains.
    ASSERT_TRUE(WriteFileContents(File()->NativePath(), Bytes({0xFF, 0xFE, 0x00, 0x41})));
    EncodedText text;
    ASSERT_TRUE(ReadContentsSmartTPX(File(), text, TextEncoding::UTF16BE(), false, false, false));
    EXPECT_EQ(EncodingName(text.Encoding), QStringLiteral("UTF-16BE"));
    EXPECT_EQ(text.Bytes, Bytes({0x00, 0x41}));
}

TEST_F(TextFilesTest, ReadFailuresAreLoggedAndShownWhenAsked)
{
    RecordingHost host;
    DebugLogCapture log;
    // The text starts filled, so the test can see that a failed read clears both bytes and
    // encoding.
    EncodedText text{QByteArray("stale"), TextEncoding::UTF8()};
    // A null item fails and is logged, but with showing off the user sees nothing.
    EXPECT_FALSE(ReadContentsSmartTPX(nullptr, text, std::nullopt, false, false, false));
    EXPECT_TRUE(text.Bytes.isEmpty());
    EXPECT_FALSE(text.Encoding);
    // A missing file with showing on is logged again and shown once, so the log holds two lines
    // and the host one.
    EXPECT_FALSE(ReadContentsSmartTPX(File(QStringLiteral("missing")), text, std::nullopt, true, false, false));
    EXPECT_EQ(log.Lines, QStringList({kNotFound, kNotFound}));
    EXPECT_EQ(host.PlainMessages, QStringList{kNotFound});

    ASSERT_TRUE(WriteFileContents(File()->NativePath(), "content"));
    {
        // Only opening fails, with EACCES, and the message then speaks of permissions instead of a
        // missing file.
        InjectedFileFaults denied(
            [](IOErrors::Step step, const QString&) { return step == IOErrors::Step::Open ? EACCES : 0; });
        EXPECT_FALSE(ReadContentsSmartTPX(File(), text, std::nullopt, true, false, false));
    }
    const QString denied = QStringLiteral(
        "The chosen file cannot be read.\n\nPlease ensure you have adequate permissions to access this file.");
    EXPECT_EQ(log.Lines.last(), denied);
    EXPECT_EQ(host.PlainMessages.last(), denied);
    // The failed open leaves the bytes empty again.
    EXPECT_TRUE(text.Bytes.isEmpty());

    // Only the close failed: what was read stays.
    {
        // Only closing fails, with EIO: the read reports failure, yet the bytes it read are kept.
        InjectedFileFaults closeFails(
            [](IOErrors::Step step, const QString&) { return step == IOErrors::Step::Close ? EIO : 0; });
        EXPECT_FALSE(ReadContentsSmartTPX(File(), text, std::nullopt, false, false, false));
    }
    EXPECT_EQ(text.Bytes, QByteArray("content"));
}

TEST_F(TextFilesTest, SaveFailures)
{
    RecordingHost host;
    DebugLogCapture log;
    // A null destination is refused, and the message naming the missing location is shown.
    EXPECT_FALSE(SaveInfoToFileTPX(nullptr, QStringLiteral("x"), true));
    EXPECT_EQ(host.PlainMessages, QStringList{QStringLiteral("The destination location could not be found.")});

    // Writing the document's first file fails: nothing is left of it, the
    // destination keeps its content.
    ASSERT_TRUE(WriteFileContents(File()->NativePath(), "old"));
    // The temporary folder's files are listed before the save, so the test can check that the
    // failing save leaves nothing there.
    const QString temporary = SpecialFolder::Temporary()->NativePath();
    const QStringList before = QDir(temporary).entryList(QDir::Files);
    {
        QString first;
        // Only writes to the first path written fail, with ENOSPC; every later write succeeds, so
        // just the save's first file fails.
        InjectedFileFaults diskFull([&](IOErrors::Step step, const QString& path) {
            if (step != IOErrors::Step::Write) return 0;
            if (first.isEmpty()) first = path;
            return path == first ? ENOSPC : 0;
        });
        EXPECT_FALSE(SaveInfoToFileTPX(File(), QStringLiteral("new"), false));
    }
    // The logged text carries the error number -34 as written and the message that IOErrors gives
    // for ENOSPC.
    EXPECT_EQ(
        log.Lines.last(),
        QStringLiteral("There was en error writing to the destination file.\n\nError Number: -34\nError Message: ")
            + IOErrors::FromErrno(ENOSPC).Message);
    // Exactly one message is shown to the user.
    EXPECT_EQ(host.PlainMessages.size(), 1);
    EXPECT_EQ(QDir(temporary).entryList(QDir::Files), before);
    // Hidden files are listed too, so a leftover partial file would show up beside text.txt.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("text.txt")});
    // The destination still holds "old" after the failed save.
    EXPECT_EQ(ReadFileContents(File()->NativePath()), QByteArray("old"));
}

// The temporary folder of a session that ended may have been cleaned away:
// a save needs none, and leaves nothing behind.
TEST_F(TextFilesTest, ASaveNeedsNoTemporaryFolder)
{
    RecordingHost host;
    DebugLogCapture log;
    {
        // The scope's temporary folder does not exist; the save must succeed without it.
        TemporaryFolderScope gone(TemporaryFolderScope::Kind::Missing);
        EXPECT_TRUE(SaveInfoToFileTPX(File(), QStringLiteral("saved"), true));
        // The save does not create the missing folder either.
        EXPECT_FALSE(QFileInfo::exists(gone.Path()));
    }
    // A save without a temporary folder shows nothing and logs nothing.
    EXPECT_EQ(host.PlainMessages, QStringList());
    EXPECT_EQ(log.Lines, QStringList());
    EXPECT_EQ(ReadFileContents(File()->NativePath()), QByteArray("saved"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("text.txt")});
}
