#pragma once
// The XML document model: nodes of a parsed or built document. A node object
// is a counted handle on one node of its document and keeps the whole
// document alive; two handles on the same node compare equal with IsSameNode.
#include <QString>
#include <memory>
#include <vector>

namespace pugi {
struct xml_node_struct;
struct xml_attribute_struct;
class xml_document;
} // namespace pugi

class XmlNode;
class XmlElement;
class XmlAttribute;
class XmlText;
class XmlDocument;
using XmlNodePtr = std::shared_ptr<XmlNode>;
using XmlElementPtr = std::shared_ptr<XmlElement>;
using XmlAttributePtr = std::shared_ptr<XmlAttribute>;
using XmlTextPtr = std::shared_ptr<XmlText>;
using XmlDocumentPtr = std::shared_ptr<XmlDocument>;
using XmlNodeList = std::vector<XmlNodePtr>;

class XmlNode {
public:
    enum class Type { Document, Element, Attribute, Text, CData, Comment, ProcessingInstruction, Other };

    virtual ~XmlNode() = default;

    Type NodeType() const;
    // Element, attribute and processing-instruction names; "" for the others.
    QString Name() const;
    // The text of a text, CDATA, comment or processing-instruction node and
    // the value of an attribute; "" for elements and documents.
    QString Value() const;
    // Sets that text; XmlException for a node without a value of its own and
    // for a text holding a NUL character.
    void SetValue(const QString& value);

    // Child nodes (attributes are not children).
    qint64 ChildCount() const;
    // OutOfBoundsException outside 0 .. ChildCount() - 1.
    XmlNodePtr Child(qint64 index) const;
    XmlNodePtr FirstChild() const;
    XmlNodePtr LastChild() const;
    XmlNodePtr NextSibling() const;
    XmlNodePtr PreviousSibling() const;
    // The containing node (the owner element for an attribute); nullptr for the document.
    XmlNodePtr Parent() const;
    XmlDocumentPtr OwnerDocument() const;

    // The nodes an XPath expression selects with this node as context, in
    // document order. XmlException for an expression that does not compile.
    // An empty expression selects nothing.
    XmlNodeList Xql(const QString& query) const;

    // The node and everything beneath it as XML text, without declaration
    // or indentation.
    virtual QString ToString() const;

    // Appends a new element, text or comment as the last child of this
    // element or document. XmlException for a name that is not a valid XML
    // name, for a NUL character in a text, and when this node cannot hold children.
    XmlElementPtr AppendElement(const QString& name);
    XmlTextPtr AppendText(const QString& text);
    XmlNodePtr AppendComment(const QString& text);
    // Removes a child of this node with everything beneath it.
    void RemoveChild(const XmlNodePtr& child);

    bool IsSameNode(const XmlNodePtr& other) const;

protected:
    XmlNode(std::shared_ptr<pugi::xml_document> document, pugi::xml_node_struct* node,
            pugi::xml_attribute_struct* attribute = nullptr);

    // A handle of the right class for a node (or an attribute of node) of document.
    static XmlNodePtr Wrap(const std::shared_ptr<pugi::xml_document>& document, pugi::xml_node_struct* node,
                           pugi::xml_attribute_struct* attribute = nullptr);

    std::shared_ptr<pugi::xml_document> mDocument;
    pugi::xml_node_struct* mNode = nullptr;
    pugi::xml_attribute_struct* mAttribute = nullptr;

    friend class XmlDocument;
};

class XmlElement final : public XmlNode {
public:
    // The attribute's value; "" when the element has none of that name.
    QString GetAttribute(const QString& name) const;
    XmlAttributePtr GetAttributeNode(const QString& name) const;
    // Sets or adds an attribute; XmlException for an invalid name or a NUL in the value.
    void SetAttribute(const QString& name, const QString& value);
    void RemoveAttribute(const QString& name);
    qint64 AttributeCount() const;
    XmlAttributePtr Attribute(qint64 index) const;

private:
    using XmlNode::XmlNode;
    friend class XmlNode;
};

class XmlAttribute final : public XmlNode {
public:
    QString ToString() const override;

private:
    using XmlNode::XmlNode;
    friend class XmlNode;
};

// A text or CDATA node.
class XmlText final : public XmlNode {
private:
    using XmlNode::XmlNode;
    friend class XmlNode;
};
