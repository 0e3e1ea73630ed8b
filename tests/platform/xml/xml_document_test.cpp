/*
 * Checks XmlDocument, a tree of nodes. Parse builds the tree from text and throws an XmlException
 * carrying an ErrorNumber; nodes are walked by index, parent and owner document. Xql selects nodes
 * by path, and Create with the Append calls builds a tree while checking names. ToString, SaveXml
 * and Load write the tree and read it back, and Parse keeps entity references as literal text
 * instead of reading files named in a DTD.
 */
#include "platform/xml/XmlDocument.h"

#include "platform/runtime/Exceptions.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Returns the ErrorNumber of the XmlException that Parse throws, or 0 when the text parses, so
// cases can compare numbers directly.
qint64 ParseError(const QString& text)
{
    try {
        XmlDocument::Parse(text);
    } catch (const XmlException& e) {
        return e.ErrorNumber;
    }
    return 0;
}

} // namespace

TEST(XmlDocument, ParsesAndWalksNodes)
{
    const XmlDocumentPtr doc = XmlDocument::Parse(QStringLiteral(
        "<?xml version=\"1.0\"?>\n<gamedata version=\"2\">\n  <Click>12</Click>\n  <Name>caf&#233; &amp; co</Name>"
        "<Empty/><Mixed><b>bold</b>tail</Mixed></gamedata>"));
    EXPECT_EQ(doc->ChildCount(), 1);
    const XmlElementPtr root = doc->DocumentElement();
    // The document has one child, the element, so FirstChild and DocumentElement must be the same
    // node.
    ASSERT_TRUE(root->IsSameNode(doc->FirstChild()));
    EXPECT_EQ(root->Name(), QStringLiteral("gamedata"));
    EXPECT_EQ(root->GetAttribute(QStringLiteral("version")), QStringLiteral("2"));
    // A missing attribute reads as an empty string rather than raising an exception.
    EXPECT_EQ(root->GetAttribute(QStringLiteral("missing")), QString());
    // Whitespace between elements is no node.
    EXPECT_EQ(root->ChildCount(), 4);
    // Character references and predefined entity references are decoded in text nodes.
    EXPECT_EQ(root->Child(1)->FirstChild()->Value(), QStringLiteral("café & co"));
    EXPECT_EQ(root->Child(1)->FirstChild()->NodeType(), XmlNode::Type::Text);
    EXPECT_EQ(root->Child(2)->ChildCount(), 0);
    // An element's own Value is empty; its text lives in a child Text node.
    EXPECT_EQ(root->Child(0)->Value(), QString());
    // Child accepts only 0 to ChildCount - 1, and indexes past either end throw.
    EXPECT_THROW(root->Child(4), OutOfBoundsException);
    EXPECT_THROW(root->Child(-1), OutOfBoundsException);
    EXPECT_TRUE(root->Child(3)->Parent()->IsSameNode(root));
    // The root's parent is the document node itself, not null.
    EXPECT_EQ(root->Parent()->NodeType(), XmlNode::Type::Document);
    EXPECT_TRUE(root->Child(3)->OwnerDocument()->IsSameNode(doc));
}

TEST(XmlDocument, MalformedTextGivesTheParserErrorNumber)
{
    const struct {
        const char* text;
        qint64 error;
    } cases[] = {
        {"", 16}, // no document element
        {"plain words", 16},
        {"<a><b></a>", 14}, // mismatched end tag
        {"<a", 11},         // bad start element
        {"<a x=1/>", 12},   // bad attribute
        {"<a>x</b>", 14},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseError(QString::fromLatin1(c.text)), c.error) << c.text;
}

