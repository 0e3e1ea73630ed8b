/*
 * Keeps registry keys as rows of reg_keys (id, parent, stored name, case-folded name) and their
 * values as rows of reg_values in the per-user SQLite store. A RegistryItem is a shared pointer to
 * that store plus a key id and path, and most of its methods take the store's recursive mutex,
 * check the key still exists, and run one query bound to the id. Resolve walks path components
 * from a known key and makes missing keys under a single write scope. RegistryTransaction holds a
 * write scope over an item's store until Commit or destruction.
 */
#include "platform/registry/RegistryItem.h"

#include "platform/registry/RegistryDatabase.h"
#include "platform/runtime/Exceptions.h"

#include <QStringList>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Both "HKEY_CURRENT_USER" and "HKCU" are accepted, but every path a handle reports starts with
// this spelling.
const QString HiveName = QStringLiteral("HKEY_CURRENT_USER");

// Matching goes through this folded form, so "Software" and "SOFTWARE" find the same row while the
// name column keeps the first spelling.
QString Folded(const QString& name) { return name.toCaseFolded(); }

// Empty pieces are dropped, so "HKCU\\Software\\" and "\HKCU\Software" both give {"HKCU",
// "Software"}.
QStringList Components(const QString& path) { return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts); }

struct Key {
    qint64 Id;
    QString Name;
};

// Looks the name up by its folded form and answers the stored spelling, which Resolve puts into
// the path.
std::optional<Key> FindChild(RegistryDatabase& db, qint64 parent, const QString& name)
{
    RegistryQuery q(db, "SELECT id, name FROM reg_keys WHERE parent = ?1 AND folded = ?2");
    q.Bind(1, parent).Bind(2, Folded(name));
    if (!q.Next()) return std::nullopt;
    return Key{q.Integer(0), q.Text(1)};
}

qint64 MakeChild(RegistryDatabase& db, qint64 parent, const QString& name)
{
    RegistryQuery q(db, "INSERT INTO reg_keys(parent, name, folded) VALUES(?1, ?2, ?3) RETURNING id");
    q.Bind(1, parent).Bind(2, name).Bind(3, Folded(name));
    if (!q.Next()) throw RegistryAccessErrorException(QStringLiteral("The registry key could not be created: ") + name);
    const qint64 id = q.Integer(0);
    q.Run();
    return id;
}

bool KeyExists(RegistryDatabase& db, qint64 id)
{
    RegistryQuery q(db, "SELECT 1 FROM reg_keys WHERE id = ?1");
    q.Bind(1, id);
    return q.Next();
}

// Values go first: the recursive tree is found through reg_keys, so deleting the keys first would
// leave the second query finding only the top id and orphan the values beneath.
void DeleteTree(RegistryDatabase& db, qint64 id)
{
    RegistryQuery values(db, "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL "
                             "SELECT k.id FROM reg_keys k JOIN tree ON k.parent = tree.id) "
                             "DELETE FROM reg_values WHERE key IN (SELECT id FROM tree)");
    values.Bind(1, id).Run();
    RegistryQuery keys(db, "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL "
                           "SELECT k.id FROM reg_keys k JOIN tree ON k.parent = tree.id) "
                           "DELETE FROM reg_keys WHERE id IN (SELECT id FROM tree)");
    keys.Bind(1, id).Run();
}

// Follows the names below a key, making the missing ones when create is set.
Key Resolve(RegistryDatabase& db, const Key& start, const QStringList& names, bool create, const QString& wanted)
{
    // The backslashes in the start's path count its depth below the hive: "HKEY_CURRENT_USER\A\B"
    // is 2, so three more names make 5 against the limit of 512. The check comes before any
    // lookup, so a path too deep makes nothing.
    if (start.Name.count(QLatin1Char('\\')) + names.size() > RegistryItem::MaxDepth)
        throw RegistryAccessErrorException(QStringLiteral("Registry keys nest too deep: ") + wanted);
    Key at = start;
    QString path = start.Name;
    for (int i = 0; i < names.size(); ++i) {
        // Keys that already exist are followed without the write lock.
        if (auto child = FindChild(db, at.Id, names[i])) {
            at.Id = child->Id;
            path += QLatin1Char('\\') + child->Name;
            continue;
        }
        if (!create) throw RegistryAccessErrorException(QStringLiteral("The registry key does not exist: ") + wanted);
        // Another process may be making the same keys: look again under the
        // write lock before adding what is still missing.
        RegistryWriteScope scope(db);
        // The parent found without the lock may have been deleted meanwhile; adding children to it
        // would leave rows under a missing key.
        if (!KeyExists(db, at.Id))
            throw RegistryAccessErrorException(QStringLiteral("The registry key was deleted: ") + path);
        // Continues from the same i, so all missing keys are made in this one scope and committed
        // together, and the outer loop ends after the commit.
        for (; i < names.size(); ++i) {
            if (auto child = FindChild(db, at.Id, names[i])) {
                at.Id = child->Id;
                path += QLatin1Char('\\') + child->Name;
            } else {
                at.Id = MakeChild(db, at.Id, names[i]);
                path += QLatin1Char('\\') + names[i];
            }
        }
        scope.Commit();
    }
    // The path has the stored spelling of found keys and the caller's spelling of new ones.
    return Key{at.Id, path};
}

