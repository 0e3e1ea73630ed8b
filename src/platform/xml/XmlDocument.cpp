/*
 * Creates XmlDocument wrappers over a pugixml document that is new, parsed from text or bytes, or
 * read from a file, and writes them back out as UTF-8. Each parse goes through FromBuffer with one
 * set of options. A parser failure becomes an XmlException whose number is pugixml's status, so
 * the header's numbers 1 to 3 match the parser's own. Load reports its own file errors before any
 * parsing. ToBytes supplies the one XML declaration that ToString and SaveXml both write.
 */
#include "platform/xml/XmlDocument.h"

#include "platform/files/BinaryStream.h"
#include "platform/files/LinkWalk.h"
#include "platform/runtime/Exceptions.h"

#include <pugixml.hpp>

namespace {

// Comments and processing instructions are kept, so a document that begins
// with one shows it as its first child; a DOCTYPE is skipped unread.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

struct ByteWriter final : pugi::xml_writer {
    QByteArray bytes;
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
};

// load_buffer copies the bytes, so the temporary from text.toUtf8() in Parse can be released after
// the call.
std::shared_ptr<pugi::xml_document> FromBuffer(const QByteArray& bytes, pugi::xml_encoding encoding)
{
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result = document->load_buffer(bytes.constData(), size_t(bytes.size()), kParseOptions,
                                                                encoding);
    if (!result)
        throw XmlException(
            QStringLiteral("%1 at offset %2").arg(QString::fromUtf8(result.description())).arg(result.offset),
            qint64(result.status));
    return document;
}

} // namespace

XmlDocumentPtr XmlDocument::Adopt(std::shared_ptr<pugi::xml_document> document)
{
    // The wrapped node is the document node itself, and the wrapper shares ownership of the tree,
    // so nodes taken from it keep the tree alive.
    pugi::xml_node_struct* root = document->internal_object();
    return XmlDocumentPtr(new XmlDocument(std::move(document), root));
}

XmlDocumentPtr XmlDocument::Create() { return Adopt(std::make_shared<pugi::xml_document>()); }

XmlDocumentPtr XmlDocument::Parse(const QString& text) { return Adopt(FromBuffer(text.toUtf8(), pugi::encoding_utf8)); }

XmlDocumentPtr XmlDocument::ParseBytes(const QByteArray& bytes)
{
    return Adopt(FromBuffer(bytes, pugi::encoding_auto));
}

XmlDocumentPtr XmlDocument::Load(const FolderItemPtr& file, std::optional<qint64> maxBytes)
{
    if (!file || !file->Exists()) throw XmlException(QStringLiteral("File not found"), FileNotFound);
    std::optional<QByteArray> bytes;
    try {
        const BinaryStreamPtr stream = BinaryStream::OpenAlongLinks(file);
        // ReadWithin gives no bytes when the content exceeds the limit, and the check after the
        // try turns that into FileTooLarge; without a limit the whole length is read.
        bytes = maxBytes ? stream->ReadWithin(*maxBytes) : stream->Read(stream->Length());
        stream->Close();
    } catch (const LinkWalk::NotFollowed& e) {
        throw XmlException(e.Message, LinkNotFollowed);
    } catch (const IOException& e) {
        throw XmlException(e.Message, ReadError);
    }
    if (!bytes) throw XmlException(QStringLiteral("The file holds more than %1 bytes").arg(*maxBytes), FileTooLarge);
    return ParseBytes(*bytes);
}

XmlElementPtr XmlDocument::DocumentElement() const
{
    const pugi::xml_node root = mDocument->document_element();
    if (!root) return nullptr;
    return std::static_pointer_cast<XmlElement>(Wrap(mDocument, root.internal_object()));
}

QByteArray XmlDocument::ToBytes() const
{
    ByteWriter writer;
    // kParseOptions leave out parse_declaration, so parsed declarations are not kept, and
    // format_no_declaration stops pugixml adding a second one; an empty document yields just this
    // declaration.
    writer.bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    mDocument->save(writer, PUGIXML_TEXT(""), pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.bytes;
}

QString XmlDocument::ToString() const { return QString::fromUtf8(ToBytes()); }

void XmlDocument::SaveXml(const FolderItemPtr& file) const
{
    const BinaryStreamPtr stream = BinaryStream::Create(file, true);
    stream->Write(ToBytes());
    stream->Close();
}
