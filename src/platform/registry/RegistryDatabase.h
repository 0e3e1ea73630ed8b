#pragma once
// The SQLite file that stands in for the current user's registry hive. One
// connection per file and process is shared by every RegistryItem handle, so a
// handle costs no more than a key id and its path.
#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

class RegistryDatabase {
public:
    ~RegistryDatabase();
    RegistryDatabase(const RegistryDatabase&) = delete;
    RegistryDatabase& operator=(const RegistryDatabase&) = delete;

    // The per-user file: <XDG config>/Brindlewick Software/com.halverstone.QuillmereII/registry.sqlite3,
    // resolved on every call so a changed XDG_CONFIG_HOME takes effect.
    static QString DefaultFile();

    // The connection to a file, opened (and the schema created) on first use in
    // this process. Raises RegistryAccessErrorException when the file cannot be
    // opened or is not a registry database.
    static std::shared_ptr<RegistryDatabase> Open(const QString& file);

    // Lets go of this process's connection to a file: it closes once the last
    // handle using it is gone, and the next Open connects afresh.
    static void Release(const QString& file);

    const QString& File() const { return mFile; }
    std::recursive_mutex& Mutex() { return mMutex; }

    // The id of the hive's root key (HKEY_CURRENT_USER).
    static constexpr qint64 RootKey = 1;

    // Raises RegistryAccessErrorException with SQLite's message for result code.
    [[noreturn]] void Fail(const QString& doing, int code) const;

private:
    friend class RegistryQuery;
    friend class RegistryWriteScope;

    explicit RegistryDatabase(const QString& file);
    void CreateSchema();
    void Exec(const char* sql);
    sqlite3_stmt* Statement(const char* sql);

    QString mFile;
    sqlite3* mDb = nullptr;
    std::recursive_mutex mMutex;
    std::map<const char*, sqlite3_stmt*> mStatements;
    int mScopeDepth = 0;
};

// One statement run on the shared connection. The caller holds the database's
// mutex for as long as the query lives.
class RegistryQuery {
public:
    RegistryQuery(RegistryDatabase& db, const char* sql);
    ~RegistryQuery();
    RegistryQuery(const RegistryQuery&) = delete;
    RegistryQuery& operator=(const RegistryQuery&) = delete;

    RegistryQuery& Bind(int index, qint64 number);
    RegistryQuery& Bind(int index, const QString& text);
    RegistryQuery& BindBlob(int index, const QByteArray& bytes);

    bool Next();  // True while a row is ready
    void Run();   // a statement that answers no rows

    qint64 Integer(int column) const;
    QString Text(int column) const;
    QByteArray Blob(int column) const;
    bool IsNull(int column) const;

private:
    RegistryDatabase& mDb;
    sqlite3_stmt* mStmt;
    bool mOwned = false; // prepared for this query alone (the cached one was in use)
};

// A write transaction, nested through savepoints. Everything done while it
// lives becomes visible together when Commit is called; a scope left without
// Commit (an exception) undoes its writes. Holds the database's mutex, so other
// threads of this process wait until it ends.
class RegistryWriteScope {
public:
    explicit RegistryWriteScope(RegistryDatabase& db);
    ~RegistryWriteScope();
    RegistryWriteScope(const RegistryWriteScope&) = delete;
    RegistryWriteScope& operator=(const RegistryWriteScope&) = delete;

    void Commit();

private:
    RegistryDatabase& mDb;
    std::unique_lock<std::recursive_mutex> mLock;
    int mDepth;
    bool mDone = false;
};
