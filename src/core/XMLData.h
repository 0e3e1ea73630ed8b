#pragma once
// A read-only view of one XML node with typed getters. Each getter looks its
// value up by an XQL (XPath) path relative to the node and answers the
// caller's default whenever the path finds no value; a text or file that
// cannot be parsed gives a view without node, never an error.
#include "platform/files/FolderItem.h"
#include "platform/values/DateTime.h"
#include "platform/xml/XmlDocument.h"

#include <QColor>
#include <QStringList>

#include <memory>
#include <optional>

class XMLData;
using XMLDataPtr = std::shared_ptr<XMLData>;
class SmartFolderItemTPX;
using SmartFolderItemTPXPtr = std::shared_ptr<SmartFolderItemTPX>;

class XMLData {
public:
    explicit XMLData(XmlNodePtr node = nullptr);

    // A view of the parsed document's root element, whatever comments or
    // processing instructions precede it. An empty text gives a view without node silently; text
    // that does not parse gives one after a message in the plain message box
    // (showErrors) or the debug log.
    static XMLDataPtr CreateFromString(const QString& text, bool showErrors);
    // The same for a file; a nullptr or missing file gives a view without node silently.
    // A file holding more than maxBytes is read no further and raises
    // XmlException (XmlDocument::FileTooLarge), and so does a link on the way
    // that is not followed (XmlDocument::LinkNotFollowed): only the caller
    // knows what the file was meant to be, and so what to tell.
    static XMLDataPtr CreateFromFile(const FolderItemPtr& file, bool showErrors,
                                     std::optional<qint64> maxBytes = std::nullopt);

    bool Exists() const { return mNode != nullptr; }

    QString GetRawString(const QString& path, const QString& defaultValue) const;
    // The number the text begins with, truncated toward zero.
    qint64 GetInteger(const QString& path, qint64 defaultValue) const;
    double GetDouble(const QString& path, double defaultValue) const;
    bool GetBoolean(const QString& path, bool defaultValue) const;
    // Percent-decoded: with raw False as UTF-8-repaired text; with raw True
    // the decoded bytes, one character per byte (toLatin1() gives them back).
    QString GetURLDecodedString(const QString& path, const QString& defaultValue, bool raw) const;
    // The percent-decoded bytes.
    QByteArray GetURLDecodedBytes(const QString& path, const QByteArray& defaultValue) const;
    // Character references decoded.
    QString GetHTMLDecodedString(const QString& path, const QString& defaultValue) const;
    // "&hAARRGGBB"; the default for text of another form.
    QColor GetColor(const QString& path, const QColor& defaultValue) const;
    // The number of the text as seconds since 1970 GMT, in the local zone.
    std::optional<DateTime> GetDate(const QString& path, const std::optional<DateTime>& defaultValue) const;
    // A persistent file reference from the percent-decoded text; nullptr (not
    // the default) when a found text yields none.
    SmartFolderItemTPXPtr GetSmartFile(const QString& path, const SmartFolderItemTPXPtr& defaultValue) const;
    // The file that reference finds.
    FolderItemPtr GetFile(const QString& path, const FolderItemPtr& defaultValue) const;

    // The values of the children named elementName (letter case ignored) of
    // the node the path selects (an empty path: this node), in document order.
    QStringList GetArray(const QString& path, const QString& elementName, bool decode, bool raw) const;
    // The values of every attribute and non-empty element the path selects.
    QStringList GetRawStrings(const QString& path) const;

    // Whether the path selects anything at all (an empty element too).
    bool HasValue(const QString& path) const;
    // The first node the path selects; this node for an empty path.
    XmlNodePtr GetNode(const QString& path) const;
    // A view of GetNode(path); never nullptr.
    XMLDataPtr GetXMLData(const QString& path) const;

    // This node's own attribute; the default when it is missing or empty.
    QString GetAttribute(const QString& name, const QString& defaultValue) const;
    QString GetElementName() const;
    // The node as XML text.
    QString ToString() const;

private:
    // The value the path selects: an attribute's value or an element's first
    // child's value; nothing for no hit, an empty element or another kind of node.
    std::optional<QString> GetVariable(const QString& path) const;

    XmlNodePtr mNode;
};
