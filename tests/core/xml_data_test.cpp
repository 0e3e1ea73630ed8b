/*
 * Exercises XMLData, a read-only view of one XML element that answers typed lookups by path and
 * falls back to the caller's default. Most tests parse the shared gamedata text through Game() and
 * read elements, attributes, text() nodes and lists from it. Others build views that hold no node,
 * from empty or malformed text or unreadable files, and check that those views answer defaults and
 * report failures to the host or the debug log. One test carries a file reference through
 * percent-encoded XML back to a FolderItem.
 */
#include "core/XMLData.h"

#include "platform/runtime/Exceptions.h"
#include "platform/values/URLCoding.h"
#include "platform/values/Variant.h"
#include "storage/SmartFolderItem.h"
#include "support/DebugLogCapture.h"
#include "support/QtPrinting.h"
#include "support/RecordingHost.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Each element covers one case the getters must handle: whole and fractional numbers, a word, true
// and false spellings, an empty element and a blank attribute. Others cover percent-encoded UTF-8,
// a colour in &h form once the XML escape is removed, text mixed with a child or following a
// comment, doubly escaped HTML entities, list items whose names differ in case, and repeated
// names.
const QString kGame = QStringLiteral(
    "<?xml version=\"1.0\"?>"
    "<gamedata version=\"2\" blank=\"\">"
    "<Click>12</Click><Negative>-3.9</Negative><Fraction>2.99</Fraction><Words>abc</Words>"
    "<Flag>True</Flag><Off>off</Off><Empty/>"
    "<Encoded>caf%C3%A9%20%26%20%E2%82%AC</Encoded>"
    "<Colour>&amp;h00FF8000</Colour><BadColour>red</BadColour>"
    "<Zero>0</Zero><Stamp>2021-08-06T23:20:41Z</Stamp>"
    "<Mixed><b>bold</b>tail</Mixed><Comment><!--c-->x</Comment>"
    "<Html>&amp;lt;b&amp;gt; caf&amp;#233; &amp;euro; &amp;bogus;</Html>"
    "<list><item>a</item><ITEM>b%20c</ITEM><item/><other>x</other><item>%C3%BC</item></list>"
    "<dup>1</dup><dup>2</dup><dup/>"
    "</gamedata>");

// The false flag sends a parse failure to the debug log rather than the host; this text is well
// formed.
std::shared_ptr<XMLData> Game() { return XMLData::CreateFromString(kGame, false); }

} // namespace

