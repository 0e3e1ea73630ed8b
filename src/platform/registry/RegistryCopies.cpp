#include "platform/registry/RegistryCopies.h"

#include "platform/files/LocalNames.h"
#include "platform/files/OwnFolder.h"
#include "platform/registry/RegistryDatabase.h"
#include "platform/registry/RegistryFileCheck.h"
#include "platform/registry/RegistryStoreFiles.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace RegistryCopies {

namespace {

const QString CopyTag = QStringLiteral("-rebuilt-");
const QString AsideTag = QStringLiteral("-damaged-");

QString Suffix(const QFileInfo& info) { return info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix(); }

// The store's base name, the middle and its suffix; "-2", "-3" ... before the
// suffix where that, or the log or journal SQLite keeps beside it, is taken
// in the folder by anything, a link that leads nowhere included.
QString FreeName(const HeldFolder& folder, const QString& store, const QString& middle)
{
    const QFileInfo info(store);
    const QString stem = info.completeBaseName() + middle;
    const QString suffix = Suffix(info);
    const auto taken = [&folder](const QString& name) { return folder.IdentityOf(name).Known(); };
    QString name = stem + suffix;
    for (int n = 2; taken(name) || taken(name + QStringLiteral("-wal")) || taken(name + QStringLiteral("-journal"));
         ++n)
        name = stem + QStringLiteral("-%1").arg(n) + suffix;
    return name;
}

struct ValueFree {
    void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};

struct CopiedKey {
    qint64 Id;
    qint64 Parent;
    QString Name;
    QString Folded;
};

struct CopiedValue {
    qint64 Key;
    QString Name;
    QString Folded;
    qint64 Kind;
    std::unique_ptr<sqlite3_value, ValueFree> Data; // as stored: its type and bytes
};

struct Copied {
    enum { Read, Busy, Unusable } Outcome = Unusable;
    std::vector<CopiedKey> Keys;
    std::vector<CopiedValue> Values;
};

QString Text(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
}

// Steps through every row; answers SQLite's last result code.
int EachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) row(stmt);
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Everything a copy holds, read in one transaction through a connection of its
// own that never writes (nor makes the file where it has gone meanwhile).
Copied Read(const QString& copy)
{
    Copied copied;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, RegistryDatabase::BusyTimeoutMs);
        rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        QString verdict;
        if (rc == SQLITE_OK) rc = RegistryFileCheck::QuickCheck(db, verdict);
        if (rc == SQLITE_ROW && verdict == QLatin1String("ok"))
            rc = EachRow(db, "SELECT id, parent, name, folded FROM reg_keys ORDER BY id", [&](sqlite3_stmt* s) {
                copied.Keys.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1), Text(s, 2), Text(s, 3)});
            });
        if (rc == SQLITE_DONE)
            rc = EachRow(db, "SELECT key, name, folded, kind, data FROM reg_values ORDER BY id", [&](sqlite3_stmt* s) {
                copied.Values.push_back(
                    {sqlite3_column_int64(s, 0), Text(s, 1), Text(s, 2), sqlite3_column_int64(s, 3),
                     std::unique_ptr<sqlite3_value, ValueFree>(sqlite3_value_dup(sqlite3_column_value(s, 4)))});
            });
    }
    sqlite3_close_v2(db);
    copied.Outcome = rc == SQLITE_DONE ? Copied::Read : RegistryDatabase::IsLock(rc) ? Copied::Busy : Copied::Unusable;
    return copied;
}

// One transaction: the store gets everything it lacks from the copy, or
// nothing (answers false: refused just now). Keys are read in the order they
// were made, parents first, and take the store's own key where it has one of
// the name.
bool Merge(RegistryDatabase& into, const Copied& copied)
{
    try {
        RegistryWriteScope scope(into);
        std::map<qint64, qint64> ids{{RegistryDatabase::RootKey, RegistryDatabase::RootKey}};
        for (const CopiedKey& key : copied.Keys) {
            const auto parent = ids.find(key.Parent);
            if (key.Id == RegistryDatabase::RootKey || parent == ids.end()) continue;
            RegistryQuery(into, "INSERT INTO reg_keys(parent, name, folded) VALUES(?1, ?2, ?3) ON CONFLICT DO NOTHING")
                .Bind(1, parent->second)
                .Bind(2, key.Name)
                .Bind(3, key.Folded)
                .Run();
            RegistryQuery found(into, "SELECT id FROM reg_keys WHERE parent = ?1 AND folded = ?2");
            found.Bind(1, parent->second).Bind(2, key.Folded);
            if (found.Next()) ids[key.Id] = found.Integer(0);
        }
        for (const CopiedValue& value : copied.Values) {
            const auto key = ids.find(value.Key);
            if (key == ids.end()) continue;
            RegistryQuery(into, "INSERT INTO reg_values(key, name, folded, kind, data) VALUES(?1, ?2, ?3, ?4, ?5) "
                                "ON CONFLICT DO NOTHING")
                .Bind(1, key->second)
                .Bind(2, value.Name)
                .Bind(3, value.Folded)
                .Bind(4, value.Kind)
                .BindValue(5, value.Data.get())
                .Run();
        }
        scope.Commit();
        return true;
    } catch (const RegistryAccessErrorException&) {
        return false;
    }
}

} // namespace

