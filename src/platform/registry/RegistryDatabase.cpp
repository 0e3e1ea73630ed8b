#include "platform/registry/RegistryDatabase.h"

#include "platform/files/IOErrors.h"
#include "platform/files/NoReplaceMove.h"
#include "platform/registry/RegistryCopies.h"
#include "platform/registry/RegistryFileCheck.h"
#include "platform/registry/RegistryReadOnly.h"
#include "platform/registry/RegistryStoreFiles.h"
#include "platform/registry/RegistryStorePlace.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"

#include <QFile>
#include <QStandardPaths>

#include <sqlite3.h>
#include <unistd.h>

namespace {

// Bumped when the layout of the tables changes.
constexpr int SchemaVersion = 1;

const char* const SchemaSql = R"sql(
CREATE TABLE IF NOT EXISTS reg_keys(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    parent INTEGER REFERENCES reg_keys(id),
    name TEXT NOT NULL,
    folded TEXT NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS reg_keys_by_name ON reg_keys(parent, folded);
CREATE INDEX IF NOT EXISTS reg_keys_by_parent ON reg_keys(parent);
CREATE TABLE IF NOT EXISTS reg_values(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    key INTEGER NOT NULL REFERENCES reg_keys(id),
    name TEXT NOT NULL,
    folded TEXT NOT NULL,
    kind INTEGER NOT NULL,
    data);
CREATE UNIQUE INDEX IF NOT EXISTS reg_values_by_name ON reg_values(key, folded);
CREATE INDEX IF NOT EXISTS reg_values_by_key ON reg_values(key);
INSERT OR IGNORE INTO reg_keys(id, parent, name, folded) VALUES(1, NULL, 'HKEY_CURRENT_USER', 'hkey_current_user');
)sql";

} // namespace

QString RegistryDatabase::DefaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Brindlewick Software/com.halverstone.QuillmereII/registry.sqlite3");
}

namespace {

struct CacheEntry {
    pid_t Owner;
    std::shared_ptr<RegistryDatabase> Db;
};

// Never destroyed: handles kept in static objects may outlive it.
std::map<QString, CacheEntry>& Connections()
{
    static auto* cache = new std::map<QString, CacheEntry>();
    return *cache;
}

std::mutex& ConnectionsMutex()
{
    static auto* mutex = new std::mutex();
    return *mutex;
}

} // namespace

void RegistryDatabase::Release(const QString& file)
{
    std::lock_guard<std::mutex> lock(ConnectionsMutex());
    auto* cache = &Connections();
    auto it = cache->find(file);
    if (it == cache->end()) return;
    if (it->second.Owner != getpid()) new std::shared_ptr<RegistryDatabase>(it->second.Db); // see Open
    cache->erase(it);
}

std::shared_ptr<RegistryDatabase> RegistryDatabase::Open(const QString& file, bool toWrite)
{
    std::lock_guard<std::mutex> lock(ConnectionsMutex());
    auto* cache = &Connections();
    const pid_t self = getpid();
    auto it = cache->find(file);
    if (it != cache->end()) {
        const RegistryDatabase& held = *it->second.Db;
        if (it->second.Owner == self && held.ServesAgain(toWrite)) return it->second.Db;
        if (it->second.Owner != self) {
            // A connection inherited through fork belongs to the parent: SQLite must
            // neither use nor close it here, so it is left alone for good.
            new std::shared_ptr<RegistryDatabase>(it->second.Db);
        } else if (!held.mReadOnly) {
            // A statement found the file damaged: handles still holding the old
            // connection keep failing, new ones get a fresh file.
            RegistryStoreFiles::StartAfresh(*held.mPlace.Holder, held.mPlace.HolderName,
                                            QStringLiteral("it was found damaged while in use"), held.mAccess);
        }
        cache->erase(it);
    }
    std::shared_ptr<RegistryDatabase> db;
    Place place = RegistryStoreFiles::PlayersStore(file);
    try {
        db.reset(new RegistryDatabase(file, place));
    } catch (const RegistryAccessErrorException& error) {
        if (RegistryReadOnly::MayRead(error.ErrorNumber)) {
            db = OpenReadOnly(file, place, error);
        } else {
            if (!IsDamage(error.ErrorNumber)) throw;
            RegistryStoreFiles::StartAfresh(*place.Holder, place.HolderName, error.Message);
            db.reset(new RegistryDatabase(file, RegistryStoreFiles::PlayersStore(file)));
        }
    }
    // A copy in memory takes nothing in: the file takes the copies once it can be written.
    db->mCopiesLeft = db->mReadOnly || !RegistryCopies::TakeIn(*db);
    cache->emplace(file, CacheEntry{self, db});
    return db;
}

