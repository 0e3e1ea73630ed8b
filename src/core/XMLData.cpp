/*
 * Parses a string or file into a view of its root element, or a view without node on failure.
 * Every typed getter goes through GetVariable, which takes the first XQL hit and yields an
 * attribute's value or an element's first child's value. The getters then convert that text:
 * integer, double, boolean, URL or HTML decoding, colour, date or file reference. They fall back
 * to the caller's default when GetVariable finds nothing; GetColor also does so when the text is
 * no colour. A view without node answers every getter with its default or an empty result, so
 * calls can be chained through GetXMLData without null checks.
 */
#include "core/XMLData.h"

#include "core/GlobalMethods.h"
#include "core/UniversalExtension.h"
#include "core/XMLExtension.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Host.h"
#include "platform/values/LineEndings.h"
#include "platform/values/NumberFormat.h"
#include "platform/values/URLCoding.h"
#include "storage/SmartFolderItem.h"

#include <QHash>

namespace {

XMLDataPtr WithoutNode() { return std::make_shared<XMLData>(); }

void Report(const QString& text, bool showErrors)
{
    // The caller's result is the same either way; showErrors only decides whether the text goes to
    // the host's plain message box or to a line in the debug log.
    if (showErrors)
        Host().ShowPlainMessage(text);
    else
        System::DebugLog(text);
}

// Numeric character references and the named ones of HTML's common set.
QString DecodeHTML(const QString& text)
{
    // A function-local static, so the table is built once, on first use.
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},        {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},         {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},       {QStringLiteral("nbsp"), QStringLiteral("\u00A0")},
        {QStringLiteral("copy"), QStringLiteral("\u00A9")},  {QStringLiteral("reg"), QStringLiteral("\u00AE")},
        {QStringLiteral("trade"), QStringLiteral("\u2122")}, {QStringLiteral("hellip"), QStringLiteral("\u2026")},
        {QStringLiteral("ndash"), QStringLiteral("\u2013")}, {QStringLiteral("mdash"), QStringLiteral("\u2014")},
        {QStringLiteral("lsquo"), QStringLiteral("\u2018")}, {QStringLiteral("rsquo"), QStringLiteral("\u2019")},
        {QStringLiteral("ldquo"), QStringLiteral("\u201C")}, {QStringLiteral("rdquo"), QStringLiteral("\u201D")},
        {QStringLiteral("euro"), QStringLiteral("\u20AC")},
    };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A reference is only tried where '&' has a ';' somewhere after it; end is -1 for every
        // other character, which is copied as it stands.
        const qsizetype end = text.at(i) == u'&' ? text.indexOf(u';', i + 1) : -1;
        // A name longer than 11 characters is not taken as a reference, which also keeps a stray
        // '&' from reaching a far-off ';'. For example, "&amp;" has end - i = 4 and a name of 3
        // characters.
        if (end < 0 || end - i > 12) {
            out += text.at(i);
            continue;
        }
        const QString name = text.mid(i + 1, end - i - 1);
        QString replacement;
        if (name.startsWith(u'#')) {
            bool ok = false;
            // "#x41" or "#X41" reads the digits as hex, and "#65" reads them as decimal; both give
            // 65, the letter 'A'. A bare "#x" leaves ok false.
            const uint code = (name.size() > 1 && (name.at(1) == u'x' || name.at(1) == u'X'))
                                  ? name.mid(2).toUInt(&ok, 16)
                                  : name.mid(1).toUInt(&ok, 10);
            // Zero, values beyond U+10FFFF and surrogate halves have no character of their own, so
            // such references are left as text.
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t c = code;
                replacement = QString::fromUcs4(&c, 1);
            }
        } else {
            replacement = named.value(name);
        }
        // An unknown name or an unreadable number copies only the '&' and scanning goes on after
        // it, so "&foo;" comes out as "&foo;".
        if (replacement.isEmpty()) {
            out += text.at(i);
            continue;
        }
        out += replacement;
        // Jumps to the ';'; the loop's ++i then moves past it.
        i = end;
    }
    return out;
}

} // namespace

XMLData::XMLData(XmlNodePtr node) : mNode(std::move(node)) {}