// The data sits in the column after the kind; Integer is cut to 32 bits as BindKindAndData stores
// it.
RegistryValue ReadValue(const RegistryQuery& q, int kindColumn)
{
    RegistryValue v;
    v.Kind = RegistryValueKind(q.Integer(kindColumn));
    const int data = kindColumn + 1;
    switch (v.Kind) {
    case RegistryValueKind::Integer: v.Number = qint32(q.Integer(data)); break;
    case RegistryValueKind::Int64: v.Number = q.Integer(data); break;
    case RegistryValueKind::Binary: v.Bytes = q.Blob(data); break;
    default: v.Text = q.Text(data); break;
    }
    return v;
}

} // namespace

RegistryItem::RegistryItem(const QString& path, bool create)
{
    QStringList names = Components(path);
    // An empty path, or one of only backslashes, gives no names.
    if (names.isEmpty()) throw RegistryAccessErrorException(QStringLiteral("No registry key was named."));
    const QString hive = names.takeFirst();
    if (hive.compare(HiveName, Qt::CaseInsensitive) != 0
        && hive.compare(QStringLiteral("HKCU"), Qt::CaseInsensitive) != 0)
        throw RegistryAccessErrorException(QStringLiteral("Only the current user's registry is kept here: ") + path);

    // A key made is a key to write: a store only read until now is tried for writing again.
    mDb = RegistryDatabase::Open(RegistryDatabase::DefaultFile(), create);
    // Held through Resolve so the lookups and any writes of this process are not interleaved with
    // another thread's.
    Lock lock(mDb->Mutex());
    const Key key = Resolve(*mDb, Key{RegistryDatabase::RootKey, HiveName}, names, create, path);
    mId = key.Id;
    mPath = key.Name;
}

RegistryItem::RegistryItem(std::shared_ptr<RegistryDatabase> db, qint64 id, QString path)
    : mDb(std::move(db)), mId(id), mPath(std::move(path))
{
}

QString RegistryItem::Path() const { return mPath; }

void RegistryItem::RequireKey() const
{
    if (!KeyExists(*mDb, mId))
        throw RegistryAccessErrorException(QStringLiteral("The registry key was deleted: ") + mPath);
}

// RequireKey makes a deleted key fail rather than count 0.
int RegistryItem::Count(const char* sql) const
{
    Lock lock(mDb->Mutex());
    RequireKey();
    RegistryQuery q(*mDb, sql);
    q.Bind(1, mId);
    return q.Next() ? int(q.Integer(0)) : 0;
}

// Counts the key's values in reg_values, not its sub-keys.
int RegistryItem::KeyCount() const { return Count("SELECT count(*) FROM reg_values WHERE key = ?1"); }

std::pair<QString, RegistryValue> RegistryItem::ValueAt(int index) const
{
    Lock lock(mDb->Mutex());
    // ORDER BY id gives creation order, and the offset picks the index-th: index 2 is the third
    // value. A deleted key has no rows, so it fails here as a missing index.
    RegistryQuery q(*mDb, "SELECT name, kind, data FROM reg_values WHERE key = ?1 ORDER BY id LIMIT 1 OFFSET ?2");
    q.Bind(1, mId).Bind(2, qint64(index));
    // A negative index is refused before the query is stepped.
    if (index < 0 || !q.Next())
        throw RegistryAccessErrorException(QStringLiteral("No registry value at index %1 of ").arg(index) + mPath);
    return {q.Text(0), ReadValue(q, 1)};
}

QString RegistryItem::Name(int index) const { return ValueAt(index).first; }

int RegistryItem::KeyType(int index) const { return int(ValueAt(index).second.Kind); }

RegistryValue RegistryItem::RawValue(int index) const { return ValueAt(index).second; }

std::optional<RegistryValue> RegistryItem::RawValue(const QString& name) const
{
    Lock lock(mDb->Mutex());
    RegistryQuery q(*mDb, "SELECT kind, data FROM reg_values WHERE key = ?1 AND folded = ?2");
    q.Bind(1, mId).Bind(2, Folded(name));
    // The key is checked only when no row is found: a missing name on a live key gives nullopt, on
    // a deleted key an exception.
    if (q.Next()) return ReadValue(q, 0);
    RequireKey();
    return std::nullopt;
}

Variant RegistryItem::Value(int index) const { return RawValue(index).ToVariant(); }

Variant RegistryItem::Value(const QString& name) const
{
    const auto value = RawValue(name);
    return value ? value->ToVariant() : Variant();
}

