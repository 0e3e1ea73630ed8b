/*
 * Maps the XmlNode family onto pugixml's tree. Each wrapper holds a shared pointer to the pugi
 * document, which keeps the tree alive, plus a raw node pointer. An attribute wrapper also holds
 * the attribute pointer, with its owning element as the node. Navigation, lookups and queries
 * build fresh wrappers, mostly through Wrap, which picks the subclass from the node kind, so two
 * wrappers of one node are distinct objects and IsSameNode is how to compare them. Methods that
 * write names or text check them with XmlNames before touching the tree and report failures as
 * XmlException.
 */
#include "platform/xml/XmlNode.h"

#include "platform/runtime/Exceptions.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/detail/XmlNames.h"

#include <pugixml.hpp>

namespace {

// pugixml strings are read as UTF-8, matching the toUtf8 used on every string passed in.
QString Text(const pugi::char_t* text) { return QString::fromUtf8(text); }

// Collects what pugixml writes into a byte array.
struct ByteWriter final : pugi::xml_writer {
    QByteArray bytes;
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
};

void RequireText(const QString& text)
{
    if (!XmlNames::IsValidText(text))
        throw XmlException(QStringLiteral("The text holds a character that XML cannot carry"));
}

} // namespace

XmlNode::XmlNode(std::shared_ptr<pugi::xml_document> document, pugi::xml_node_struct* node,
                 pugi::xml_attribute_struct* attribute)
    : mDocument(std::move(document)), mNode(node), mAttribute(attribute)
{
}

// A null node gives nullptr, which is how FirstChild, NextSibling and the others report the end of
// a list. An attribute pointer takes priority over the node kind, and comments, processing
// instructions and other kinds get a plain XmlNode.
XmlNodePtr XmlNode::Wrap(const std::shared_ptr<pugi::xml_document>& document, pugi::xml_node_struct* node,
                         pugi::xml_attribute_struct* attribute)
{
    if (!node) return nullptr;
    if (attribute) return XmlNodePtr(new XmlAttribute(document, node, attribute));
    switch (pugi::xml_node(node).type()) {
    case pugi::node_document: return XmlNodePtr(new XmlDocument(document, node));
    case pugi::node_element: return XmlNodePtr(new XmlElement(document, node));
    // CDATA shares the XmlText class, but NodeType still reports it as CData.
    case pugi::node_pcdata:
    case pugi::node_cdata: return XmlNodePtr(new XmlText(document, node));
    default: return XmlNodePtr(new XmlNode(document, node));
    }
}

XmlNode::Type XmlNode::NodeType() const
{
    if (mAttribute) return Type::Attribute;
    switch (pugi::xml_node(mNode).type()) {
    case pugi::node_document: return Type::Document;
    case pugi::node_element: return Type::Element;
    case pugi::node_pcdata: return Type::Text;
    case pugi::node_cdata: return Type::CData;
    case pugi::node_comment: return Type::Comment;
    case pugi::node_pi: return Type::ProcessingInstruction;
    default: return Type::Other;
    }
}

QString XmlNode::Name() const
{
    if (mAttribute) return Text(pugi::xml_attribute(mAttribute).name());
    return Text(pugi::xml_node(mNode).name());
}

QString XmlNode::Value() const
{
    if (mAttribute) return Text(pugi::xml_attribute(mAttribute).value());
    const pugi::xml_node node(mNode);
    // Elements and the document carry no value of their own, so they read as empty text.
    if (node.type() == pugi::node_element || node.type() == pugi::node_document) return QString();
    return Text(node.value());
}

void XmlNode::SetValue(const QString& value)
{
    RequireText(value);
    const QByteArray bytes = value.toUtf8();
    const bool done = mAttribute ? pugi::xml_attribute(mAttribute).set_value(bytes.constData(), size_t(bytes.size()))
                                 : pugi::xml_node(mNode).set_value(bytes.constData(), size_t(bytes.size()));
    // pugixml refuses set_value on elements and the document, which lands here.
    if (!done) throw XmlException(QStringLiteral("This node holds no value of its own"));
}

// Counts by walking the sibling list, so the cost grows with the number of children; an attribute
// has none.
qint64 XmlNode::ChildCount() const
{
    if (mAttribute) return 0;
    qint64 count = 0;
    for (pugi::xml_node child = pugi::xml_node(mNode).first_child(); child; child = child.next_sibling()) ++count;
    return count;
}