XMLDataPtr XMLData::CreateFromString(const QString& text, bool showErrors)
{
    // An empty text is no error: it gives no report, just a view without node.
    if (text.isEmpty()) return WithoutNode();
    XmlDocumentPtr doc;
    try {
        // Only XmlException is turned into a report; any other exception passes on to the caller.
        doc = XmlDocument::Parse(text);
    } catch (const XmlException& e) {
        Report(QStringLiteral("The string could not be parsed as XML.") + EndOfLine() + EndOfLine()
                   + QStringLiteral("Defaults will be used if applicable.") + EndOfLine() + EndOfLine()
                   + QStringLiteral("Error Code: ") + QString::number(e.ErrorNumber),
               showErrors);
        return WithoutNode();
    }
    // The root element rather than the document, so every path is relative to the root.
    return std::make_shared<XMLData>(doc->DocumentElement());
}

XMLDataPtr XMLData::CreateFromFile(const FolderItemPtr& file, bool showErrors, std::optional<qint64> maxBytes)
{
    // A missing file is handled like an empty text, with no message.
    if (!file || !file->Exists()) return WithoutNode();
    XmlDocumentPtr doc;
    try {
        doc = XmlDocument::Load(file, maxBytes);
    } catch (const XmlException& e) {
        // "throw;" rethrows the caught exception object unchanged, before any report, so nothing
        // is shown or logged for these two here.
        if (e.ErrorNumber == XmlDocument::FileTooLarge || e.ErrorNumber == XmlDocument::LinkNotFollowed) throw;
        Report(QStringLiteral("The file \"") + file->DisplayName() + QStringLiteral("\" could not be read.")
                   + EndOfLine() + EndOfLine()
                   + QStringLiteral("The current user may not have permissions to read this file, or the XML syntax "
                                    "could be invalid. Defaults will be used if applicable.")
                   + EndOfLine() + EndOfLine() + QStringLiteral("Error Code:") + QString::number(e.ErrorNumber),
               showErrors);
        return WithoutNode();
    }
    return std::make_shared<XMLData>(doc->DocumentElement());
}

std::optional<QString> XMLData::GetVariable(const QString& path) const
{
    if (!mNode) return std::nullopt;
    // Only the first hit counts; GetRawStrings returns them all.
    const XmlNodeList hits = mNode->Xql(path);
    if (hits.empty()) return std::nullopt;
    const XmlNodePtr& hit = hits.front();
    switch (hit->NodeType()) {
    case XmlNode::Type::Attribute: return hit->Value();
    case XmlNode::Type::Element:
        // Only the first child is read, so text split across several children (by a comment, for
        // example) yields just its first part.
        if (const XmlNodePtr first = hit->FirstChild()) return first->Value();
        return std::nullopt;
    default: return std::nullopt;
    }
}

QString XMLData::GetRawString(const QString& path, const QString& defaultValue) const
{
    return GetVariable(path).value_or(defaultValue);
}

qint64 XMLData::GetInteger(const QString& path, qint64 defaultValue) const
{
    const std::optional<QString> found = GetVariable(path);
    // Goes through IntegerFromText, so "12.9" gives 12, "-3.7" gives -3, and text beyond the
    // 64-bit range is clamped rather than overflowing.
    return found ? XMLExtension::IntegerFromText(*found) : defaultValue;
}

double XMLData::GetDouble(const QString& path, double defaultValue) const
{
    const std::optional<QString> found = GetVariable(path);
    return found ? Val(*found) : defaultValue;
}

bool XMLData::GetBoolean(const QString& path, bool defaultValue) const
{
    const std::optional<QString> found = GetVariable(path);
    // An attribute that is present but empty reads False through CBool, not the default; "no",
    // "off" and "false" in any letter case also read False.
    return found ? GlobalMethods::CBool(*found) : defaultValue;
}

QString XMLData::GetURLDecodedString(const QString& path, const QString& defaultValue, bool raw) const
{
    const std::optional<QString> found = GetVariable(path);
    if (!found) return defaultValue;
    // Latin-1 maps each byte 0-255 to exactly one character and back, which is what keeps the
    // decoded bytes intact.
    if (raw) return QString::fromLatin1(DecodingFromURLMBS(*found));
    return UniversalExtension::DecodingFromURLTPX(*found);
}

QByteArray XMLData::GetURLDecodedBytes(const QString& path, const QByteArray& defaultValue) const
{
    const std::optional<QString> found = GetVariable(path);
    return found ? DecodingFromURLMBS(*found) : defaultValue;
}

QString XMLData::GetHTMLDecodedString(const QString& path, const QString& defaultValue) const
{
    const std::optional<QString> found = GetVariable(path);
    return found ? DecodeHTML(*found) : defaultValue;
}

