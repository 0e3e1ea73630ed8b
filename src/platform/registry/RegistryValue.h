#pragma once
// One named value of a registry key: its kind, as the Windows registry has them,
// and its data.
#include "platform/values/Variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Kind codes as RegistryItem.KeyType reports them.
enum class RegistryValueKind : int {
    String = 0,       // text
    Integer = 1,      // 32-bit integer
    ExpandString = 2, // text with %VARIABLE% references, kept unexpanded
    MultiString = 3,  // several texts, separated by NUL characters
    Binary = 4,       // raw bytes
    Int64 = 5,        // 64-bit integer
};

struct RegistryValue {
    RegistryValueKind Kind = RegistryValueKind::String;
    QString Text;      // String, ExpandString, MultiString (NUL-separated)
    qint64 Number = 0; // Integer (within 32 bits), Int64
    QByteArray Bytes;  // Binary

    static RegistryValue FromString(const QString& text);
    static RegistryValue FromExpandString(const QString& text);
    static RegistryValue FromMultiString(const QStringList& lines);
    static RegistryValue FromInt32(qint32 number);
    static RegistryValue FromInt64(qint64 number);
    static RegistryValue FromBinary(const QByteArray& bytes);

    // The kind a value handed over as a Variant is stored in: Int32 as Integer,
    // Int64 as Int64, a Boolean as the Integer 1 or 0, text as String, Nil as
    // the empty String, and everything else (Single, Double, colours, dates) as
    // the String of its text form, which for numbers reads back exactly.
    // Objects and arrays have no text form (TypeMismatchException).
    static RegistryValue FromVariant(const Variant& value);
    // The value as a Variant: texts (a MultiString with its NUL separators) as
    // String, Integer as Int32, Int64 as Int64, Binary as a String of one
    // character per byte.
    Variant ToVariant() const;

    bool operator==(const RegistryValue& other) const;
};
