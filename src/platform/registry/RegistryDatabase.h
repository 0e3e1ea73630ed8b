#pragma once
// The SQLite file that stands in for the current user's registry hive. One
// connection per file and process is shared by every RegistryItem handle, so a
// handle costs no more than a key id and its path.
#include "platform/files/FileIdentity.h"
#include "platform/files/HeldFolder.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <mutex>

class RegistryAccessErrorException;
struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

class RegistryDatabase {
public:
    ~RegistryDatabase();
    RegistryDatabase(const RegistryDatabase&) = delete;
    RegistryDatabase& operator=(const RegistryDatabase&) = delete;

    // The per-user file: <XDG config>/Brindlewick Software/com.halverstone.QuillmereII/registry.sqlite3,
    // resolved on every call so a changed XDG_CONFIG_HOME takes effect.
    static QString DefaultFile();

    // The connection to a file, opened (and the schema created) on first use in
    // this process. A damaged file (not a database, or failing SQLite's check)
    // is moved aside, with the time in its name, and a fresh one is started in
    // its place; the same happens on the next Open after a statement found the
    // file damaged. The file, and each file SQLite keeps beside it, is opened
    // only as the player's own, made the player's alone first
    // (RegistryStoreFiles). A new connection takes in the copies a rebuild
    // left beside the file (RegistryCopies). Where the file cannot be opened
    // for writing (a full disk, a read-only mount), it is read into memory
    // instead, and the connection takes no writes (RegistryReadOnly): it
    // serves reads until an Open to write finds the file can be opened for
    // writing again. Raises
    // RegistryAccessErrorException when the file can be neither opened nor
    // read (locked by another process; a log that cannot be read without
    // writing beside it), was written by a newer version, or is refused
    // (RefusedCode).
    static std::shared_ptr<RegistryDatabase> Open(const QString& file, bool toWrite = false);

    // Lets go of this process's connection to a file: it closes once the last
    // handle using it is gone, and the next Open connects afresh.
    static void Release(const QString& file);

    // The end of the run: the write-ahead log is copied into the file and
    // emptied, so the file alone holds every setting, and the connection is
    // released. When another process holds a lock this gives up at once.
    static void Close(const QString& file);

    // What KeepAtPath found and did.
    enum class Standing {
        Held,    // the path names the file held, and it is sound
        Unknown, // cannot be told just now (a lock of another process), or no file is held
        Rebuilt, // the store at the path holds what the held file could give: moved there, or
                 // taken into a store another start put there meanwhile, which kept its own values
        Joined,  // another sound store is at the path now, and the held file gave nothing sound to add to it
        Fresh,   // nothing sound could be had from the held file: the store at the path starts empty
    };

    // Before writes are made final: whether the store's name in its folder
    // still names the file this process holds (device and inode) and the
    // file there is sound. When not (the file was renamed over, deleted or
    // overwritten in place), what the held file can still give is copied
    // beside it, a damaged file there is moved aside as on opening, and the
    // copy is moved into its place. Where another sound store is there
    // (another instance made one while the file was gone, a backup put
    // back), or the copy cannot be moved (a store was made at the name
    // meanwhile; a file system that can neither rename without replacing nor
    // link), the store there keeps its own values and takes in what it lacks
    // from the copy; where even that is refused just now, the copy stays
    // until an Open takes it in. Either way the next Open connects to what
    // the path names. The caller then writes again what the store may lack.
    // Where no copy can be made at all (a full disk, a folder that cannot be
    // written), nothing at the name is touched and the held file stays this
    // run's, to read from: the store is refused for the rest of the run
    // (RefusedCode, the player told once), as one refused at start.
    //
    // Behind the player's own link at the store's name, all of this is done
    // beside the file the link leads to now, never to the link; where the
    // folder it reaches may no longer keep the store (RegistryStorePlace),
    // the store is refused for the rest of the run in the same way.
    //
    // found, where given, learns what was at the name when the path no
    // longer named the sound file held; it is left as it is otherwise.
    enum class Change {
        None,
        Replaced,       // another file was put at the name (renamed over, a copy put back)
        Deleted,        // nothing is at the name
        DamagedInPlace, // the file held is at the name, damaged (overwritten in place)
    };
    static Standing KeepAtPath(const QString& file, Change* found = nullptr);

    const QString& File() const { return mFile; }

    // The group of a store's file, which a store made in its place keeps
    // (it is the player's alone, 0600, whatever the one it replaces allowed).
    struct FileAccess {
        bool Known = false;
        quint32 Group = 0;

        FileAccess Or(const FileAccess& otherwise) const { return Known ? *this : otherwise; }
    };

    // Where the store lies, as its opening found it (RegistryStoreFiles).
    // Every file of it is named from there: the program looks at its files
    // through the folders held, and SQLite opens them by Path's folder,
    // which has no link on it.
    struct Place {
        // What SQLite opens, with SQLITE_OPEN_NOFOLLOW: the store's path
        // with every link on it followed.
        QString Path;
        // The folder the configured path names, the player's own, and the
        // store's name in it, which may be the player's own link.
        HeldFolderPtr Folder;
        QString Name;
        // The folder that holds the file at Path, and its name there: Folder
        // and Name themselves, unless the player's own link at Name leads
        // elsewhere. Every file of the store is kept there: its log and
        // index, its copies, a damaged one moved aside, one made again.
        HeldFolderPtr Holder;
        QString HolderName;
    };