QColor XMLData::GetColor(const QString& path, const QColor& defaultValue) const
{
    const std::optional<QString> found = GetVariable(path);
    // Text that is no colour also gives the default, because ColorFromText's exception is caught
    // here.
    if (!found) return defaultValue;
    try {
        return XMLExtension::ColorFromText(*found);
    } catch (const InvalidArgumentException&) {
        return defaultValue;
    }
}

std::optional<DateTime> XMLData::GetDate(const QString& path, const std::optional<DateTime>& defaultValue) const
{
    const std::optional<QString> found = GetVariable(path);
    if (!found) return defaultValue;
    // Any found text becomes a date, even one that holds no number; only a missing value gives the
    // default.
    return DateTime(Val(*found));
}

SmartFolderItemTPXPtr XMLData::GetSmartFile(const QString& path, const SmartFolderItemTPXPtr& defaultValue) const
{
    const std::optional<QString> found = GetVariable(path);
    if (!found) return defaultValue;
    // The decoded bytes are read as UTF-8 before they become a reference.
    return SmartFolderItemTPX::Create(QString::fromUtf8(DecodingFromURLMBS(*found)));
}

FolderItemPtr XMLData::GetFile(const QString& path, const FolderItemPtr& defaultValue) const
{
    const std::optional<QString> found = GetVariable(path);
    if (!found) return defaultValue;
    const SmartFolderItemTPXPtr reference = SmartFolderItemTPX::Create(QString::fromUtf8(DecodingFromURLMBS(*found)));
    // A text that yields no reference and a reference whose GetFile finds nothing both give
    // nullptr here, not the default.
    return reference ? reference->GetFile() : nullptr;
}

QStringList XMLData::GetArray(const QString& path, const QString& elementName, bool decode, bool raw) const
{
    QStringList values;
    if (!mNode) return values;
    // For an empty path GetNode returns this node itself, so GetArray("", name, ...) reads this
    // node's own children.
    const XmlNodePtr list = GetNode(path);
    if (!list) return values;
    for (XmlNodePtr child = list->FirstChild(); child; child = child->NextSibling()) {
        // Children with other names are skipped, so a mixed list keeps only the wanted entries.
        if (child->Name().compare(elementName, Qt::CaseInsensitive) != 0) continue;
        const XmlNodePtr first = child->FirstChild();
        // An empty child element still adds an empty string, unlike GetVariable, so entries stay
        // one per matching element.
        const QString value = first ? first->Value() : QString();
        if (!decode)
            values << value;
        else if (raw)
            values << QString::fromLatin1(DecodingFromURLMBS(value));
        else
            values << UniversalExtension::DecodingFromURLTPX(value);
    }
    return values;
}

QStringList XMLData::GetRawStrings(const QString& path) const
{
    QStringList values;
    if (!mNode) return values;
    // Every hit, in the order Xql returns them; hits of other node kinds and empty elements add
    // nothing.
    for (const XmlNodePtr& hit : mNode->Xql(path)) {
        if (hit->NodeType() == XmlNode::Type::Attribute) {
            values << hit->Value();
        } else if (hit->NodeType() == XmlNode::Type::Element) {
            if (const XmlNodePtr first = hit->FirstChild()) values << first->Value();
        }
    }
    return values;
}

// Unlike the getters, this counts a hit that GetVariable would reject, such as an empty element or
// a node of another kind.
bool XMLData::HasValue(const QString& path) const { return mNode && !mNode->Xql(path).empty(); }

XmlNodePtr XMLData::GetNode(const QString& path) const
{
    if (!mNode) return nullptr;
    // An empty path is never handed to Xql; it stands for this node.
    if (path.isEmpty()) return mNode;
    const XmlNodeList hits = mNode->Xql(path);
    return hits.empty() ? nullptr : hits.front();
}

// Wraps even a null node, so a chain of GetXMLData calls can go on and ends in defaults.
XMLDataPtr XMLData::GetXMLData(const QString& path) const { return std::make_shared<XMLData>(GetNode(path)); }

QString XMLData::GetAttribute(const QString& name, const QString& defaultValue) const
{
    // Only element nodes have attributes; any other node, or no node at all, gives the default.
    const auto element = std::dynamic_pointer_cast<XmlElement>(mNode);
    if (!element) return defaultValue;
    const QString value = element->GetAttribute(name);
    // An attribute that is present with an empty value cannot be told apart from a missing one.
    return value.isEmpty() ? defaultValue : value;
}

QString XMLData::GetElementName() const { return mNode ? mNode->Name() : QString(); }

QString XMLData::ToString() const { return mNode ? mNode->ToString() : QString(); }
