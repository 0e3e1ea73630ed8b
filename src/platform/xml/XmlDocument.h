#pragma once
// An XML document: parsed from text or a file, or built node by node, and
// written as text or to a file. Parsing never reads a DTD or expands an
// entity beyond the five predefined ones and character references.
#include "platform/files/FolderItem.h"
#include "platform/xml/XmlNode.h"

#include <QByteArray>

#include <optional>

class XmlDocument final : public XmlNode {
public:
    // An empty document (no children).
    static XmlDocumentPtr Create();
    // XmlException with the parser's error number (ErrorNumber) when the text
    // is not well-formed XML with one root element.
    static XmlDocumentPtr Parse(const QString& text);
    // Bytes in any encoding the document declares or marks (UTF-8 without either).
    static XmlDocumentPtr ParseBytes(const QByteArray& bytes);
    // The file's content, read where a save to it would write (along its
    // links under the walk's rule); XmlException also when the file cannot be
    // read (error number 1 for a missing file, 2 for a read error,
    // LinkNotFollowed for a link the rule refuses) and, with
    // maxBytes, when it holds more than that (FileTooLarge), which the read
    // itself finds, so a file swapped or grown after a look at its size is
    // read no further than the limit.
    static XmlDocumentPtr Load(const FolderItemPtr& file, std::optional<qint64> maxBytes = std::nullopt);

    // The root element; nullptr when there is none yet.
    XmlElementPtr DocumentElement() const;

    // UTF-8 text with an XML declaration, without indentation.
    QByteArray ToBytes() const;
    QString ToString() const override;
    // Writes ToBytes() to the file, replacing what it held (IOException on failure).
    void SaveXml(const FolderItemPtr& file) const;

    // The parser's error numbers.
    enum ErrorNumber : qint64 {
        FileNotFound = 1,
        ReadError = 2,
        OutOfMemory = 3,
        FileTooLarge = 100,    // outside the parser's own numbers
        LinkNotFollowed = 101, // a link on the way that another user may change; the message says which
    };

private:
    using XmlNode::XmlNode;
    static XmlDocumentPtr Adopt(std::shared_ptr<pugi::xml_document> document);
    friend class XmlNode;
};