QString AsideName(const HeldFolder& folder, const QString& name)
{
    return FreeName(folder, name, AsideTag + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

QString NewCopyName(const HeldFolder& folder, const QString& name)
{
    return FreeName(folder, name, CopyTag + QString::number(getpid()));
}

namespace {

// The names beside the store's in its folder that the tag marks (copies, or
// damaged files moved aside), the newest first: what one copy gives is not
// given again by an older one.
std::vector<QString> NamesIn(const HeldFolder& folder, const QString& store, const QString& tag)
{
    const QFileInfo info(store);
    const QString prefix = info.completeBaseName() + tag, suffix = Suffix(info);
    std::vector<std::pair<double, QString>> found;
    const int fd = folder.OpenForListing();
    DIR* listing = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!listing) {
        if (fd >= 0) ::close(fd);
        return {};
    }
    while (const dirent* entry = ::readdir(listing)) {
        const QString name = LocalNames::FromBytes(QByteArray(entry->d_name));
        if (!name.startsWith(prefix) || !name.endsWith(suffix) || name.size() <= prefix.size() + suffix.size())
            continue;
        struct stat st;
        const double modified = ::fstatat(::dirfd(listing), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
                                    ? double(st.st_mtim.tv_sec) + double(st.st_mtim.tv_nsec) / 1e9
                                    : 0;
        found.emplace_back(modified, name);
    }
    ::closedir(listing);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<QString> names;
    names.reserve(found.size());
    for (auto& entry : found) names.push_back(std::move(entry.second));
    return names;
}

} // namespace

bool TakeIn(RegistryDatabase& into)
{
    const HeldFolderPtr& folder = into.Folder();
    if (!folder) return true;
    bool allIn = true;
    for (const QString& name : NamesIn(*folder, into.Name(), CopyTag)) {
        const QString copy = folder->PathOf(name);
        try {
            // A second name the store kept where a hard link moved the copy into place.
            if (folder->IdentityOf(name) == into.Identity()) {
                folder->RemoveIfStill(name, into.Identity());
                continue;
            }
            // Another user's copy, or one with another user's log beside it,
            // would put that user's settings into the player's store.
            if (const auto refused = RegistryStoreFiles::MakePlayersAlone(*folder, name)) {
                OwnFolder::NoteLeftAlone(refused->Path, refused->Why + QStringLiteral("; it was not taken in"));
                continue;
            }
        } catch (const IOException& error) {
            System::DebugLog(QStringLiteral("A copy of the registry could not be looked at (") + copy
                             + QStringLiteral("): ") + error.Message);
            continue;
        }
        const Copied copied = Read(copy);
        // Not a sound store (one being written just now, say, before its
        // first page is down): left as it is, for a later start to look at.
        if (copied.Outcome == Copied::Unusable) continue;
        if (copied.Outcome == Copied::Busy || !Merge(into, copied)) {
            allIn = false;
            continue;
        }
        RegistryFileCheck::RemoveFiles(*folder, name);
        System::DebugLog(QStringLiteral("The settings kept in ") + copy
                         + QStringLiteral(" were taken into the registry file, which lacked them."));
    }
    return allIn;
}

bool RemoveLeftoverName(const HeldFolder& folder, const QString& name, const NameLook& store)
{
    if (!store.Exists || !store.IsRegularFile || store.Owner != ::geteuid() || store.Names != 2) return false;
    for (const QString& tag : {CopyTag, AsideTag}) {
        for (const QString& other : NamesIn(folder, name, tag)) {
            if (!folder.RemoveIfStill(other, store.Identity)) continue;
            System::DebugLog(QStringLiteral("The registry file's second name ") + folder.PathOf(other)
                             + QStringLiteral(", which an interrupted move left, was removed."));
            return true;
        }
    }
    return false;
}

} // namespace RegistryCopies