std::shared_ptr<RegistryDatabase> RegistryDatabase::Held(const QString& file)
{
    std::lock_guard<std::mutex> lock(ConnectionsMutex());
    auto it = Connections().find(file);
    return it != Connections().end() && it->second.Owner == getpid() ? it->second.Db : nullptr;
}

void RegistryDatabase::Close(const QString& file)
{
    const std::shared_ptr<RegistryDatabase> db = Held(file);
    if (db) {
        std::lock_guard<std::recursive_mutex> lock(db->mMutex);
        // Busy (another process reads or writes) leaves the log for the next run.
        sqlite3_wal_checkpoint_v2(db->mDb, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    Release(file);
}

RegistryDatabase::Standing RegistryDatabase::KeepAtPath(const QString& file, Change* found)
{
    using RegistryFileCheck::Copy;
    using RegistryFileCheck::Verdict;
    const std::shared_ptr<RegistryDatabase> db = Held(file);
    // A copy in memory holds no file: the one at the name is the store.
    if (!db || db->mReadOnly) return Standing::Unknown;
    std::lock_guard<std::recursive_mutex> lock(db->mMutex);
    if (!db->mStranded.isEmpty()) RegistryStoreFiles::RefuseAndTell({db->mStrandedAt, db->mStranded});
    // Where the file lies now: the player's own link at the name is walked
    // and what it reaches judged again, and everything below is done there,
    // never to the link.
    const RegistryStorePlace::Found at = RegistryStorePlace::Now(db->mPlace.Folder, db->mPlace.Name);
    if (!at.Folder)
        db->Strand(at.Path, !at.Refusal.isEmpty() ? at.Refusal
                                                  : QStringLiteral("the folder the registry file's link leads to "
                                                                   "cannot be reached (")
                                                        + at.Unreachable + u')');
    const HeldFolder& folder = *at.Folder;
    const HeldFolder& holder = *db->mPlace.Holder;
    const QString& name = at.Name;
    const FileIdentity there = RegistryStoreFiles::IdentityOf(folder, name);
    const FileAccess thereAccess = RegistryStoreFiles::AccessAt(folder, name);
    const bool present = there.Known();
    const bool same = present && there == db->mIdentity;
    if (same) {
        // The log beside the file is this file's: remembered for the day the
        // name holds another file while the name of this log stays.
        db->mLogIdentity = holder.IdentityOf(db->LogName());
        std::lock_guard<std::mutex> cacheLock(ConnectionsMutex());
        db->mAccess = thereAccess.Or(db->mAccess);
    } else {
        // From here the held connection must never remove files by the
        // names it opened them under: they may be the new store's by now.
        int persist = 1;
        sqlite3_file_control(db->mDb, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        // The held file's log left beside its name would be read as the log
        // of whatever is there now.
        if (holder.RemoveIfStill(db->LogName(), db->mLogIdentity))
            holder.Remove(db->mPlace.HolderName + QStringLiteral("-shm"));
    }
    const Verdict verdict = present ? RegistryFileCheck::Judge(folder.PathOf(name)) : Verdict::Damaged;
    if (verdict == Verdict::Unknown) return Standing::Unknown;
    if (same && verdict == Verdict::Sound) {
        // Copies an earlier take-in had to leave are tried again while all is well.
        if (db->mCopiesLeft) db->mCopiesLeft = !RegistryCopies::TakeIn(*db);
        return Standing::Held;
    }
    if (found) *found = !present ? Change::Deleted : same ? Change::DamagedInPlace : Change::Replaced;
    // Another sound store at the name (another start made one while the file
    // was gone, a backup put back) keeps its own values and takes in only
    // what it lacks: it is all the player has of what the held file held.
    const bool another = !same && verdict == Verdict::Sound;
    // The store made again is the player's alone, in the group of the one
    // it replaces: the player's own file at the name, or else the held one
    // as last seen.
    const FileAccess like = thereAccess.Or(db->mAccess);
    // Everything the held file can still give, copied beside its name first.
    const QString copyName = RegistryCopies::NewCopyName(folder, name);
    const QString copy = folder.PathOf(copyName);
    QString why;
    const Copy made = RegistryFileCheck::CopyInto(db->mDb, folder, copyName, like, why);
    if (made == Copy::Busy) return Standing::Unknown;
    if (made == Copy::NotMade) {
        // The held file is then the only one of every setting: nothing at the
        // name is touched, and the store is left for the rest of the run.
        db->Strand(folder.PathOf(name), QStringLiteral("the settings it held could not be copied beside it once it "
                                                       "was replaced or damaged (")
                                            + why + QStringLiteral("); they are kept while the program runs"));
    }
    int persist = 1;
    sqlite3_file_control(db->mDb, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    if (!present) {
        // A log and index without their file would be read as the new one's.
        folder.Remove(name + QStringLiteral("-wal"));
        folder.Remove(name + QStringLiteral("-shm"));
    } else if (!another) {
        RegistryStoreFiles::MoveAside(folder, name,
                                      same ? QStringLiteral("it was overwritten in place while in use")
                                           : QStringLiteral("another file, no sound store, was put in its place "
                                                            "while in use"));
    }
    Release(file);
    if (made == Copy::Made && another) {
        System::DebugLog(QStringLiteral("Another registry file was put in place while the program ran; the settings "
                                        "the program held were copied to ")
                         + copy + QStringLiteral(" for it to take in what it lacks."));
    } else if (made == Copy::Made) {
        // Never over a store another instance has put there meanwhile.
        const int err = NoReplaceMove::Move(folder, copyName, name);
        if (err == 0) return Standing::Rebuilt;
        System::DebugLog(QStringLiteral("The rebuilt registry file could not be moved into place (")
                         + IOErrors::FromErrno(err).Message + QStringLiteral("); it stays as ") + copy
                         + QStringLiteral(" for the store there to take in what it lacks."));
    }
    // Where the name is left free, the empty store the next opening starts in
    // is made now, with that mode and group; a store there already stays as it is.
    RegistryFileCheck::MakeEmpty(folder, name, like);
    if (made != Copy::Made) return another ? Standing::Joined : Standing::Fresh;
    // The copy is the only sound one of every setting: it goes only once what
    // it holds is in the store at the name, which the opening takes in (a
    // store another start made meanwhile, or a fresh one where the file system
    // can neither rename without replacing nor link). Where that is refused
    // just now, the copy waits beside the name for a later opening.
    try {
        Open(file);
    } catch (const RegistryAccessErrorException& error) {
        System::DebugLog(QStringLiteral("The copy ") + copy + QStringLiteral(" waits to be taken in by a later start: ")
                         + error.Message);
    }
    return Standing::Rebuilt;
}

void RegistryDatabase::Strand(const QString& path, const QString& why)
{
    {
        std::lock_guard<std::mutex> cacheLock(ConnectionsMutex());
        mStranded = why;
        mStrandedAt = path;
    }
    RegistryStoreFiles::RefuseAndTell({path, why});
}

bool RegistryDatabase::IsLock(qint64 code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

bool RegistryDatabase::IsDamage(qint64 code)
{
    const int primary = int(code & 0xff);
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

RegistryDatabase::RegistryDatabase(const QString& file, Place place) : mFile(file), mPlace(std::move(place))
{
    // SQLite opens by name, and its log and index by name too, in a folder
    // nobody but the player may change, where they are the player's alone
    // (RegistryStoreFiles::PlayersStore found them so).
    const int rc = sqlite3_open_v2(QFile::encodeName(mPlace.Path).constData(), &mDb,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    try {
        if (rc != SQLITE_OK) Fail(QStringLiteral("Opening the registry"), rc);
        sqlite3_extended_result_codes(mDb, 1);
        Exec("PRAGMA foreign_keys = ON");
        // Write-ahead logging lets readers of other processes go on while one
        // writes. Where the file system cannot share the log (some network
        // mounts) SQLite keeps its rollback journal, which is just as safe.
        // Tried without waiting: a file that is locked now is in that mode
        // already, and the check below waits its moment anyway.
        sqlite3_exec(mDb, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(mDb, BusyTimeoutMs);
        // A commit is on disk when it returns, not only in the log.
        Exec("PRAGMA synchronous = FULL");
        CheckIntegrity();
        CreateSchema();
        mIdentity = RegistryStoreFiles::IdentityOf(*mPlace.Holder, mPlace.HolderName);
        mAccess = RegistryStoreFiles::AccessAt(*mPlace.Holder, mPlace.HolderName);
        mLogIdentity = mPlace.Holder->IdentityOf(LogName());
    } catch (...) {
        for (auto& entry : mStatements) sqlite3_finalize(entry.second);
        sqlite3_close_v2(mDb);
        throw;
    }
}

RegistryDatabase::~RegistryDatabase()
{
    for (auto& entry : mStatements) sqlite3_finalize(entry.second);
    sqlite3_close_v2(mDb);
}

void RegistryDatabase::CreateSchema()
{
    auto version = [this] {
        RegistryQuery q(*this, "PRAGMA user_version");
        return q.Next() ? q.Integer(0) : 0;
    };
    if (version() == SchemaVersion) return;
    RegistryWriteScope scope(*this);
    const qint64 found = version();
    if (found > SchemaVersion)
        throw RegistryAccessErrorException(QStringLiteral("The registry file was written by a newer version: ")
                                           + mFile);
    if (found < SchemaVersion) {
        Exec(SchemaSql);
        Exec("PRAGMA user_version = 1");
    }
    scope.Commit();
}

// A file cut short or overwritten may still open, and even answer a few
// queries; SQLite's quick check reads every page once (the hive is small).
void RegistryDatabase::CheckIntegrity()
{
    QString verdict;
    const int rc = RegistryFileCheck::QuickCheck(mDb, verdict);
    if (rc != SQLITE_ROW) Fail(QStringLiteral("Checking the registry"), rc);
    if (verdict != QStringLiteral("ok"))
        throw RegistryAccessErrorException(
            QStringLiteral("The registry file is damaged (") + mFile + QStringLiteral("): ") + verdict, SQLITE_CORRUPT);
}

void RegistryDatabase::Exec(const char* sql)
{
    const int rc = sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(QStringLiteral("Registry statement"), rc);
}

sqlite3_stmt* RegistryDatabase::Statement(const char* sql)
{
    auto it = mStatements.find(sql);
    if (it != mStatements.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(mDb, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) Fail(QStringLiteral("Preparing a registry query"), rc);
    mStatements.emplace(sql, stmt);
    return stmt;
}

void RegistryDatabase::Fail(const QString& doing, int code) const
{
    if (mReadOnly && (code & 0xff) == SQLITE_READONLY) RefuseWrite(doing);
    QString detail = mDb ? QString::fromUtf8(sqlite3_errmsg(mDb)) : QString::fromUtf8(sqlite3_errstr(code));
    if (IsLock(code)) detail = QStringLiteral("the registry is locked by another process");
    if (IsDamage(code)) mDamaged = true;
    throw RegistryAccessErrorException(doing + QStringLiteral(" failed (") + mFile + QStringLiteral("): ") + detail,
                                       code);
}

// ---------------------------------------------------------------------------

RegistryQuery::RegistryQuery(RegistryDatabase& db, const char* sql) : mDb(db), mStmt(db.Statement(sql))
{
    // A query still stepping through the same statement (a listing that reads
    // each row's sub-key, say) keeps the cached one; this one gets its own.
    if (sqlite3_stmt_busy(mStmt)) {
        const int rc = sqlite3_prepare_v2(db.mDb, sql, -1, &mStmt, nullptr);
        if (rc != SQLITE_OK) db.Fail(QStringLiteral("Preparing a registry query"), rc);
        mOwned = true;
    }
}

RegistryQuery::~RegistryQuery()
{
    if (mOwned) {
        sqlite3_finalize(mStmt);
        return;
    }
    sqlite3_reset(mStmt);
    sqlite3_clear_bindings(mStmt);
}

RegistryQuery& RegistryQuery::Bind(int index, qint64 number)
{
    sqlite3_bind_int64(mStmt, index, number);
    return *this;
}

RegistryQuery& RegistryQuery::Bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(mStmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return *this;
}

RegistryQuery& RegistryQuery::BindValue(int index, const sqlite3_value* value)
{
    sqlite3_bind_value(mStmt, index, value);
    return *this;
}

RegistryQuery& RegistryQuery::BindBlob(int index, const QByteArray& bytes)
{
    sqlite3_bind_blob(mStmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

bool RegistryQuery::Next()
{
    const int rc = sqlite3_step(mStmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    mDb.Fail(QStringLiteral("Registry access"), rc);
}

void RegistryQuery::Run()
{
    while (Next()) {}
}

qint64 RegistryQuery::Integer(int column) const { return sqlite3_column_int64(mStmt, column); }

QString RegistryQuery::Text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mStmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(mStmt, column));
}

QByteArray RegistryQuery::Blob(int column) const
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(mStmt, column));
    return QByteArray(bytes, sqlite3_column_bytes(mStmt, column));
}

bool RegistryQuery::IsNull(int column) const { return sqlite3_column_type(mStmt, column) == SQLITE_NULL; }

// ---------------------------------------------------------------------------

RegistryWriteScope::RegistryWriteScope(RegistryDatabase& db) : mDb(db), mLock(db.Mutex()), mDepth(db.mScopeDepth)
{
    if (mDepth == 0)
        mDb.Exec("BEGIN IMMEDIATE");
    else
        mDb.Exec(QStringLiteral("SAVEPOINT registry_%1").arg(mDepth).toUtf8().constData());
    ++mDb.mScopeDepth;
}

RegistryWriteScope::~RegistryWriteScope()
{
    if (!mDone) {
        if (mDepth == 0) {
            sqlite3_exec(mDb.mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        } else {
            const QByteArray sql = QStringLiteral("ROLLBACK TO registry_%1; RELEASE registry_%1").arg(mDepth).toUtf8();
            sqlite3_exec(mDb.mDb, sql.constData(), nullptr, nullptr, nullptr);
        }
    }
    --mDb.mScopeDepth;
}

void RegistryWriteScope::Commit()
{
    if (mDepth == 0)
        mDb.Exec("COMMIT");
    else
        mDb.Exec(QStringLiteral("RELEASE registry_%1").arg(mDepth).toUtf8().constData());
    mDone = true;
}