TEST(XMLData, GettersConvertFoundValuesAndOtherwiseAnswerTheDefault)
{
    const XMLDataPtr data = Game();
    ASSERT_TRUE(data->Exists());
    EXPECT_EQ(data->GetElementName(), QStringLiteral("gamedata"));

    // GetInteger truncates toward zero (-3.9 gives -3, 2.99 gives 2) and answers 0, not the
    // default, for text that is present but not a number: abc, mixed content, or text after a
    // comment. Among these rows, only an empty or missing element or a text() path yields the
    // default 7 or 7.5. Attributes are reached with an @ path.
    const struct {
        const char* path;
        qint64 integer;
        double number;
    } numbers[] = {
        {"Click", 12, 12.0},      {"Negative", -3, -3.9}, {"Fraction", 2, 2.99}, {"Words", 0, 0.0},
        {"@version", 2, 2.0},     {"Empty", 7, 7.5},      {"Missing", 7, 7.5},   {"Mixed", 0, 0.0},
        {"Click/text()", 7, 7.5}, {"Comment", 0, 0.0},
    };
    for (const auto& c : numbers) {
        EXPECT_EQ(data->GetInteger(QString::fromLatin1(c.path), 7), c.integer) << c.path;
        EXPECT_DOUBLE_EQ(data->GetDouble(QString::fromLatin1(c.path), 7.5), c.number) << c.path;
    }

    // True and off read by their words, and the word abc reads true; a blank attribute reads false
    // despite a true default, and only the empty or missing element takes the default.
    const struct {
        const char* path;
        bool defaultValue, expected;
    } booleans[] = {
        {"Flag", false, true},  {"Off", true, false},  {"@blank", true, false},
        {"Words", false, true}, {"Empty", true, true}, {"Missing", false, false},
    };
    for (const auto& c : booleans)
        EXPECT_EQ(data->GetBoolean(QString::fromLatin1(c.path), c.defaultValue), c.expected) << c.path;

    const QString d = QStringLiteral("default");
    EXPECT_EQ(data->GetRawString(QStringLiteral("Encoded"), d), QStringLiteral("caf%C3%A9%20%26%20%E2%82%AC"));
    // A blank attribute is found and answers an empty string, while an empty element or mixed
    // content answers differently (the default, or empty); repeated names answer the first match.
    EXPECT_EQ(data->GetRawString(QStringLiteral("@blank"), d), QString());
    EXPECT_EQ(data->GetRawString(QStringLiteral("Empty"), d), d);
    EXPECT_EQ(data->GetRawString(QStringLiteral("Mixed"), d), QString());
    EXPECT_EQ(data->GetRawString(QStringLiteral("dup"), d), QStringLiteral("1"));
    EXPECT_EQ(data->GetURLDecodedString(QStringLiteral("Encoded"), d, false), QStringLiteral("café & €"));
    // With the last flag set, the decoded UTF-8 bytes come back one per QChar, so toLatin1
    // recovers the bytes; GetURLDecodedBytes gives them directly.
    EXPECT_EQ(data->GetURLDecodedString(QStringLiteral("Encoded"), d, true).toLatin1(),
              QStringLiteral("café & €").toUtf8());
    EXPECT_EQ(data->GetURLDecodedBytes(QStringLiteral("Encoded"), "x"), QStringLiteral("café & €").toUtf8());
    EXPECT_EQ(data->GetURLDecodedString(QStringLiteral("Empty"), d, false), d);
    // The XML parser first turns &amp; into &, leaving the HTML entities for GetHTMLDecodedString
    // to decode by name or number; an entity it does not know stays as written.
    EXPECT_EQ(data->GetHTMLDecodedString(QStringLiteral("Html"), d), QStringLiteral("<b> café € &bogus;"));

    // After XML unescaping the text is &h00FF8000, read as a hexadecimal framework colour value;
    // text that does not parse falls back to the default, like a missing element.
    EXPECT_EQ(data->GetColor(QStringLiteral("Colour"), Qt::blue), ColorFromFrameworkValue(0x00FF8000));
    EXPECT_EQ(data->GetColor(QStringLiteral("BadColour"), Qt::blue), QColor(Qt::blue));
    EXPECT_EQ(data->GetColor(QStringLiteral("Missing"), Qt::blue), QColor(Qt::blue));

    EXPECT_EQ(data->GetDate(QStringLiteral("Zero"), std::nullopt)->WholeSecondsFrom1970(), 0);
    EXPECT_EQ(data->GetDate(QStringLiteral("Stamp"), std::nullopt)->WholeSecondsFrom1970(), 2021);
    EXPECT_FALSE(data->GetDate(QStringLiteral("Missing"), std::nullopt));

    // A blank attribute gives a null file even when a fallback is passed, so an empty reference
    // counts as found.
    EXPECT_EQ(data->GetSmartFile(QStringLiteral("Missing"), nullptr), nullptr);
    EXPECT_EQ(data->GetSmartFile(QStringLiteral("@blank"), nullptr), nullptr);
    const auto fallback = std::make_shared<FolderItem>(QStringLiteral("/fallback"));
    EXPECT_EQ(data->GetFile(QStringLiteral("Missing"), fallback), fallback);
    EXPECT_EQ(data->GetFile(QStringLiteral("@blank"), fallback), nullptr);
}

TEST(XMLData, FileReferencesFromPercentEncodedXml)
{
    QTemporaryDir dir;
    const auto file = std::make_shared<FolderItem>(dir.filePath(QStringLiteral("game.qre")));
    // The file must exist so the smart folder item can describe it; opening for writing creates it
    // empty, and the temporary QFile closes it straight away.
    QFile(file->NativePath()).open(QIODevice::WriteOnly);
    // The item's XML is percent-encoded before it becomes element text; GetFile and GetSmartFile
    // decode it and resolve it to the same path.
    const QString reference = EncodingToURLMBS(SmartFolderItemTPX::Create(file)->GetXML());
    const XMLDataPtr data = XMLData::CreateFromString(QStringLiteral("<r><f>%1</f></r>").arg(reference), false);
    EXPECT_EQ(data->GetFile(QStringLiteral("f"), nullptr)->NativePath(), file->NativePath());
    const SmartFolderItemTPXPtr smart = data->GetSmartFile(QStringLiteral("f"), nullptr);
    ASSERT_NE(smart, nullptr);
    EXPECT_EQ(smart->BackupFileName, QStringLiteral("game.qre"));
}

