/*
 * Tests XMLExtension, which writes typed values as child elements of an XmlElement and saves an
 * XmlDocument to a file. SavedGame builds one document using each setter exercised here. The tests
 * check the text each setter writes and read the saved file back through XMLData. They also inject
 * file-system faults at named steps to confirm that a failed save reports its cause and leaves
 * both the existing destination and the temporary folder unchanged.
 */
#include "core/XMLExtension.h"

#include "core/XMLData.h"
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
#include <cstring>

namespace {

// -9007199254740993 is -(2^53 + 1), so it survives only if integers are written without passing
// through a double; the last SetString flag selects percent-encoding, which Plain leaves off.
XmlDocumentPtr SavedGame()
{
    const XmlDocumentPtr doc = XmlDocument::Create();
    const XmlElementPtr root = doc->AppendElement(QStringLiteral("gamedata"));
    XMLExtension::SetInteger(root, QStringLiteral("SceneID"), 42);
    XMLExtension::SetInteger(root, QStringLiteral("saveHealth"), -5);
    XMLExtension::SetInteger(root, QStringLiteral("Big"), Q_INT64_C(-9007199254740993));
    XMLExtension::SetBoolean(root, QStringLiteral("saveCarFixed"), true);
    XMLExtension::SetBoolean(root, QStringLiteral("saveBotsDisabled"), false);
    XMLExtension::SetString(root, QStringLiteral("inventoryitem1"), QStringLiteral("Blue crystal & <key> – ü"), true);
    XMLExtension::SetString(root, QStringLiteral("Plain"), QStringLiteral("a < b & c"), false);
    XMLExtension::SetString(root, QStringLiteral("EmptyText"), QString(), true);
    return doc;
}

class XMLExtensionTest : public ::testing::Test {
protected:
    TemporaryFolderScope temporaryFolder;
    QTemporaryDir dir;
    // The destination starts absent; each test decides whether an old file exists there.
    FolderItemPtr dest = std::make_shared<FolderItem>(dir.filePath(QStringLiteral("Saved Game.qre")));
};

} // namespace

TEST_F(XMLExtensionTest, SettersWriteWhatTheGettersReadBack)
{
    const XmlDocumentPtr doc = SavedGame();
    const XmlElementPtr root = doc->DocumentElement();
    // Booleans are written as True and False, and an encoded string is its UTF-8 bytes
    // percent-escaped, spaces included.
    EXPECT_EQ(root->Xql(QStringLiteral("saveHealth"))[0]->FirstChild()->Value(), QStringLiteral("-5"));
    EXPECT_EQ(root->Xql(QStringLiteral("saveCarFixed"))[0]->FirstChild()->Value(), QStringLiteral("True"));
    EXPECT_EQ(root->Xql(QStringLiteral("saveBotsDisabled"))[0]->FirstChild()->Value(), QStringLiteral("False"));
    EXPECT_EQ(root->Xql(QStringLiteral("inventoryitem1"))[0]->FirstChild()->Value(),
              QStringLiteral("Blue%20crystal%20%26%20%3Ckey%3E%20%E2%80%93%20%C3%BC"));
    // An empty string still gets one child node under its element.
    EXPECT_EQ(root->Xql(QStringLiteral("EmptyText"))[0]->ChildCount(), 1);

    // Setters append: a second call with the same name adds a second element.
    XMLExtension::SetInteger(root, QStringLiteral("SceneID"), 7);
    EXPECT_EQ(root->Xql(QStringLiteral("SceneID")).size(), 2u);

    // A null parent throws NilObjectException, and a name that is not a valid XML name throws
    // XmlException.
    EXPECT_THROW(XMLExtension::SetInteger(nullptr, QStringLiteral("x"), 1), NilObjectException);
    EXPECT_THROW(XMLExtension::SetString(root, QStringLiteral("not a name"), QString(), false), XmlException);
}

