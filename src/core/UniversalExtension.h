#pragma once
// Conversions applied wherever text or numbers cross a boundary of the
// program: giving outside text a definite encoding, writing numbers, integer
// lists, registry key names, URL-decoded values and arrays held in Variants.
#include "platform/runtime/Exceptions.h"
#include "platform/values/TextEncoding.h"
#include "platform/values/Variant.h"

#include <QString>

#include <memory>
#include <vector>

namespace UniversalExtension {

// Bytes from outside (a file, an HTTP body, a tool's output) as text. Bytes
// labelled UTF-8 are taken as they are, NULs included. Unlabelled bytes get
// the first of UTF-8, UTF-16LE, UTF-16BE, UTF-16 and the system code page
// under which they are valid; any other label is converted; what still has
// no encoding is read in the system code page (and, when even that cannot
// be done, logged and kept byte for byte). NULs are removed from every text
// that was not labelled UTF-8.
QString EnsureUTF8EncodingTPX(const EncodedText& text);
// Bytes without a label.
QString EnsureUTF8EncodingTPX(const QByteArray& unlabelled);
// Program text is already definite: it comes back unchanged.
QString EnsureUTF8EncodingTPX(const QString& text);

// The number as text: decimals -1 writes an integral value without decimals
// (and without grouping marks) and any other with at most two; decimals n > 0
// exactly n; 0 (or below -1) none. Grouping puts "," between groups of three.
QString Double2StrTPX(double value, bool grouping, qint64 decimals);

// The values in decimal, joined by the separator.
QString JoinIntegerArrayTPX(const std::vector<qint64>& values, const QString& separator);
// The text split at every separator (letter case ignored), each field read by
// Val and truncated toward zero; the empty text gives no values.
std::vector<qint64> SplitIntegerArrayTPX(const QString& text, const QString& separator);

// The text after the last backslash of a registry path.
QString FolderNameTPX(const QString& path);
// The same for a registry item (anything with Path()); NilObjectException for none.
template <class Item>
QString FolderNameTPX(const std::shared_ptr<Item>& item)
{
    if (!item) throw NilObjectException(QStringLiteral("The registry item is Nil."));
    return FolderNameTPX(item->Path());
}

// "Yes" or "No".
QString ToEnglishTPX(bool value);

// Percent-decoded bytes given a definite encoding.
QString DecodingFromURLTPX(const QString& text);

// The elements of an array of any element kind held in the value, as Variants
// (nested arrays of Variants stay nested); empty for Nil, a scalar, an object
// or an element kind without conversion.
std::vector<Variant> ArrayValueTPX(const Variant& value);

} // namespace UniversalExtension