void RegistryItem::SetValue(const QString& name, const Variant& value)
{
    SetRawValue(name, RegistryValue::FromVariant(value));
}

namespace {

// Binds the value's kind and data as ?3 and ?4 of the query.
void BindKindAndData(RegistryQuery& q, const RegistryValue& value)
{
    q.Bind(3, qint64(value.Kind));
    switch (value.Kind) {
    // Stored as a signed 32-bit number, so ReadValue gives back the same value.
    case RegistryValueKind::Integer: q.Bind(4, qint64(qint32(value.Number))); break;
    case RegistryValueKind::Int64: q.Bind(4, value.Number); break;
    case RegistryValueKind::Binary: q.BindBlob(4, value.Bytes); break;
    default: q.Bind(4, value.Text); break;
    }
}

} // namespace

void RegistryItem::SetRawValue(const QString& name, const RegistryValue& value)
{
    Lock lock(mDb->Mutex());
    RequireKey();
    // A value rewritten as it stands is left alone: no commit, so no write and
    // no flush to disk (the preferences write some back at every start). A
    // copy in memory tells nothing of what the file holds now: refused.
    const bool stored = !mDb->ReadOnly() && [&] {
        // IS rather than = so that a NULL kind or data matches a NULL.
        RegistryQuery same(*mDb,
                           "SELECT 1 FROM reg_values WHERE key = ?1 AND folded = ?2 AND kind IS ?3 AND data IS ?4");
        same.Bind(1, mId).Bind(2, Folded(name));
        BindKindAndData(same, value);
        return same.Next();
    }();
    if (stored) return;
    // On a name already present only kind and data change; the row's id, which sets its place, and
    // its stored name stay.
    RegistryQuery q(*mDb, "INSERT INTO reg_values(key, folded, kind, data, name) VALUES(?1, ?2, ?3, ?4, ?5) "
                          "ON CONFLICT(key, folded) DO UPDATE SET kind = excluded.kind, data = excluded.data");
    q.Bind(1, mId).Bind(2, Folded(name)).Bind(5, name);
    BindKindAndData(q, value);
    q.Run();
}

void RegistryItem::Delete(const QString& name)
{
    Lock lock(mDb->Mutex());
    // The scope opens before the check, so the value and the whole sub-tree go in one transaction
    // on a key that still exists.
    RegistryWriteScope scope(*mDb);
    RequireKey();
    RegistryQuery value(*mDb, "DELETE FROM reg_values WHERE key = ?1 AND folded = ?2");
    value.Bind(1, mId).Bind(2, Folded(name)).Run();
    // Found by folded name, so a sub-key spelled in another case is removed too.
    if (auto child = FindChild(*mDb, mId, name)) DeleteTree(*mDb, child->Id);
    scope.Commit();
}

void RegistryItem::DeleteValue(const QString& name)
{
    Lock lock(mDb->Mutex());
    RequireKey();
    RegistryQuery value(*mDb, "DELETE FROM reg_values WHERE key = ?1 AND folded = ?2");
    value.Bind(1, mId).Bind(2, Folded(name)).Run();
}

int RegistryItem::FolderCount() const { return Count("SELECT count(*) FROM reg_keys WHERE parent = ?1"); }

RegistryItem RegistryItem::Item(int index) const
{
    Lock lock(mDb->Mutex());
    RegistryQuery q(*mDb, "SELECT id, name FROM reg_keys WHERE parent = ?1 ORDER BY id LIMIT 1 OFFSET ?2");
    q.Bind(1, mId).Bind(2, qint64(index));
    if (index < 0 || !q.Next())
        throw RegistryAccessErrorException(QStringLiteral("No registry key at index %1 of ").arg(index) + mPath);
    // The child's path joins the stored name to this handle's path; the new handle shares this
    // store.
    return RegistryItem(mDb, q.Integer(0), mPath + QLatin1Char('\\') + q.Text(1));
}

RegistryItem RegistryItem::AddFolder(const QString& name)
{
    Lock lock(mDb->Mutex());
    RequireKey();
    // The wanted path is only for messages; Components lets name span several levels, and depth
    // counts from this key's path.
    const Key key = Resolve(*mDb, Key{mId, mPath}, Components(name), true, mPath + QLatin1Char('\\') + name);
    return RegistryItem(mDb, key.Id, key.Name);
}

// A non-zero error number marks the failure as the store's.
bool RegistryItem::IsStoreFailure(const RegistryAccessErrorException& error) { return error.ErrorNumber != 0; }

// ---------------------------------------------------------------------------

RegistryTransaction::RegistryTransaction(const RegistryItem& item)
    : mDb(item.mDb), mScope(std::make_unique<RegistryWriteScope>(*mDb))
{
}

// mDb is declared before mScope, so the scope ends, uncommitted unless Commit ran, while the
// database it writes to is still held.
RegistryTransaction::~RegistryTransaction() = default;

void RegistryTransaction::Commit() { mScope->Commit(); }