TEST(XmlDocument, NeitherReadsADtdNorExpandsEntities)
{
    QTemporaryDir dir;
    const QString secret = dir.filePath(QStringLiteral("secret.txt"));
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("TOPSECRET");
    file.close();

    // The DTD declares a nested internal entity and an external one that points at the temporary
    // file.
    const QString text = QStringLiteral(
                             "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                             "<!ENTITY ext SYSTEM \"file://%1\">]><r><x>&b;</x><y>&ext;</y></r>")
                             .arg(secret);
    const XmlDocumentPtr doc = XmlDocument::Parse(text);
    const XmlElementPtr root = doc->DocumentElement();
    // Neither entity is expanded: both come back as their literal reference text, and the file's
    // content appears nowhere in the serialised tree.
    EXPECT_EQ(root->Child(0)->FirstChild()->Value(), QStringLiteral("&b;"));
    EXPECT_EQ(root->Child(1)->FirstChild()->Value(), QStringLiteral("&ext;"));
    EXPECT_FALSE(doc->ToString().contains(QStringLiteral("TOPSECRET")));
}

TEST(XmlDocument, CommentAheadOfTheRootIsTheFirstChild)
{
    const XmlDocumentPtr doc = XmlDocument::Parse(QStringLiteral("<?xml version=\"1.0\"?><!-- saved --><root/>"));
    EXPECT_EQ(doc->ChildCount(), 2);
    EXPECT_EQ(doc->FirstChild()->NodeType(), XmlNode::Type::Comment);
    // A comment's Value keeps its surrounding spaces.
    EXPECT_EQ(doc->FirstChild()->Value(), QStringLiteral(" saved "));
    EXPECT_EQ(doc->DocumentElement()->Name(), QStringLiteral("root"));
}

TEST(XmlDocument, XqlSelectsElementsAndAttributesInDocumentOrder)
{
    const XmlDocumentPtr doc = XmlDocument::Parse(
        QStringLiteral("<r><item id=\"1\">a</item><item id=\"\">b</item><other/><!--c--></r>"));
    const XmlElementPtr root = doc->DocumentElement();

    // Paths are relative to the node on which Xql is called, and results keep document order.
    const XmlNodeList items = root->Xql(QStringLiteral("item"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]->FirstChild()->Value(), QStringLiteral("b"));

    // An @ step yields Attribute nodes that can be cast to XmlAttribute and whose Parent is the
    // owning element; an empty attribute value reads as an empty string.
    const XmlNodeList ids = root->Xql(QStringLiteral("item/@id"));
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0]->NodeType(), XmlNode::Type::Attribute);
    EXPECT_NE(std::dynamic_pointer_cast<XmlAttribute>(ids[0]), nullptr);
    EXPECT_EQ(ids[0]->Name(), QStringLiteral("id"));
    EXPECT_EQ(ids[0]->Value(), QStringLiteral("1"));
    EXPECT_EQ(ids[1]->Value(), QString());
    EXPECT_TRUE(ids[0]->Parent()->IsSameNode(items[0]));

    EXPECT_EQ(root->Xql(QStringLiteral("item[1]/text()"))[0]->NodeType(), XmlNode::Type::Text);
    EXPECT_EQ(root->Xql(QStringLiteral("comment()"))[0]->NodeType(), XmlNode::Type::Comment);
    // No match and an empty query both give an empty list instead of throwing.
    EXPECT_TRUE(root->Xql(QStringLiteral("nothing")).empty());
    EXPECT_TRUE(root->Xql(QString()).empty());
    // A leading slash starts from the document, so the path works from any node.
    EXPECT_EQ(items[0]->Xql(QStringLiteral("/r/other")).size(), 1u);
    // An unclosed predicate is a syntax error and is thrown as an XmlException.
    EXPECT_THROW(root->Xql(QStringLiteral("item[")), XmlException);
}