TEST_F(XMLExtensionTest, SavedFileReadsBackThroughXMLData)
{
    RecordingHost host;
    const QString temporary = SpecialFolder::Temporary()->NativePath();
    const QStringList before = QDir(temporary).entryList(QDir::Files);
    // The two extra arguments are passed as given; the temporary folder must list the same files
    // afterwards, so no intermediate file is left there.
    ASSERT_TRUE(XMLExtension::ApplyXMLFile(SavedGame(), dest, false, QStringLiteral("XML?"), QStringLiteral("BWQR")));
    EXPECT_TRUE(host.PlainMessages.isEmpty());
    EXPECT_EQ(QDir(temporary).entryList(QDir::Files), before);

    const XMLDataPtr data = XMLData::CreateFromFile(dest, true);
    ASSERT_TRUE(data->Exists());
    EXPECT_EQ(data->GetElementName(), QStringLiteral("gamedata"));
    EXPECT_EQ(data->GetInteger(QStringLiteral("SceneID"), 0), 42);
    EXPECT_EQ(data->GetInteger(QStringLiteral("saveHealth"), 0), -5);
    // Read as raw text so the exact value is compared without going through GetInteger.
    EXPECT_EQ(data->GetRawString(QStringLiteral("Big"), QString()), QStringLiteral("-9007199254740993"));
    EXPECT_TRUE(data->GetBoolean(QStringLiteral("saveCarFixed"), false));
    EXPECT_FALSE(data->GetBoolean(QStringLiteral("saveBotsDisabled"), true));
    EXPECT_EQ(data->GetURLDecodedString(QStringLiteral("inventoryitem1"), QString(), false),
              QStringLiteral("Blue crystal & <key> – ü"));
    // Plain was written unencoded, so XML escaping alone carries < and & through the file.
    EXPECT_EQ(data->GetRawString(QStringLiteral("Plain"), QString()), QStringLiteral("a < b & c"));
    // An empty string reads back as the default: the saved element is empty.
    EXPECT_EQ(data->GetURLDecodedString(QStringLiteral("EmptyText"), QStringLiteral("none"), false),
              QStringLiteral("none"));
    EXPECT_TRUE(data->HasValue(QStringLiteral("EmptyText")));
}

TEST_F(XMLExtensionTest, SaveFailuresKeepTheDestination)
{
    QFile old(dest->NativePath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old game");
    old.close();

    RecordingHost host;
    DebugLogCapture log;
    // A null destination fails silently, with no message and no log line.
    EXPECT_FALSE(XMLExtension::ApplyXMLFile(SavedGame(), nullptr, false));
    EXPECT_TRUE(host.PlainMessages.isEmpty());
    EXPECT_TRUE(log.Lines.isEmpty());

    const QString tail = QStringLiteral("\n\nPlease inform us of this error.");
    // A null document is reported once per call: with false to the host, with true to the debug
    // log.
    EXPECT_FALSE(XMLExtension::ApplyXMLFile(nullptr, dest, false));
    EXPECT_FALSE(XMLExtension::ApplyXMLFile(nullptr, dest, true));
    EXPECT_EQ(host.PlainMessages,
              QStringList{QStringLiteral("\"Saved Game.qre\" to be saved as the source XML was null.") + tail});
    EXPECT_EQ(log.Lines,
              QStringList{QStringLiteral("\"Saved Game.qre\" to be saved as the source XML was null.") + tail});

    // A write that fails is an I/O error with the system's reason while the
    // document is written, a copy failure while it is finished beside the
    // destination (made durable); either way nothing is left beside the
    // destination, and the temporary folder is left as it was.
    const QString temporary = SpecialFolder::Temporary()->NativePath();
    const QStringList before = QDir(temporary).entryList(QDir::Files);
    const struct {
        IOErrors::Step step;
        int err;
        QString message;
    } writeFailures[] = {
        {IOErrors::Step::Write, ENOSPC, QStringLiteral("\"Saved Game.qre\" to be saved due to an I/O error: ")},
        {IOErrors::Step::Write, EACCES, QStringLiteral("\"Saved Game.qre\" to be saved due to an I/O error: ")},
        {IOErrors::Step::Write, EIO, QStringLiteral("\"Saved Game.qre\" to be saved due to an I/O error: ")},
        {IOErrors::Step::Flush, ENOSPC, QStringLiteral("Failed to copy temporary file to destination file.")},
    };
    for (const auto& c : writeFailures) {
        {
            // The injected hook returns the errno for the chosen step and 0 for every other step;
            // the inner block ends the injection before the checks, so later saves are unaffected.
            InjectedFileFaults faults([&](IOErrors::Step step, const QString&) { return step == c.step ? c.err : 0; });
            EXPECT_FALSE(XMLExtension::ApplyXMLFile(SavedGame(), dest, false));
        }
        EXPECT_TRUE(host.PlainMessages.last().startsWith(c.message)) << host.PlainMessages.last().toStdString();
        EXPECT_TRUE(host.PlainMessages.last().contains(QString::fromLocal8Bit(std::strerror(c.err))));
        EXPECT_EQ(QDir(temporary).entryList(QDir::Files), before) << c.message.toStdString();
        // After each failure, only the original file remains in the destination folder.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Saved Game.qre")});
    }

    // No folder takes a temporary file.
    {
        // Refusing every create step means no temporary file can be made; the true flag sends that
        // report to the log.
        InjectedFileFaults noRoom(
            [](IOErrors::Step step, const QString&) { return step == IOErrors::Step::Create ? EACCES : 0; });
        EXPECT_FALSE(XMLExtension::ApplyXMLFile(SavedGame(), dest, true));
    }
    EXPECT_EQ(log.Lines.last(),
              QStringLiteral("\"Saved Game.qre\" to be saved as a temporary file could not be specified.") + tail);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Saved Game.qre")});

    // After all the failed saves, the destination still holds its original bytes.
    EXPECT_EQ(ReadFileContents(dest->NativePath()), QByteArray("old game"));
}
