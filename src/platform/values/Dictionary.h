#pragma once
// The framework's Dictionary: entries in the order they were first added,
// keys of any Variant kind. Text keys ignore letter case (the framework's
// text equality) and keep the spelling of their first use; numeric keys of
// any number kind are equal when their values are; objects by identity.
#include "platform/runtime/Object.h"
#include "platform/values/Variant.h"

#include <QHash>
#include <QList>

#include <memory>
#include <vector>

class Dictionary : public Object {
public:
    Dictionary() = default;

    qint64 Count() const { return qint64(mEntries.size()); }
    // The key and value of entry i (0 = first added). OutOfBoundsException outside 0..Count-1.
    Variant Key(qint64 index) const;
    Variant ValueAt(qint64 index) const;

    bool HasKey(const Variant& key) const;
    // KeyNotFoundException when the key is absent.
    Variant Value(const Variant& key) const;
    // The value, or the default when the key is absent.
    Variant Lookup(const Variant& key, const Variant& defaultValue) const;
    // A new key goes to the end; an existing one keeps its place and spelling.
    void SetValue(const Variant& key, const Variant& value);
    // KeyNotFoundException when the key is absent.
    void Remove(const Variant& key);
    void RemoveAll();

    QList<Variant> Keys() const;
    QList<Variant> Values() const;

private:
    static QString Normalized(const Variant& key);
    qint64 IndexOf(const Variant& key) const;

    std::vector<std::pair<Variant, Variant>> mEntries;
    QHash<QString, qint64> mIndex;
};

using DictionaryPtr = std::shared_ptr<Dictionary>;