TEST(XmlDocument, BuildsChecksNamesAndWritesText)
{
    const XmlDocumentPtr doc = XmlDocument::Create();
    // A fresh document has no element until one is appended.
    EXPECT_EQ(doc->DocumentElement(), nullptr);
    const XmlElementPtr root = doc->AppendElement(QStringLiteral("root"));
    root->SetAttribute(QStringLiteral("datatype"), QStringLiteral("Dictionary"));
    const XmlElementPtr child = root->AppendElement(QStringLiteral("name"));
    child->AppendText(QStringLiteral("a < b & \"c\""));
    root->AppendElement(QStringLiteral("empty"));
    // Serialisation adds a UTF-8 declaration, escapes < and & in text but leaves double quotes
    // alone, and writes childless elements in the self-closing form.
    EXPECT_EQ(doc->ToString(), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root datatype=\"Dictionary\">"
                                              "<name>a &lt; b &amp; \"c\"</name><empty/></root>"));
    EXPECT_EQ(child->ToString(), QStringLiteral("<name>a &lt; b &amp; \"c\"</name>"));
    // An attribute node serialises as name="value".
    EXPECT_EQ(root->GetAttributeNode(QStringLiteral("datatype"))->ToString(),
              QStringLiteral("datatype=\"Dictionary\""));

    // Names may not be empty, start with a digit or a hyphen, or contain spaces, < or &.
    // Underscores, hyphens, dots, digits after the first character and non-ASCII letters are
    // accepted.
    for (const QString& bad : {QString(), QStringLiteral("1 a"), QStringLiteral("12"), QStringLiteral("my key"),
                               QStringLiteral("a<b"), QStringLiteral("-x"), QStringLiteral("a&b")})
        EXPECT_THROW(root->AppendElement(bad), XmlException) << bad.toStdString();
    for (const QString& good : {QStringLiteral("_12"), QStringLiteral("my_rkey"), QStringLiteral("a-b.c"),
                                QStringLiteral("Grüße"), QStringLiteral("array_0")})
        EXPECT_NO_THROW(root->AppendElement(good)) << good.toStdString();
    EXPECT_THROW(root->SetAttribute(QStringLiteral("1x"), QString()), XmlException);
    // A NUL character is refused in text, and so is text placed directly under the document.
    EXPECT_THROW(root->AppendText(QStringLiteral("nul") + QChar(0)), XmlException);
    EXPECT_THROW(doc->AppendText(QStringLiteral("text beside the root")), XmlException);

    // What was written parses back to the same tree.
    const XmlDocumentPtr back = XmlDocument::Parse(doc->ToString());
    EXPECT_EQ(back->DocumentElement()->Child(0)->FirstChild()->Value(), QStringLiteral("a < b & \"c\""));
    // Parsing the written text and writing it again gives identical output.
    EXPECT_EQ(back->ToString(), doc->ToString());
}

TEST(XmlDocument, SavesAndLoadsFiles)
{
    QTemporaryDir dir;
    const auto file = std::make_shared<FolderItem>(dir.filePath(QStringLiteral("doc.xml")));
    const XmlDocumentPtr doc = XmlDocument::Create();
    doc->AppendElement(QStringLiteral("gamedata"))
        ->AppendElement(QStringLiteral("SceneID"))
        ->AppendText(QStringLiteral("2"));
    // Saving and then loading gives the same serialised text.
    doc->SaveXml(file);
    EXPECT_EQ(XmlDocument::Load(file)->ToString(), doc->ToString());

    try {
        // A missing file raises an XmlException with FileNotFound as its number; FAIL catches the
        // case where no exception arrives.
        XmlDocument::Load(std::make_shared<FolderItem>(dir.filePath(QStringLiteral("missing.xml"))));
        FAIL();
    } catch (const XmlException& e) {
        EXPECT_EQ(e.ErrorNumber, XmlDocument::FileNotFound);
    }

    // A UTF-16 file with its byte-order mark is read in its own encoding.
    QFile utf16(dir.filePath(QStringLiteral("utf16.xml")));
    ASSERT_TRUE(utf16.open(QIODevice::WriteOnly));
    const QString text = QStringLiteral("<r>Grüße</r>");
    // The FF FE mark is followed by the string's UTF-16 code units as they are stored in memory,
    // and Load picks the encoding from the mark.
    utf16.write("\xFF\xFE");
    utf16.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    utf16.close();
    EXPECT_EQ(
        XmlDocument::Load(std::make_shared<FolderItem>(utf16.fileName()))->DocumentElement()->FirstChild()->Value(),
        QStringLiteral("Grüße"));
}