XmlNodePtr XmlNode::Child(qint64 index) const
{
    if (!mAttribute && index >= 0) {
        pugi::xml_node child = pugi::xml_node(mNode).first_child();
        // Steps forward index times: with two children, an index of 2 walks off the end, child
        // becomes null and the call throws, as does any negative index.
        for (qint64 i = 0; child && i < index; ++i) child = child.next_sibling();
        if (child) return Wrap(mDocument, child.internal_object());
    }
    throw OutOfBoundsException(QStringLiteral("No child node at index %1").arg(index));
}

XmlNodePtr XmlNode::FirstChild() const
{
    return mAttribute ? nullptr : Wrap(mDocument, pugi::xml_node(mNode).first_child().internal_object());
}

XmlNodePtr XmlNode::LastChild() const
{
    return mAttribute ? nullptr : Wrap(mDocument, pugi::xml_node(mNode).last_child().internal_object());
}

XmlNodePtr XmlNode::NextSibling() const
{
    return mAttribute ? nullptr : Wrap(mDocument, pugi::xml_node(mNode).next_sibling().internal_object());
}

XmlNodePtr XmlNode::PreviousSibling() const
{
    return mAttribute ? nullptr : Wrap(mDocument, pugi::xml_node(mNode).previous_sibling().internal_object());
}

XmlNodePtr XmlNode::Parent() const
{
    // An attribute's parent is its owning element, held in mNode.
    if (mAttribute) return Wrap(mDocument, mNode);
    return Wrap(mDocument, pugi::xml_node(mNode).parent().internal_object());
}

XmlDocumentPtr XmlNode::OwnerDocument() const
{
    return XmlDocumentPtr(new XmlDocument(mDocument, mDocument->internal_object()));
}

XmlNodeList XmlNode::Xql(const QString& query) const
{
    XmlNodeList hits;
    // An empty query returns no hits without being compiled.
    if (query.isEmpty()) return hits;
    const QByteArray expression = query.toUtf8();
    pugi::xpath_node_set set;
    try {
        const pugi::xpath_query compiled(expression.constData());
        // For an attribute, the context is the attribute together with its element, so relative
        // paths start from the attribute.
        const pugi::xpath_node context = mAttribute
                                             ? pugi::xpath_node(pugi::xml_attribute(mAttribute), pugi::xml_node(mNode))
                                             : pugi::xpath_node(pugi::xml_node(mNode));
        set = compiled.evaluate_node_set(context);
    } catch (const pugi::xpath_exception& e) {
        // pugixml's XPath errors, raised while compiling or evaluating, become an XmlException
        // naming the query.
        throw XmlException(QStringLiteral("Invalid XQL query \"%1\": %2").arg(query, QString::fromUtf8(e.what())));
    }
    // Sorting puts the hits in document order before they are wrapped.
    set.sort();
    hits.reserve(set.size());
    for (const pugi::xpath_node& hit : set) {
        // Attribute hits are wrapped with their parent element as the node, the same pairing the
        // rest of the class expects.
        if (hit.attribute())
            hits.push_back(Wrap(mDocument, hit.parent().internal_object(), hit.attribute().internal_object()));
        else
            hits.push_back(Wrap(mDocument, hit.node().internal_object()));
    }
    return hits;
}

QString XmlNode::ToString() const
{
    ByteWriter writer;
    const pugi::xml_node node(mNode);
    // The document's children are printed in turn with no indentation, so this text has no
    // declaration, unlike XmlDocument::ToBytes.
    if (node.type() == pugi::node_document) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            child.print(writer, PUGIXML_TEXT(""), pugi::format_raw);
    } else {
        node.print(writer, PUGIXML_TEXT(""), pugi::format_raw);
    }
    return QString::fromUtf8(writer.bytes);
}

XmlElementPtr XmlNode::AppendElement(const QString& name)
{
    // The name is checked before the attribute test, so a bad name is reported first; append_child
    // returns a null node for a parent that cannot hold children, such as a text or comment node.
    if (!XmlNames::IsValidName(name)) throw XmlException(QStringLiteral("Invalid element name \"%1\"").arg(name));
    if (mAttribute) throw XmlException(QStringLiteral("An attribute cannot hold an element"));
    const pugi::xml_node child = pugi::xml_node(mNode).append_child(name.toUtf8().constData());
    if (!child) throw XmlException(QStringLiteral("This node cannot hold an element"));
    return std::static_pointer_cast<XmlElement>(Wrap(mDocument, child.internal_object()));
}

XmlTextPtr XmlNode::AppendText(const QString& text)
{
    RequireText(text);
    // Text goes only under elements, which can always take a pcdata child.
    if (mAttribute || NodeType() != Type::Element) throw XmlException(QStringLiteral("Only an element can hold text"));
    pugi::xml_node child = pugi::xml_node(mNode).append_child(pugi::node_pcdata);
    const QByteArray bytes = text.toUtf8();
    child.set_value(bytes.constData(), size_t(bytes.size()));
    return std::static_pointer_cast<XmlText>(Wrap(mDocument, child.internal_object()));
}