TEST(XMLData, ListsNodesAndAttributes)
{
    const XMLDataPtr data = Game();
    // Child names match regardless of case, so item, ITEM and Item all find the four items; an
    // empty item gives an empty string, and other children are skipped. The third flag
    // percent-decodes, and the fourth keeps the decoded UTF-8 as bytes, as GetURLDecodedString
    // does.
    EXPECT_EQ(data->GetArray(QStringLiteral("list"), QStringLiteral("item"), false, false),
              QStringList({QStringLiteral("a"), QStringLiteral("b%20c"), QString(), QStringLiteral("%C3%BC")}));
    EXPECT_EQ(data->GetArray(QStringLiteral("list"), QStringLiteral("Item"), true, false),
              QStringList({QStringLiteral("a"), QStringLiteral("b c"), QString(), QStringLiteral("ü")}));
    EXPECT_EQ(data->GetArray(QStringLiteral("list"), QStringLiteral("item"), true, true).last().toLatin1(),
              QByteArray("\xC3\xBC"));
    EXPECT_TRUE(data->GetArray(QStringLiteral("nothing"), QStringLiteral("item"), false, false).isEmpty());
    // An empty parent path lists children of the view's own element.
    EXPECT_EQ(data->GetXMLData(QStringLiteral("list"))->GetArray(QString(), QStringLiteral("other"), false, false),
              QStringList{QStringLiteral("x")});

    // GetRawStrings skips the empty third dup but keeps the empty blank attribute from @*, listing
    // the root's attributes in document order.
    EXPECT_EQ(data->GetRawStrings(QStringLiteral("dup")), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(data->GetRawStrings(QStringLiteral("@*")), QStringList({QStringLiteral("2"), QString()}));

    // HasValue is true for an empty element and for a text() path, where the getters answer
    // defaults.
    EXPECT_TRUE(data->HasValue(QStringLiteral("Empty")));
    EXPECT_TRUE(data->HasValue(QStringLiteral("Click/text()")));
    EXPECT_FALSE(data->HasValue(QStringLiteral("Missing")));

    // An empty path and . both name the view's own element; a missing path gives a null node, but
    // GetXMLData still returns a view, one that reports no node.
    EXPECT_TRUE(data->GetNode(QString())->IsSameNode(data->GetNode(QStringLiteral("."))));
    EXPECT_EQ(data->GetNode(QStringLiteral("Click"))->Name(), QStringLiteral("Click"));
    EXPECT_EQ(data->GetNode(QStringLiteral("Missing")), nullptr);
    EXPECT_TRUE(data->GetXMLData(QString())->GetNode(QString())->IsSameNode(data->GetNode(QString())));
    EXPECT_FALSE(data->GetXMLData(QStringLiteral("Missing"))->Exists());

    EXPECT_EQ(data->GetAttribute(QStringLiteral("version"), QStringLiteral("d")), QStringLiteral("2"));
    // Only the element's own attributes are read: a blank value answers the default, and a child
    // element's name is not an attribute.
    EXPECT_EQ(data->GetAttribute(QStringLiteral("blank"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(data->GetAttribute(QStringLiteral("Click"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(data->GetXMLData(QStringLiteral("Click"))->ToString(), QStringLiteral("<Click>12</Click>"));

    // An unterminated predicate is a path syntax error and throws instead of answering the
    // default.
    EXPECT_THROW(data->GetInteger(QStringLiteral("Click["), 0), XmlException);
}

TEST(XMLData, AViewWithoutNodeAnswersDefaults)
{
    // A default-constructed view holds no node, and each getter tried here answers its default or
    // an empty result; GetXMLData still returns a view.
    const XMLData none;
    EXPECT_FALSE(none.Exists());
    EXPECT_EQ(none.GetInteger(QStringLiteral("Click"), 7), 7);
    EXPECT_EQ(none.GetBoolean(QStringLiteral("Flag"), true), true);
    EXPECT_EQ(none.GetRawString(QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_FALSE(none.HasValue(QStringLiteral("x")));
    EXPECT_EQ(none.GetNode(QString()), nullptr);
    EXPECT_FALSE(none.GetXMLData(QString())->Exists());
    EXPECT_EQ(none.ToString(), QString());
    EXPECT_EQ(none.GetElementName(), QString());
    EXPECT_EQ(none.GetAttribute(QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_TRUE(none.GetArray(QString(), QStringLiteral("x"), false, false).isEmpty());
    EXPECT_TRUE(none.GetRawStrings(QStringLiteral("x")).isEmpty());
}

TEST(XMLData, TextThatDoesNotParseGivesAViewWithoutNode)
{
    // RecordingHost collects the messages the host would show and DebugLogCapture collects log
    // lines, so the two routes chosen by the flag can be told apart.
    RecordingHost host;
    DebugLogCapture log;
    // Empty text gives no node and reports nothing on either route.
    EXPECT_FALSE(XMLData::CreateFromString(QString(), true)->Exists());
    EXPECT_TRUE(host.PlainMessages.isEmpty());
    EXPECT_TRUE(log.Lines.isEmpty());

    const QString message = QStringLiteral(
        "The string could not be parsed as XML.\n\nDefaults will be used if applicable.\n\nError Code: 14");
    // With true the parse error goes to the host, with false to the debug log; the host still
    // holds one message after the second call.
    EXPECT_FALSE(XMLData::CreateFromString(QStringLiteral("<a><b></a>"), true)->Exists());
    EXPECT_EQ(host.PlainMessages, QStringList{message});
    EXPECT_FALSE(XMLData::CreateFromString(QStringLiteral("<a><b></a>"), false)->Exists());
    EXPECT_EQ(log.Lines, QStringList{message});
    EXPECT_EQ(host.PlainMessages.size(), 1);

    // Comments and processing instructions ahead of the root do not hide it.
    for (const char* text : {"<!-- saved --><gamedata><Click>3</Click></gamedata>",
                             "<?xml version=\"1.0\"?><?style x?>\n<!-- a --><!-- b "
                             "--><gamedata><Click>3</Click></gamedata><!-- end -->"}) {
        // The view must land on gamedata, not on the first node in the text, even when a comment
        // follows the root.
        const XMLDataPtr view = XMLData::CreateFromString(QString::fromLatin1(text), false);
        ASSERT_TRUE(view->Exists()) << text;
        EXPECT_EQ(view->GetElementName(), QStringLiteral("gamedata")) << text;
        EXPECT_EQ(view->GetInteger(QStringLiteral("Click"), 9), 3) << text;
    }
}

TEST(XMLData, FilesThatCannotBeReadGiveAViewWithoutNode)
{
    QTemporaryDir dir;
    RecordingHost host;
    // A null file and a file that does not exist both give no node without a message; the file
    // that exists but does not parse is reported by its name.
    EXPECT_FALSE(XMLData::CreateFromFile(nullptr, true)->Exists());
    EXPECT_FALSE(XMLData::CreateFromFile(std::make_shared<FolderItem>(dir.filePath(QStringLiteral("none.qre"))), true)
                     ->Exists());
    EXPECT_TRUE(host.PlainMessages.isEmpty());

    const auto broken = std::make_shared<FolderItem>(dir.filePath(QStringLiteral("Broken Game.qre")));
    QFile file(broken->NativePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<gamedata><Click>1</gamedata>");
    file.close();
    EXPECT_FALSE(XMLData::CreateFromFile(broken, true)->Exists());
    EXPECT_EQ(
        host.PlainMessages,
        QStringList{QStringLiteral("The file \"Broken Game.qre\" could not be read.\n\nThe current user may not have "
                                   "permissions to read this file, or the XML syntax could be invalid. Defaults will "
                                   "be used if applicable.\n\nError Code:14")});

    // Rewriting the same file with valid XML shows that a later read parses the new contents.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<gamedata><SceneID>5</SceneID></gamedata>");
    file.close();
    EXPECT_EQ(XMLData::CreateFromFile(broken, true)->GetInteger(QStringLiteral("SceneID"), 0), 5);
}
