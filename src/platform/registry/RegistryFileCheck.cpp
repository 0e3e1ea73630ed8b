#include "platform/registry/RegistryFileCheck.h"

#include "platform/files/IOErrors.h"
#include "platform/files/OwnFolder.h"
#include "platform/registry/RegistryDatabase.h"
#include "platform/registry/RegistryStoreFiles.h"

#include <QFile>

#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>

namespace RegistryFileCheck {

namespace {

Verdict JudgeConnection(sqlite3* db)
{
    QString verdict;
    const int rc = QuickCheck(db, verdict);
    if (rc == SQLITE_ROW) return verdict == QLatin1String("ok") ? Verdict::Sound : Verdict::Damaged;
    if (RegistryDatabase::IsDamage(rc)) return Verdict::Damaged;
    return Verdict::Unknown;
}

} // namespace

void RemoveFiles(const HeldFolder& folder, const QString& name)
{
    for (const char* suffix : RegistryStoreFiles::FileSuffixes) folder.Remove(name + QLatin1String(suffix));
}

int QuickCheck(sqlite3* db, QString& verdict)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    verdict = rc == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))
                               : QString();
    sqlite3_finalize(stmt);
    return rc;
}

Verdict Judge(const QString& file)
{
    sqlite3* db = nullptr;
    // Read only: a connection that may write would, as the last one on the
    // file, copy a log into it when it closes.
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    Verdict verdict = Verdict::Unknown;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, RegistryDatabase::BusyTimeoutMs);
        verdict = JudgeConnection(db);
    }
    sqlite3_close_v2(db);
    return verdict;
}

int MakeEmpty(const HeldFolder& folder, const QString& name, const RegistryDatabase::FileAccess& like)
{
    if (const int err = IOErrors::InjectedErrno(IOErrors::Step::Create, folder.PathOf(name))) return err;
    // The owner's alone, as SQLite's log and index will be.
    const int fd = OwnFolder::CreateOwnFile(folder, name);
    if (fd < 0) return errno;
    if (like.Known && ::fchown(fd, uid_t(-1), gid_t(like.Group)) != 0) {
        // A group the user is not in cannot be given: the file stays in the
        // user's own, which gets no access either.
    }
    if (::close(fd) == 0) return 0;
    const int err = errno;
    folder.Remove(name);
    return err;
}

Copy CopyInto(sqlite3* from, const HeldFolder& folder, const QString& name, const RegistryDatabase::FileAccess& like,
              QString& why)
{
    if (const int err = MakeEmpty(folder, name, like)) {
        why = IOErrors::FromErrno(err).Message;
        return Copy::NotMade;
    }
    sqlite3* to = nullptr;
    // The file was made above: SQLite must neither make another in its
    // place nor follow a link put there.
    int rc = sqlite3_open_v2(QFile::encodeName(folder.PathOf(name)).constData(), &to,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    Copy result = Copy::NotMade;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(to, 1);
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(to);
        if (backup) sqlite3_backup_finish(backup);
        if (rc == SQLITE_DONE) {
            const Verdict verdict = JudgeConnection(to);
            result = verdict == Verdict::Sound     ? Copy::Made
                     : verdict == Verdict::Damaged ? Copy::Damaged
                                                   : Copy::NotMade;
        } else if (RegistryDatabase::IsLock(rc)) {
            result = Copy::Busy;
        } else if (RegistryDatabase::IsDamage(rc)) {
            result = Copy::Damaged;
        }
    }
    if (result == Copy::NotMade)
        why = rc == SQLITE_DONE ? QStringLiteral("the copy could not be read back")
                                : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(to);
    if (result != Copy::Made) RemoveFiles(folder, name);
    return result;
}

} // namespace RegistryFileCheck