XmlNodePtr XmlNode::AppendComment(const QString& text)
{
    RequireText(text);
    // Either would put "--" inside the written comment: "a-" would print as <!--a--->, which is
    // not well-formed.
    if (text.contains(QStringLiteral("--")) || text.endsWith(u'-'))
        throw XmlException(QStringLiteral("A comment cannot hold \"--\" or end with \"-\""));
    if (mAttribute) throw XmlException(QStringLiteral("An attribute cannot hold a comment"));
    pugi::xml_node child = pugi::xml_node(mNode).append_child(pugi::node_comment);
    if (!child) throw XmlException(QStringLiteral("This node cannot hold a comment"));
    child.set_value(text.toUtf8().constData());
    return Wrap(mDocument, child.internal_object());
}

void XmlNode::RemoveChild(const XmlNodePtr& child)
{
    // The child must be a node, not an attribute, from the same document, and its direct parent
    // must be this node; anything else is refused before pugixml removes it.
    if (!child || child->mAttribute || mAttribute || child->mDocument != mDocument
        || pugi::xml_node(child->mNode).parent() != pugi::xml_node(mNode))
        throw XmlException(QStringLiteral("Not a child of this node"));
    pugi::xml_node(mNode).remove_child(pugi::xml_node(child->mNode));
}

bool XmlNode::IsSameNode(const XmlNodePtr& other) const
{
    // Compares all three pointers, because wrappers are rebuilt on each access and their own
    // addresses differ.
    return other && other->mDocument == mDocument && other->mNode == mNode && other->mAttribute == mAttribute;
}

QString XmlElement::GetAttribute(const QString& name) const
{
    // A missing attribute reads as empty text, because pugixml gives an empty value for a null
    // attribute.
    return Text(pugi::xml_node(mNode).attribute(name.toUtf8().constData()).value());
}

XmlAttributePtr XmlElement::GetAttributeNode(const QString& name) const
{
    const pugi::xml_attribute attribute = pugi::xml_node(mNode).attribute(name.toUtf8().constData());
    if (!attribute) return nullptr;
    return std::static_pointer_cast<XmlAttribute>(Wrap(mDocument, mNode, attribute.internal_object()));
}

void XmlElement::SetAttribute(const QString& name, const QString& value)
{
    if (!XmlNames::IsValidName(name)) throw XmlException(QStringLiteral("Invalid attribute name \"%1\"").arg(name));
    RequireText(value);
    const QByteArray key = name.toUtf8();
    pugi::xml_node node(mNode);
    // Reusing an existing attribute keeps names unique; a new attribute goes after the element's
    // others.
    pugi::xml_attribute attribute = node.attribute(key.constData());
    if (!attribute) attribute = node.append_attribute(key.constData());
    const QByteArray bytes = value.toUtf8();
    attribute.set_value(bytes.constData(), size_t(bytes.size()));
}

void XmlElement::RemoveAttribute(const QString& name)
{
    pugi::xml_node(mNode).remove_attribute(name.toUtf8().constData());
}

qint64 XmlElement::AttributeCount() const
{
    qint64 count = 0;
    for (pugi::xml_attribute a = pugi::xml_node(mNode).first_attribute(); a; a = a.next_attribute()) ++count;
    return count;
}

XmlAttributePtr XmlElement::Attribute(qint64 index) const
{
    if (index >= 0) {
        pugi::xml_attribute a = pugi::xml_node(mNode).first_attribute();
        // Uses the same walk and bounds rule as Child, over the attribute list.
        for (qint64 i = 0; a && i < index; ++i) a = a.next_attribute();
        if (a) return std::static_pointer_cast<XmlAttribute>(Wrap(mDocument, mNode, a.internal_object()));
    }
    throw OutOfBoundsException(QStringLiteral("No attribute at index %1").arg(index));
}

QString XmlAttribute::ToString() const
{
    // Written through a scratch element so the value is escaped as in a document.
    pugi::xml_document scratch;
    // With the one-letter holder, the printed form is "<a " plus the attribute plus "/>", so mid
    // drops three characters in front and two behind: <a n="v"/>, 10 characters, gives n="v".
    pugi::xml_node holder = scratch.append_child("a");
    holder.append_copy(pugi::xml_attribute(mAttribute));
    ByteWriter writer;
    holder.print(writer, PUGIXML_TEXT(""), pugi::format_raw);
    const QString text = QString::fromUtf8(writer.bytes);
    // "<a name="value"/>" -> "name="value""
    return text.mid(3, text.size() - 5);
}