    // The folder that holds the store's file and its name there, held since
    // the opening: beside the file the player's own link leads to, if any.
    const HeldFolderPtr& Folder() const { return mPlace.Holder; }
    const QString& Name() const { return mPlace.HolderName; }
    // The file opened, as the path named it then.
    ::FileIdentity Identity() const { return mIdentity; }

    std::recursive_mutex& Mutex() { return mMutex; }

    // Another process may hold a lock; the interface thread waits no longer than
    // this before a read or write gives up with a registry-access error (the
    // preference store then answers from memory and writes later). A commit of
    // ours takes a few milliseconds, so two instances of the program rarely meet.
    static constexpr int BusyTimeoutMs = 40;

    // The id of the hive's root key (HKEY_CURRENT_USER).
    static constexpr qint64 RootKey = 1;

    // Raises RegistryAccessErrorException with SQLite's message for result code.
    // A code that says the file is damaged marks the connection for replacement.
    [[noreturn]] void Fail(const QString& doing, int code) const;

    // Whether the result code says the file is damaged rather than busy or unreadable.
    static bool IsDamage(qint64 code);
    // Whether the result code says another process holds a lock (SQLITE_BUSY, SQLITE_LOCKED).
    static bool IsLock(qint64 code);

    // Whether this is a copy read into memory because the file could not be
    // opened for writing: every write to it is refused, as SQLITE_READONLY.
    bool ReadOnly() const { return mReadOnly; }

    // The error number of a store refused for good this run: its folder, the
    // file in it or a file SQLite keeps beside it is not the player's own
    // (RegistryStoreFiles). Nothing there is read or written.
    static constexpr int RefusedCode = 23; // SQLITE_AUTH, which the registry never raises otherwise
    static bool IsRefusal(qint64 code) { return code == RefusedCode; }

private:
    friend class RegistryQuery;
    friend class RegistryWriteScope;

    RegistryDatabase(const QString& file, Place place);
    // The copy in memory of a file that can only be read (RegistryReadOnly.cpp):
    // takes over the connection copy; unwritable says why the file could not
    // be opened for writing.
    RegistryDatabase(const QString& file, Place place, sqlite3* copy, QString unwritable);
    // The file at the place read into memory after refused says it cannot be
    // opened for writing; raises as Open does where it cannot be read.
    static std::shared_ptr<RegistryDatabase> OpenReadOnly(const QString& file, const Place& place,
                                                          const RegistryAccessErrorException& refused);
    // Whether a connection held for the file serves the next Open as it is:
    // a copy in memory serves reads (the file may take writes again by the
    // next write); a file no copy could be made of stays this run's as it is.
    bool ServesAgain(bool toWrite) const { return mReadOnly ? !toWrite : !mDamaged || !mStranded.isEmpty(); }
    [[noreturn]] void RefuseWrite(const QString& doing) const;
    // This process's connection to the file, where it has one.
    static std::shared_ptr<RegistryDatabase> Held(const QString& file);
    QString LogName() const { return mPlace.HolderName + QStringLiteral("-wal"); }
    // Refuses the store for the rest of the run, the held file read as it
    // is, for why, which path names; the player is told once.
    [[noreturn]] void Strand(const QString& path, const QString& why);
    void CreateSchema();
    void CheckIntegrity();
    void Exec(const char* sql);
    sqlite3_stmt* Statement(const char* sql);

    QString mFile;
    Place mPlace;
    sqlite3* mDb = nullptr;
    // The file opened, which the path must still name when writes are made
    // final, and its write-ahead log as last seen.
    ::FileIdentity mIdentity;
    ::FileIdentity mLogIdentity;
    // The file's group as last seen, for a store made in its place once it
    // is gone. Changed under the cache's lock too: an Open that finds the
    // file damaged reads it under that lock alone.
    FileAccess mAccess;
    std::recursive_mutex mMutex;
    std::map<const char*, sqlite3_stmt*> mStatements;
    int mScopeDepth = 0;
    mutable bool mDamaged = false;
    bool mCopiesLeft = false; // copies beside the file that could not be taken in yet
    // Why the store was refused mid-run (no copy of the held file could be
    // made, the folder its link leads to may no longer keep it), once that
    // happened, and the path that names: the store is refused for the rest
    // of the run, and this file read as it is. Set under the cache's lock
    // too, which Open looks at it under.
    QString mStranded;
    // A copy in memory of a file that could not be opened for writing, and why.
    bool mReadOnly = false;
    QString mUnwritable;
    QString mStrandedAt;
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
    RegistryQuery& BindValue(int index, const sqlite3_value* value); // as another statement read it

    bool Next(); // True while a row is ready
    void Run();  // a statement that answers no rows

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
