/*
 * Builds a RegistryValue for each kind, setting only the field that kind uses. Values compare by
 * kind and that field alone, and convert to and from a Variant. Booleans and Binary do not survive
 * the round trip: a Boolean comes back as Int32, and Binary as a String.
 */
#include "platform/registry/RegistryValue.h"

RegistryValue RegistryValue::FromString(const QString& text)
{
    RegistryValue v;
    v.Kind = RegistryValueKind::String;
    v.Text = text;
    return v;
}

RegistryValue RegistryValue::FromExpandString(const QString& text)
{
    RegistryValue v;
    v.Kind = RegistryValueKind::ExpandString;
    v.Text = text;
    return v;
}

RegistryValue RegistryValue::FromMultiString(const QStringList& lines)
{
    RegistryValue v;
    v.Kind = RegistryValueKind::MultiString;
    // The lines are stored as one text with NUL separators, so {"a","b"} becomes "a\0b". An empty
    // list and a list of one empty line both give empty text.
    v.Text = lines.join(QChar(u'\0'));
    return v;
}

RegistryValue RegistryValue::FromInt32(qint32 number)
{
    RegistryValue v;
    v.Kind = RegistryValueKind::Integer;
    v.Number = number;
    return v;
}

RegistryValue RegistryValue::FromInt64(qint64 number)
{
    RegistryValue v;
    v.Kind = RegistryValueKind::Int64;
    v.Number = number;
    return v;
}

RegistryValue RegistryValue::FromBinary(const QByteArray& bytes)
{
    RegistryValue v;
    v.Kind = RegistryValueKind::Binary;
    v.Bytes = bytes;
    return v;
}

bool RegistryValue::operator==(const RegistryValue& other) const
{
    // Only the field the kind uses is compared, so fields left over from other kinds never make
    // two values differ.
    if (Kind != other.Kind) return false;
    switch (Kind) {
    case RegistryValueKind::Integer:
    case RegistryValueKind::Int64: return Number == other.Number;
    case RegistryValueKind::Binary: return Bytes == other.Bytes;
    default: return Text == other.Text;
    }
}

RegistryValue RegistryValue::FromVariant(const Variant& value)
{
    switch (value.Type()) {
    case Variant::TypeInt32: return FromInt32(value.Int32Value());
    case Variant::TypeInt64: return FromInt64(value.Int64Value());
    // The Integer 1 or 0 reads back as an Int32, not a Boolean.
    case Variant::TypeBoolean: return FromInt32(value.BooleanValue() ? 1 : 0);
    default: return FromString(value.StringValue());
    }
}

Variant RegistryValue::ToVariant() const
{
    switch (Kind) {
    case RegistryValueKind::Integer: return Variant(qint32(Number));
    case RegistryValueKind::Int64: return Variant(qint64(Number));
    // Each byte becomes the character with the same code (0–255), so the bytes can be recovered
    // from the string.
    case RegistryValueKind::Binary: return Variant(QString::fromLatin1(Bytes));
    default: return Variant(Text);
    }
}
