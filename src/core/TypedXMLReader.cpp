// The typed XML reader: a dictionary back from XML whose elements name their values' kinds.
#include "core/ExtensionDate.h"
#include "core/GlobalMethods.h"
#include "core/UniversalExtension.h"
#include "core/XMLData.h"
#include "core/XMLExtension.h"
#include "platform/runtime/Exceptions.h"
#include "platform/values/NumberFormat.h"
#include "platform/values/TextEncoding.h"
#include "platform/values/URLCoding.h"
#include "storage/SmartFolderItem.h"

#include "platform/graphics/Picture.h"

#include <QImage>

#include <algorithm>

namespace XMLExtension {

namespace {

QString Datatype(const XmlNodePtr& node)
{
    // Only elements carry the attribute, so other nodes give empty text, which Parse treats as
    // untyped.
    const auto element = std::dynamic_pointer_cast<XmlElement>(node);
    return element ? element->GetAttribute(QStringLiteral("datatype")) : QString();
}

// The index in an array element's name: the text after the first "array_" up
// to the next one.
qint64 ArrayIndex(const QString& name)
{
    // For example, "array_12" gives 12 and "array_3array_4" gives 3. A name without the marker
    // gives 0. The marker matches in either case.
    const QString marker = QStringLiteral("array_");
    const qsizetype start = name.indexOf(marker, 0, Qt::CaseInsensitive);
    if (start < 0) return 0;
    const qsizetype from = start + marker.size();
    const qsizetype next = name.indexOf(marker, from, Qt::CaseInsensitive);
    return IntegerFromText(next < 0 ? name.mid(from) : name.mid(from, next - from));
}

Variant Image(const QString& text, const char* format)
{
    // Data that does not decode gives a null image and so a null Variant. A null format lets Qt
    // guess the format from the data.
    const QImage image = QImage::fromData(DecodingFromURLMBS(text), format);
    if (image.isNull()) return Variant();
    return Variant(Picture::FromImage(image));
}

Variant Parse(const XmlNodePtr& node, int depth)
{
    // The depth limit bounds recursion through nested dictionaries and arrays, raising
    // XmlException beyond it.
    if (depth > kMaxTypedXMLDepth)
        throw XmlException(QStringLiteral("The document nests more than %1 levels deep").arg(kMaxTypedXMLDepth));
    const XmlNodePtr first = node->FirstChild();
    // A childless node gives its own value as text, whatever its datatype.
    if (!first) return Variant(node->Value());
    // Scalar kinds read only the first child's value.
    const QString text = first->Value();
    const QString datatype = Datatype(node);
    // Datatype names match in either case.
    auto is = [&](const char* name) { return datatype.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };

    if (is("Boolean")) return Variant(GlobalMethods::CBool(text));
    if (is("Color")) {
        try {
            return Variant(ColorFromText(text));
        } catch (const InvalidArgumentException&) {
            // Colour text that cannot be read gives the colour for framework value 0 and does not
            // fail.
            return Variant(ColorFromFrameworkValue(0));
        }
    }
    // All three time-stamp kinds go through the one parser, and its optional result is wrapped as
    // it is.
    if (is("SQLDateTime") || is("GMTTimeStampTPX") || is("ISO8601TimeStampTPX"))
        return Variant(ExtensionDate::ParseTimeStampTPX(text));
    if (is("Double")) return Variant(Val(text));
    if (is("Integer")) return Variant(IntegerFromText(text));
    if (is("Dictionary")) {
        auto dict = std::make_shared<Dictionary>();
        // Children without a datatype are skipped. Each typed child becomes a key named by its
        // element and is parsed one level deeper.
        for (XmlNodePtr child = first; child; child = child->NextSibling())
            if (!Datatype(child).isEmpty()) dict->SetValue(Variant(child->Name()), Parse(child, depth + 1));
        return Variant(dict);
    }
    if (is("SmartFolderItemTPX"))
        return Variant(SmartFolderItemTPX::Create(QString::fromUtf8(DecodingFromURLMBS(text))));
    if (is("Picture")) return Image(text, nullptr);
    if (is("PNGPicture")) return Image(text, "PNG");
    // Single is read as a double and then narrowed to float.
    if (is("Single")) return Variant(float(Val(text)));
    // String text is URL-decoded to bytes and its encoding guessed, since it carries no label.
    if (is("String"))
        return Variant(UniversalExtension::EnsureUTF8EncodingTPX(EncodedText{DecodingFromURLMBS(text), std::nullopt}));
    if (is("Array")) {
        std::vector<std::pair<qint64, Variant>> entries;
        for (XmlNodePtr child = first; child; child = child->NextSibling())
            if (!Datatype(child).isEmpty()) entries.emplace_back(ArrayIndex(child->Name()), Parse(child, depth + 1));
        // Entries are sorted by the index in their names. The sort is stable, so equal indexes
        // keep document order. Gaps close up: indexes 0, 2 and 5 give a three-value array.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Variant> values;
        values.reserve(entries.size());
        for (auto& entry : entries) values.push_back(std::move(entry.second));
        return Variant::ArrayOf(values);
    }
    // An element with no datatype gives its first child's text. An unrecognised datatype gives a
    // null Variant.
    if (datatype.isEmpty()) return Variant(text);
    return Variant();
}

} // namespace

Variant ToDictionaryFromXMLTPX_ParseNode(const XmlNodePtr& node)
{
    if (!node) throw NilObjectException(QStringLiteral("The XML node is missing"));
    return Parse(node, 0);
}

DictionaryPtr AsDictionaryFromXMLStringTPX(const QString& text)
{
    // Empty text gives no dictionary, and so does a document whose root node is missing.
    if (text.isEmpty()) return nullptr;
    const XMLDataPtr view = XMLData::CreateFromString(text, false);
    const XmlNodePtr root = view->GetNode(QString());
    if (!root) return nullptr;
    auto dict = std::make_shared<Dictionary>();
    for (XmlNodePtr child = root->FirstChild(); child; child = child->NextSibling()) {
        // Top-level children start at depth 1. Untyped children are kept here as text, unlike
        // inside a typed Dictionary. Null results, such as from an unknown datatype or an
        // unreadable picture, are left out.
        const Variant value = Parse(child, 1);
        if (!value.IsNull()) dict->SetValue(Variant(child->Name()), value);
    }
    return dict;
}

} // namespace XMLExtension
