// The typed XML writer: a dictionary as XML whose elements name their values' kinds.
#include "core/ExtensionDate.h"
#include "core/UniversalExtension.h"
#include "core/XMLExtension.h"
#include "platform/runtime/Exceptions.h"
#include "platform/values/NumberFormat.h"
#include "platform/values/URLCoding.h"
#include "storage/SmartFolderItem.h"

#include <QBuffer>
#include "platform/graphics/Picture.h"

#include <QImage>

namespace XMLExtension {

namespace {

// The element name for a key: numbers and names beginning with a digit get
// a leading "_", blanks become "_r". Only the first rule that fits applies.
QString ElementName(const QString& key)
{
    // An empty key stays empty.
    if (key.isEmpty()) return key;
    // For example, "x y" becomes "x_ry" and "7up" becomes "_7up". Once the blank rule has applied,
    // a leading digit is left as it is.
    if (IsNumeric(key)) return u'_' + key;
    if (key.contains(u' ')) return QString(key).replace(u' ', QStringLiteral("_r"));
    // Only ASCII digits count, so a digit from another script is left unchanged.
    if (key.at(0).isDigit() && key.at(0).unicode() < 128) return u'_' + key;
    return key;
}

void Scalar(const XmlElementPtr& element, const QString& text, const QString& datatype)
{
    // The reader looks up the datatype attribute to pick how the text is read.
    element->AppendText(text);
    element->SetAttribute(QStringLiteral("datatype"), datatype);
}

QString PNGText(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is written into memory and URL-encoded, matching the reader's PNGPicture kind.
    image.save(&buffer, "PNG");
    return EncodingToURLMBS(png);
}

// Declared ahead because dictionaries and arrays recurse back into it.
void Process(const XmlNodePtr& parent, const QString& name, const Variant& value, int depth);

void ProcessDictionary(const XmlElementPtr& element, const Dictionary& dict, int depth)
{
    // Children go one level deeper, each named by its key's string form; Process leaves out null
    // values.
    for (qint64 i = 0; i < dict.Count(); ++i) Process(element, dict.Key(i).StringValue(), dict.ValueAt(i), depth + 1);
    element->SetAttribute(QStringLiteral("datatype"), QStringLiteral("Dictionary"));
}

void ProcessArray(const XmlElementPtr& element, const Variant& array, int depth)
{
    // Only arrays whose element type is one of the listed kinds get items. The index in each
    // item's name lets the reader restore the order.
    const int kind = array.ArrayElementType();
    switch (kind) {
    case Variant::TypeBoolean:
    case Variant::TypeColor:
    case Variant::TypeDateTime:
    case Variant::TypeDouble:
    case Variant::TypeInt32:
    case Variant::TypeInt64:
    case Variant::TypeSingle:
    case Variant::TypeString:
        for (qint64 i = 0; i < array.ArrayCount(); ++i)
            Process(element, QStringLiteral("array_") + QString::number(i), array.ArrayElement(i), depth + 1);
        break;
    case Variant::TypeObject: {
        // Object arrays are turned into plain Variants through ArrayValueTPX before each item is
        // checked.
        const std::vector<Variant> values = UniversalExtension::ArrayValueTPX(array);
        for (size_t i = 0; i < values.size(); ++i) {
            const Variant& item = values[i];
            // Of objects, only dictionaries go into arrays; the index of a skipped one stays unused.
            if (item.IsObject() && !item.ObjectValue<Dictionary>()) continue;
            Process(element, QStringLiteral("array_") + QString::number(i), item, depth + 1);
        }
        break;
    }
    default: return; // an element kind typed XML has no form for: the element stays empty
    }
    // Only the listed kinds reach this line, so an unsupported array's element gets no datatype.
    element->SetAttribute(QStringLiteral("datatype"), QStringLiteral("Array"));
}

void Process(const XmlNodePtr& parent, const QString& name, const Variant& value, int depth)
{
    // A null value writes no element at all, so it is missing after a round trip.
    if (value.IsNull()) return;
    if (depth > kMaxTypedXMLDepth)
        throw XmlException(QStringLiteral("The value is nested more than %1 levels deep").arg(kMaxTypedXMLDepth));

    // The element is appended before the type is known, so an unsupported value or object leaves
    // an empty, untyped element behind.
    const XmlElementPtr element = parent->AppendElement(ElementName(name));
    switch (value.Type()) {
    case Variant::TypeBoolean:
        return Scalar(element, value.BooleanValue() ? QStringLiteral("True") : QStringLiteral("False"),
                      QStringLiteral("Boolean"));
    case Variant::TypeColor: return Scalar(element, ColorText(value.ColorValue()), QStringLiteral("Color"));
    case Variant::TypeDate:
    case Variant::TypeDateTime:
        // Date and DateTime both become ISO 8601 time stamps, so a Date reads back through the
        // time-stamp parser.
        return Scalar(element, ExtensionDate::ISO8601TimeStampTPX(*value.DateTimeValue()),
                      QStringLiteral("ISO8601TimeStampTPX"));
    case Variant::TypeDouble:
        // Doubles are written without grouping and with at most two decimals, because -1 asks for
        // up to two optional places.
        return Scalar(element, UniversalExtension::Double2StrTPX(value.DoubleValue(), false, -1),
                      QStringLiteral("Double"));
    case Variant::TypeInt32:
    // Both integer widths are written through Int64Value under the single Integer kind.
    case Variant::TypeInt64: return Scalar(element, QString::number(value.Int64Value()), QStringLiteral("Integer"));
    case Variant::TypeObject:
        // Object kinds are tried in order: dictionary, smart folder item, then picture. Any other
        // object leaves the element empty.
        if (const DictionaryPtr dict = value.ObjectValue<Dictionary>()) return ProcessDictionary(element, *dict, depth);
        if (const SmartFolderItemTPXPtr file = value.ObjectValue<SmartFolderItemTPX>())
            return Scalar(element, EncodingToURLMBS(file->GetXML()), QStringLiteral("SmartFolderItemTPX"));
        if (const PicturePtr picture = value.ObjectValue<Picture>())
            return Scalar(element, PNGText(picture->ToImage()), QStringLiteral("PNGPicture"));
        return;
    case Variant::TypeSingle: return Scalar(element, Str(value.SingleValue()), QStringLiteral("Single"));
    // Strings are URL-encoded, and the reader decodes them back to bytes before guessing their
    // encoding.
    case Variant::TypeString: return Scalar(element, EncodingToURLMBS(value.StringValue()), QStringLiteral("String"));
    case Variant::TypeArray: return ProcessArray(element, value, depth);
    default: return;
    }
}

} // namespace

void ToXMLStringTPX_ProcessDataType(const XmlNodePtr& parent, const QString& name, const Variant& value)
{
    if (!parent) throw NilObjectException(QStringLiteral("The XML parent node is missing"));
    // The top level starts at depth 0, so the limit counts nesting from here.
    Process(parent, name, value, 0);
}

QString AsXMLStringTPX(const DictionaryPtr& dict)
{
    const XmlDocumentPtr doc = XmlDocument::Create();
    // The whole dictionary is written under one element named "root".
    ToXMLStringTPX_ProcessDataType(doc, QStringLiteral("root"), Variant(dict));
    return doc->ToString();
}

} // namespace XMLExtension
