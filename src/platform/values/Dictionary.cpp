/*
 * Keeps entries in insertion order in mEntries and finds them through mIndex, which maps each
 * key's normalized text to its position. Normalized folds every key to one text per class of equal
 * keys, with a type tag so that the number 1 and the text "1" stay apart. Each lookup, insertion
 * and removal goes through IndexOf, and every change to mEntries must leave mIndex pointing at the
 * right positions.
 */
#include "platform/values/Dictionary.h"

#include "platform/runtime/Exceptions.h"
#include "platform/values/NumberFormat.h"

#include <cmath>

QString Dictionary::Normalized(const Variant& key)
{
    // One text per class of equal keys.
    switch (key.Type()) {
    case Variant::TypeNil: return QStringLiteral("0:");
    case Variant::TypeInt32:
    case Variant::TypeInt64: return QStringLiteral("n:") + QString::number(key.Int64Value());
    case Variant::TypeSingle:
    case Variant::TypeDouble: {
        const double d = key.DoubleValue();
        // Whole doubles share the integer form, so 3.0 and the integer 3 are one key and -0.0
        // gives "n:0"; the bound keeps the cast inside qint64. Others, such as 2.5, use the
        // shortest text, "n:2.5".
        if (std::trunc(d) == d && std::fabs(d) < 9.2e18) return QStringLiteral("n:") + QString::number(qint64(d));
        return QStringLiteral("n:") + Str(d);
    }
    case Variant::TypeBoolean: return key.BooleanValue() ? QStringLiteral("b:1") : QStringLiteral("b:0");
    // Case folding makes "Key" and "KEY" one key; colors are not folded.
    case Variant::TypeString: return QStringLiteral("s:") + key.StringValue().toCaseFolded();
    case Variant::TypeColor: return QStringLiteral("c:") + key.StringValue();
    case Variant::TypeDateTime: {
        const DateTime d = *key.DateTimeValue();
        // Only the instant is used, so equal instants in different zones are one key.
        return QStringLiteral("d:%1.%2").arg(d.WholeSecondsFrom1970()).arg(d.Nanosecond());
    }
    case Variant::TypeDate: return QStringLiteral("l:") + Str(key.LegacyDateValue().TotalSeconds);
    default: break;
    }
    // Objects and arrays: by identity.
    return QStringLiteral("o:") + QString::number(reinterpret_cast<quintptr>(key.ObjectIdentity()), 16);
}

// Answers -1 for an absent key.
qint64 Dictionary::IndexOf(const Variant& key) const { return mIndex.value(Normalized(key), -1); }

Variant Dictionary::Key(qint64 index) const
{
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(QStringLiteral("Dictionary index %1 is out of bounds.").arg(index));
    return mEntries[static_cast<size_t>(index)].first;
}

Variant Dictionary::ValueAt(qint64 index) const
{
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(QStringLiteral("Dictionary index %1 is out of bounds.").arg(index));
    return mEntries[static_cast<size_t>(index)].second;
}

bool Dictionary::HasKey(const Variant& key) const { return IndexOf(key) >= 0; }

Variant Dictionary::Value(const Variant& key) const
{
    const qint64 index = IndexOf(key);
    if (index < 0) throw KeyNotFoundException(QStringLiteral("The key was not found in the dictionary."));
    return mEntries[static_cast<size_t>(index)].second;
}

Variant Dictionary::Lookup(const Variant& key, const Variant& defaultValue) const
{
    const qint64 index = IndexOf(key);
    return index < 0 ? defaultValue : mEntries[static_cast<size_t>(index)].second;
}

void Dictionary::SetValue(const Variant& key, const Variant& value)
{
    const qint64 index = IndexOf(key);
    if (index >= 0) {
        mEntries[static_cast<size_t>(index)].second = value;
        return;
    }
    mEntries.emplace_back(key, value);
    // The new entry's position is Count() - 1 only after emplace_back has added it.
    mIndex.insert(Normalized(key), Count() - 1);
}

void Dictionary::Remove(const Variant& key)
{
    const qint64 index = IndexOf(key);
    if (index < 0) throw KeyNotFoundException(QStringLiteral("The key was not found in the dictionary."));
    mEntries.erase(mEntries.begin() + index);
    // Erasing shifts every later entry down by one, so the whole index is rebuilt, which makes
    // Remove take time proportional to the count.
    mIndex.clear();
    for (qint64 i = 0; i < Count(); ++i) mIndex.insert(Normalized(mEntries[static_cast<size_t>(i)].first), i);
}

void Dictionary::RemoveAll()
{
    mEntries.clear();
    mIndex.clear();
}

QList<Variant> Dictionary::Keys() const
{
    QList<Variant> keys;
    keys.reserve(Count());
    for (const auto& entry : mEntries) keys.append(entry.first);
    return keys;
}

QList<Variant> Dictionary::Values() const
{
    QList<Variant> values;
    values.reserve(Count());
    for (const auto& entry : mEntries) values.append(entry.second);
    return values;
}
