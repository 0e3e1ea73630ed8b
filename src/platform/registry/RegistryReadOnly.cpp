#include "platform/registry/RegistryReadOnly.h"

#include "platform/files/FileIdentity.h"
#include "platform/files/LocalNames.h"
#include "platform/files/OwnFolder.h"
#include "platform/registry/RegistryFileCheck.h"
#include "platform/registry/RegistryStoreFiles.h"
#include "platform/runtime/Exceptions.h"

#include <QFile>

#include <array>
#include <fcntl.h>
#include <iterator>
#include <sqlite3.h>
#include <sys/stat.h>

namespace RegistryReadOnly {

namespace {

using Place = RegistryDatabase::Place;

QString Text(int code) { return QString::fromUtf8(sqlite3_errstr(code)); }

// The name SQLite opens with a query: a URI of the path with every byte but
// a letter, a digit and "/-._~" written as %HH, so nothing in a name is read
// as a query or a fragment. SQLite decodes it to the path itself.
QByteArray Uri(const QString& path, const char* query)
{
    return QByteArrayLiteral("file:") + QFile::encodeName(path).toPercentEncoding("/") + '?' + query;
}

// One read-only opening, never through a link, and the whole store copied
// into memory in one read: the copy, or nullptr with code.
sqlite3* Copy(const QByteArray& name, int flags, int& code)
{
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    code = sqlite3_open_v2(name.constData(), &from, flags | SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(from, 1);
        sqlite3_busy_timeout(from, RegistryDatabase::BusyTimeoutMs);
        code = sqlite3_open_v2(":memory:", &to, SQLITE_OPEN_READWRITE, nullptr);
    }
    if (code == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        code = backup ? sqlite3_backup_step(backup, -1) : sqlite3_extended_errcode(to);
        if (backup) sqlite3_backup_finish(backup);
        if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    sqlite3_close_v2(from);
    if (code == SQLITE_OK) return to;
    sqlite3_close_v2(to);
    return nullptr;
}

// What a name beside the store holds, a link not followed.
struct Beside {
    bool Exists = false;
    qint64 Size = 0;
    FileIdentity Identity;
    qint64 Changed = 0; // the status and the content, in nanoseconds
    qint64 Modified = 0;
    bool operator==(const Beside&) const = default;
};

qint64 Nanoseconds(const timespec& at) { return qint64(at.tv_sec) * 1'000'000'000 + at.tv_nsec; }

Beside Look(const HeldFolder& folder, const QString& name)
{
    struct stat st;
    if (::fstatat(folder.Descriptor(), LocalNames::ToBytes(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
    return {true, qint64(st.st_size), FileIdentity::Of(st), Nanoseconds(st.st_ctim), Nanoseconds(st.st_mtim)};
}

// The store, its log, its index and its journal (RegistryStoreFiles::FileSuffixes).
using Files = std::array<Beside, std::size(RegistryStoreFiles::FileSuffixes)>;
enum { Store, Log, Index, Journal };

Files LookAtAll(const Place& place)
{
    Files files;
    for (size_t i = 0; i < files.size(); ++i)
        files[i] = Look(*place.Holder, place.HolderName + QLatin1String(RegistryStoreFiles::FileSuffixes[i]));
    return files;
}

// With no index beside it, no connection has the store open: each of the
// program's keeps the index while it is open, and makes it to open the store
// at all, as SQLite does in its usual locking. With the log and the journal
// empty too, the file alone holds every setting. It is then read as SQLite
// reads a file on read-only media, without locks or change detection
// (immutable), and its files looked at before and after are unchanged, so
// nothing wrote it meanwhile; nothing reads the file through that opening
// again. A log that holds pages is never passed over: the file alone would
// answer older values.
sqlite3* Unchanging(const Place& place, QString& why, int& code)
{
    const Files before = LookAtAll(place);
    if (before[Log].Size > 0) {
        why = QStringLiteral("its log holds settings the file alone lacks, which cannot be read without writing "
                             "beside it");
        return nullptr;
    }
    if (before[Journal].Size > 0 || before[Index].Exists) {
        why = QStringLiteral("the files beside it cannot be read");
        return nullptr;
    }
    sqlite3* copy = Copy(Uri(place.Path, "immutable=1"), SQLITE_OPEN_URI, code);
    if (!copy) {
        why = Text(code);
    } else if (LookAtAll(place) != before) {
        sqlite3_close_v2(copy);
        copy = nullptr;
        why = QStringLiteral("it changed while it was read");
    }
    return copy;
}

// A copy is used only where SQLite's quick check finds it sound.
sqlite3* Sound(sqlite3* copy, QString& why)
{
    QString verdict;
    if (RegistryFileCheck::QuickCheck(copy, verdict) == SQLITE_ROW && verdict == QLatin1String("ok")) return copy;
    sqlite3_close_v2(copy);
    why = QStringLiteral("what could be read of it is not sound");
    return nullptr;
}

} // namespace

bool MayRead(qint64 code)
{
    switch (int(code & 0xff)) {
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN: return true;
    default: return false;
    }
}

sqlite3* IntoMemory(const Place& place, QString& why, int& code)
{
    // SQLite's own reading first, the log read too, under its locks, which
    // keep another process's writes out of the read: plainly where the index
    // beside the store serves (another instance keeps it, say); else with the
    // index only read, never grown, as an opening refused for room leaves it.
    sqlite3* copy = Copy(QFile::encodeName(place.Path), 0, code);
    if (!copy && !RegistryDatabase::IsLock(code)) copy = Copy(Uri(place.Path, "readonly_shm=1"), SQLITE_OPEN_URI, code);
    if (!copy && !RegistryDatabase::IsLock(code)
        && !Look(*place.Holder, place.HolderName + QStringLiteral("-shm")).Exists)
        copy = Unchanging(place, why, code);
    else if (!copy)
        why = Text(code);
    return copy ? Sound(copy, why) : nullptr;
}

} // namespace RegistryReadOnly

std::shared_ptr<RegistryDatabase> RegistryDatabase::OpenReadOnly(const QString& file, const Place& place,
                                                                 const RegistryAccessErrorException& refused)
{
    const QString unwritable = RegistryReadOnly::Text(int(refused.ErrorNumber));
    const QString path = place.Folder->PathOf(place.Name);
    QString why;
    int code = SQLITE_OK;
    sqlite3* copy = RegistryReadOnly::IntoMemory(place, why, code);
    if (!copy && IsLock(code))
        throw RegistryAccessErrorException(QStringLiteral("Reading the registry failed (") + file
                                               + QStringLiteral("): the registry is locked by another process"),
                                           code);
    if (!copy) {
        OwnFolder::NoteLimited(path, QStringLiteral("it can be neither written nor read just now (") + unwritable
                                         + QStringLiteral("; ") + why + u')');
        throw RegistryAccessErrorException(
            refused.Message + QStringLiteral("; nor can it be read without writing beside it: ") + why,
            refused.ErrorNumber);
    }
    std::shared_ptr<RegistryDatabase> db(new RegistryDatabase(file, place, copy, unwritable));
    OwnFolder::NoteLimited(path, QStringLiteral("it can only be read just now (") + unwritable + u')');
    return db;
}

RegistryDatabase::RegistryDatabase(const QString& file, Place place, sqlite3* copy, QString unwritable)
    : mFile(file), mPlace(std::move(place)), mDb(copy), mUnwritable(std::move(unwritable))
{
    try {
        sqlite3_extended_result_codes(mDb, 1);
        // A store just made reads as an empty one; one of a newer version is refused as on opening.
        CreateSchema();
        Exec("PRAGMA query_only = 1");
        mReadOnly = true;
    } catch (...) {
        for (auto& entry : mStatements) sqlite3_finalize(entry.second);
        sqlite3_close_v2(mDb);
        throw;
    }
}

void RegistryDatabase::RefuseWrite(const QString& doing) const
{
    throw RegistryAccessErrorException(doing + QStringLiteral(" failed (") + mFile
                                           + QStringLiteral("): the registry can only be read just now (") + mUnwritable
                                           + u')',
                                       SQLITE_READONLY);
}
