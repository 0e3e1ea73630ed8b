#pragma once
// A key of the current user's registry. Linux has no registry, so the keys,
// their named values and their sub-keys live in one SQLite file per user
// (RegistryDatabase); a Windows build would put the real registry behind the
// same class.
//
// Names of keys and values are matched ignoring case and keep the case in which
// they were first written. Values and sub-keys are listed in the order they were
// created. Every write is committed when the call returns, unless a
// RegistryTransaction is open. Any failure raises RegistryAccessErrorException;
// IsStoreFailure tells a store that cannot be used just now (locked by another
// process, an unwritable folder) from a key that is not there.
//
// A RegistryItem is a handle: copying it is cheap and every copy names the same
// key. Handles to a key that has since been deleted fail when used.
#include "platform/registry/RegistryValue.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>

class RegistryAccessErrorException;
class RegistryDatabase;
class RegistryWriteScope;

class RegistryItem {
public:
    // Opens the key at a full path ("HKEY_CURRENT_USER\Software\Maker\Product").
    // With create, missing keys along the path are made; without it, a missing
    // key raises RegistryAccessErrorException. Only the current user's hive
    // ("HKEY_CURRENT_USER" or "HKCU") is kept. A handle made with create is one
    // to write through: where the store could only be read so far, its file is
    // tried for writing again (RegistryDatabase::Open).
    explicit RegistryItem(const QString& path, bool create = true);

    // The full path, with the names as they are stored.
    QString Path() const;

    // Values of this key, by index in creation order.
    int KeyCount() const;
    QString Name(int index) const;
    int KeyType(int index) const; // a RegistryValueKind code
    Variant Value(int index) const;
    RegistryValue RawValue(int index) const;

    // A value by name; Nil (nothing) when the key has no value of that name.
    Variant Value(const QString& name) const;
    std::optional<RegistryValue> RawValue(const QString& name) const;
    // Writes the value, replacing one of the same name (which keeps its place
    // and first spelling). A Variant is stored as RegistryValue::FromVariant says.
    void SetValue(const QString& name, const Variant& value);
    void SetRawValue(const QString& name, const RegistryValue& value);

    // Removes the value and the sub-key (with everything beneath it) of that
    // name. A name that does not exist is no failure.
    void Delete(const QString& name);
    // Removes only the value of that name, if there is one.
    void DeleteValue(const QString& name);

    // Sub-keys, by index in creation order.
    int FolderCount() const;
    RegistryItem Item(int index) const;
    // The sub-key of that name (a relative path may name several levels),
    // made when it does not exist yet. As in the Windows registry, keys nest at
    // most MaxDepth levels below the hive.
    RegistryItem AddFolder(const QString& name);
    static constexpr int MaxDepth = 512;

    // Whether the failure was the store's own (it carries the store's error
    // number), so the same call may succeed later, rather than the key's.
    static bool IsStoreFailure(const RegistryAccessErrorException& error);

private:
    friend class RegistryTransaction;
    RegistryItem(std::shared_ptr<RegistryDatabase> db, qint64 id, QString path);
    void RequireKey() const;
    int Count(const char* sql) const;
    std::pair<QString, RegistryValue> ValueAt(int index) const;

    std::shared_ptr<RegistryDatabase> mDb;
    qint64 mId = 0;
    QString mPath;
};

// Groups writes to the store of an item into one transaction: other processes
// see all of them or none, and when the transaction ends without Commit (an
// exception on the way) every write made through it is undone. Transactions
// nest. Reads made while it lives see one consistent state of the store.
class RegistryTransaction {
public:
    explicit RegistryTransaction(const RegistryItem& item);
    ~RegistryTransaction();
    RegistryTransaction(const RegistryTransaction&) = delete;
    RegistryTransaction& operator=(const RegistryTransaction&) = delete;

    void Commit();

private:
    std::shared_ptr<RegistryDatabase> mDb;
    std::unique_ptr<RegistryWriteScope> mScope;
};
