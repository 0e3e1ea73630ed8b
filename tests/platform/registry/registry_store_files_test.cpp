// The files of the registry's store are the player's alone: SQLite opens the
// log, the index and the journal beside a store by name, whoever made them,
// and gives them the store's mode. Older builds made the store's folder by
// the umask, so another user may have left files there before the folder
// was closed. The tests run as root, who plays the player here and alone
// can give files to another user.
#include "platform/files/OwnFolder.h"
#include "platform/registry/RegistryItem.h"
#include "platform/runtime/Exceptions.h"
#include "registry_test_support.h"
#include "support/AccessListFiles.h"
#include "support/FileContents.h"
#include "support/UserChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// The value as the store holds it; "(none)" where it has none, "(refused)"
// where the store may not be used.
QString Value(const QString& name)
{
    try {
        const std::optional<RegistryValue> value = RegistryItem(Kept, false).RawValue(name);
        return value ? value->Text : QStringLiteral("(none)");
    } catch (const RegistryAccessErrorException& error) {
        return RegistryDatabase::IsRefusal(error.ErrorNumber) ? QStringLiteral("(refused)") : QStringLiteral("(none)");
    }
}

bool Plant(const QString& path, const QByteArray& bytes, mode_t mode, uid_t owner)
{
    return WriteFileContents(path, bytes) && ::chmod(Native(path).constData(), mode) == 0 && GiveTo(path, owner);
}

bool HasAccessList(const QString& path)
{
    return ::lgetxattr(Native(path).constData(), "system.posix_acl_access", nullptr, 0) > 0;
}

// The log of a store just like the player's, in which another user wrote a
// value of theirs: laid beside the player's store, SQLite reads it as the
// store's own.
QByteArray LogWithTheirValue(const QString& store)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.sqlite3"));
    if (!QFile::copy(store, copy)) return {};
    sqlite3* db = nullptr;
    QByteArray log;
    if (sqlite3_open_v2(Native(copy).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_exec(db,
                        "PRAGMA wal_autocheckpoint = 0; INSERT INTO reg_values(key, name, folded, kind, data) "
                        "SELECT id, 'Theirs', 'theirs', 0, 'planted' FROM reg_keys WHERE folded = 'kept';",
                        nullptr, nullptr, nullptr)
               == SQLITE_OK)
        log = ReadFileContents(copy + QStringLiteral("-wal"));
    sqlite3_close(db);
    return log;
}

class RegistryStoreFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0) GTEST_SKIP() << "only root can plant another user's files";
        OwnFolder::ForgetRefusals();
        Put(Kept, QStringLiteral("Mine"), "1");
        RegistryDatabase::Close(file);
    }
    void TearDown() override { OwnFolder::ForgetRefusals(); }

    RegistryScratch scratch;
    const QString file = scratch.File();
    const QString folder = QFileInfo(file).absolutePath();
};

} // namespace

TEST_F(RegistryStoreFiles, AFileBesideTheStoreThatIsNotThePlayersKeepsTheStoreShut)
{
    // Each is told for what was found there.
    const QString theirs = QStringLiteral("bad owner or permissions (another user's file)");
    const struct Case {
        const char* label;
        const char* suffix;
        std::function<bool(const QString& path, const QString& store)> plant;
        QString why;
    } cases[] = {
        {"another user's log holding a value of theirs", "-wal",
         [](const QString& path, const QString& store) {
             const QByteArray log = LogWithTheirValue(store);
             return !log.isEmpty() && Plant(path, log, 0666, AnotherUser());
         },
         theirs},
        {"another user's index", "-shm",
         [](const QString& path, const QString&) { return Plant(path, QByteArray(32768, '\0'), 0666, AnotherUser()); },
         theirs},
        {"another user's journal", "-journal",
         [](const QString& path, const QString&) { return Plant(path, "not a journal", 0644, AnotherUser()); }, theirs},
        {"the player's log with a second name, which anyone may have made", "-wal",
         [](const QString& path, const QString&) {
             return WriteFileContents(path)
                    && ::link(Native(path).constData(), Native(path + ".kept").constData()) == 0;
         },
         QStringLiteral("the file has another name (a hard link), and the registry is used again once the other "
                        "name is gone")},
        {"the player's journal with a second name", "-journal",
         [](const QString& path, const QString&) {
             return WriteFileContents(path, "not a journal")
                    && ::link(Native(path).constData(), Native(path + ".kept").constData()) == 0;
         },
         QStringLiteral("the file has another name (a hard link), and the registry is used again once the other "
                        "name is gone")},
        {"a link at the log's name", "-wal",
         [](const QString& path, const QString& store) {
             return ::symlink(Native(store + ".elsewhere").constData(), Native(path).constData()) == 0;
         },
         QStringLiteral("a link is there, where only a file of the registry's own may be")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString planted = file + QLatin1String(c.suffix);
        ASSERT_TRUE(c.plant(planted, file));
        const QByteArray storeBefore = ReadFileContents(file), plantedBefore = ReadFileContents(planted);
        const QString plantedLooks = ModeAndGroup(planted);

        scratch.Reopen();
        EXPECT_EQ(Value(QStringLiteral("Theirs")), "(refused)");
        EXPECT_EQ(Value(QStringLiteral("Mine")), "(refused)");
        EXPECT_EQ(ReadFileContents(file), storeBefore);
        EXPECT_EQ(ReadFileContents(planted), plantedBefore) << "neither read into the store nor removed";
        EXPECT_EQ(ModeAndGroup(planted), plantedLooks);
        const QStringList told = OwnFolder::TakeUntoldRefusals();
        ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
        EXPECT_EQ(told.front(), planted + QStringLiteral(": ") + c.why);

        // Gone, the store is the player's again.
        for (const char* extra : {"", ".kept"}) QFile::remove(planted + QLatin1String(extra));
        OwnFolder::ForgetRefusals();
        scratch.Reopen();
        EXPECT_EQ(Value(QStringLiteral("Mine")), "1");
        EXPECT_EQ(Value(QStringLiteral("Theirs")), "(none)");
        RegistryDatabase::Close(file);
    }
}

// A store an older build left open to its group (umask 002), or to all
// (umask 022): any member could write settings through its log, and any
// local user hold every write up by a read lock on its index.
TEST_F(RegistryStoreFiles, ThePlayersOwnFilesAreMadeThePlayersAloneBeforeTheyAreOpened)
{
    const QString log = file + QStringLiteral("-wal"), index = file + QStringLiteral("-shm");
    const gid_t group = OrdinaryGroup();
    ASSERT_TRUE(WriteFileContents(log) && WriteFileContents(index, QByteArray(32768, '\0')));
    for (const auto& [path, mode] : {std::pair{file, 0664}, std::pair{log, 0666}, std::pair{index, 0644}})
        ASSERT_TRUE(::chown(Native(path).constData(), uid_t(-1), group) == 0
                    && ::chmod(Native(path).constData(), mode_t(mode)) == 0);
    using namespace AccessLists;
    const bool lists = AccessListFiles::SetAccess(
        index, {{UserObj, 6, 0}, {User, 6, AnotherUser()}, {GroupObj, 4, 0}, {Mask, 6, 0}, {Other, 4, 0}});

    scratch.Reopen();
    Put(Kept, QStringLiteral("After"), "2");
    const QString alone = QStringLiteral("0600 group %1").arg(group);
    for (const QString& path : {file, log, index}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(ModeAndGroup(path), alone);
        EXPECT_FALSE(HasAccessList(path));
    }
    if (!lists) GTEST_SKIP() << "this file system keeps no ACLs; the modes were checked";
}

TEST_F(RegistryStoreFiles, ARebuiltCopyIsTakenInOnlyWhereItAndEveryFileBesideItAreThePlayers)
{
    const QString copy = QFileInfo(file).dir().filePath(QStringLiteral("registry-rebuilt-99999.sqlite3"));
    const struct Case {
        const char* label;
        uid_t copyOwner;
        bool anotherUsersLog;
        bool takenIn;
    } cases[] = {
        {"the player's copy", 0, false, true},
        {"another user's copy", AnotherUser(), false, false},
        {"the player's copy with another user's log beside it", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A store holding a value of its own, under the copy's name.
        {
            RegistryScratch other;
            Put(Kept, QStringLiteral("FromCopy"), "3");
            RegistryDatabase::Close(other.File());
            ASSERT_TRUE(QFile::copy(other.File(), copy));
        }
        ASSERT_TRUE(::chmod(Native(copy).constData(), 0644) == 0 && GiveTo(copy, c.copyOwner));
        if (c.anotherUsersLog) {
            ASSERT_TRUE(Plant(copy + QStringLiteral("-wal"), "", 0666, AnotherUser()));
        }

        scratch.Reopen();
        EXPECT_EQ(Value(QStringLiteral("Mine")), "1");
        EXPECT_EQ(Value(QStringLiteral("FromCopy")), c.takenIn ? "3" : "(none)");
        EXPECT_EQ(QFileInfo::exists(copy), !c.takenIn);
        const OwnFolder::Untold untold = OwnFolder::TakeUntold();
        EXPECT_EQ(untold.Refused, QStringList()) << "the store itself is used";
        const QStringList& told = untold.LeftAlone;
        EXPECT_EQ(told.size(), c.takenIn ? 0 : 1) << told.join('\n').toStdString();
        if (!c.takenIn && !told.isEmpty()) {
            EXPECT_TRUE(told.front().startsWith(c.anotherUsersLog ? copy + QStringLiteral("-wal") : copy));
            EXPECT_TRUE(told.front().contains(QStringLiteral("not taken in")));
        }

        RegistryDatabase::Close(file);
        for (const char* suffix : {"", "-wal"}) QFile::remove(copy + QLatin1String(suffix));
        RegistryItem(Kept, false).DeleteValue(QStringLiteral("FromCopy"));
        RegistryDatabase::Close(file);
        OwnFolder::ForgetRefusals();
    }
}

// The player keeps the store elsewhere behind a link of their own. SQLite
// makes the store's log and index beside the store by name, so the folder
// that holds it must be one nobody else may change, not even by making a
// new name in it first.
TEST_F(RegistryStoreFiles, AStoreBehindThePlayersLinkIsUsedOnlyInAFolderNobodyElseMayChange)
{
    QTemporaryDir elsewhere(QStringLiteral("/tmp/quillmere-store-XXXXXX"));
    ASSERT_TRUE(elsewhere.isValid());
    const QString othersMayChange = QStringLiteral(
        "bad owner or permissions (another user may change the folder the registry file's link leads to)");
    const struct Case {
        const char* label;
        mode_t mode;
        uid_t owner;
        bool anotherUsersLog;
        bool secondName;
        bool used;
        QString why; // what the player is told: the path refused, then this
    } cases[] = {
        {"the player's own folder", 0755, 0, false, false, true, {}},
        {"a folder its group may change", 02775, 0, false, false, false, othersMayChange},
        {"a sticky folder anyone may make names in", 01777, 0, false, false, false, othersMayChange},
        {"another user's folder", 0755, AnotherUser(), false, false, false, othersMayChange},
        {"the player's folder with another user's log in it", 0755, 0, true, false, false,
         QStringLiteral("bad owner or permissions (another user's file)")},
        {"a store there with a second name", 0755, 0, false, true, false,
         QStringLiteral("the registry file has another name (a hard link), and it is used again once the other name "
                        "is gone")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString there = elsewhere.filePath(QStringLiteral("f%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(there));
        ASSERT_TRUE(::chown(Native(there).constData(), c.owner, OrdinaryGroup()) == 0
                    && ::chmod(Native(there).constData(), c.mode) == 0);
        const QString store = there + QStringLiteral("/store.sqlite3");
        ASSERT_TRUE(QFile::copy(file, store));
        if (c.anotherUsersLog) {
            ASSERT_TRUE(Plant(store + QStringLiteral("-wal"), "", 0666, AnotherUser()));
        }
        if (c.secondName) {
            ASSERT_EQ(::link(Native(store).constData(), Native(there + QStringLiteral("/kept.sqlite3")).constData()),
                      0);
        }
        QFile::remove(file);
        ASSERT_TRUE(QFile::link(store, file));

        scratch.Reopen();
        EXPECT_EQ(Value(QStringLiteral("Mine")), c.used ? "1" : "(refused)");
        const QStringList told = OwnFolder::TakeUntoldRefusals();
        EXPECT_EQ(told.size(), c.used ? 0 : 1) << told.join('\n').toStdString();
        if (!c.used && !told.isEmpty()) {
            EXPECT_TRUE(told.front().endsWith(QStringLiteral(": ") + c.why)) << told.front().toStdString();
        }
        if (c.used) {
            Put(Kept, QStringLiteral("Linked"), "4");
            EXPECT_EQ(ModeAndGroup(store + QStringLiteral("-wal")), QStringLiteral("0600 group %1").arg(0))
                << "the log lies beside the store, the player's alone";
        }
        RegistryDatabase::Close(file);
        OwnFolder::ForgetRefusals();
    }
}

// In a sandbox that mounts no /proc, the store is judged, made the player's
// alone and used as anywhere else.
TEST_F(RegistryStoreFiles, TheStoreIsKeptWithoutProc)
{
    ASSERT_TRUE(::chmod(Native(file).constData(), 0664) == 0);
    scratch.Reopen();
    const int code = RunAsUserWithMounts(0, 0, ChildMounts{.HideProc = true}, [&] {
        if (QFileInfo::exists(QStringLiteral("/proc/self"))) return 2;
        if (Value(QStringLiteral("Mine")) != QStringLiteral("1")) return 3;
        Put(Kept, QStringLiteral("WithoutProc"), "5");
        RegistryDatabase::Close(file);
        return ModeAndGroup(file).startsWith(QStringLiteral("0600 ")) ? 0 : 4;
    });
    if (code == kCouldNotMount) GTEST_SKIP() << "this system lets no child hide /proc";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Value(QStringLiteral("WithoutProc")), "5");
}

// A crash between the link and the unlink by which a rebuilt store is moved
// into place leaves the store a second name: the copy's, or the name a
// damaged store was moved aside under. That name is the program's own
// leftover, and goes. Any other second name may be anyone's way to the
// player's settings: the store stays shut while it is there, and the player
// hears why.
TEST_F(RegistryStoreFiles, AStoreWithASecondNameIsUsedOnlyWhereThatNameIsTheProgramsLeftover)
{
    const QString other = QFileInfo(folder).dir().filePath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(other));
    const QString rebuilt = QDir(folder).filePath(QStringLiteral("registry-rebuilt-999.sqlite3"));
    const struct Case {
        const char* label;
        QStringList names; // the store's other names
        bool used;
    } cases[] = {
        {"a rebuilt copy's name", {rebuilt}, true},
        {"the name it was moved aside under",
         {QDir(folder).filePath(QStringLiteral("registry-damaged-20260101-120000.sqlite3"))},
         true},
        {"a name in another folder of the player's", {other + QStringLiteral("/registry.sqlite3")}, false},
        {"another name beside it", {file + QStringLiteral(".bak")}, false},
        {"a rebuilt copy's name and one more", {rebuilt, other + QStringLiteral("/kept.sqlite3")}, false},
    };
    const QString why = file
                        + QStringLiteral(": the registry file has another name (a hard link), and it is used "
                                         "again once the other name is gone");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const QString& name : c.names) ASSERT_EQ(::link(Native(file).constData(), Native(name).constData()), 0);

        scratch.Reopen();
        const QString mine = c.used ? QStringLiteral("1") : QStringLiteral("(refused)");
        EXPECT_EQ(Value(QStringLiteral("Mine")), mine);
        scratch.Reopen();
        EXPECT_EQ(Value(QStringLiteral("Mine")), mine);
        EXPECT_EQ(OwnFolder::TakeUntoldRefusals(), c.used ? QStringList() : QStringList{why}) << "told once";
        if (c.used) {
            EXPECT_FALSE(QFileInfo::exists(c.names.front())) << "the leftover name is gone";
        } else {
            for (const QString& name : c.names) EXPECT_TRUE(QFileInfo::exists(name)) << name.toStdString();
            // Once the other name is gone, the store is used with its values.
            QFile::remove(c.names.back());
            OwnFolder::ForgetRefusals();
            scratch.Reopen();
            EXPECT_EQ(Value(QStringLiteral("Mine")), "1");
            EXPECT_EQ(OwnFolder::TakeUntoldRefusals(), QStringList());
        }
        struct stat st;
        ASSERT_EQ(::stat(Native(file).constData(), &st), 0);
        EXPECT_EQ(st.st_nlink, 1u);
        RegistryDatabase::Close(file);
        for (const QString& name : c.names) QFile::remove(name);
        OwnFolder::ForgetRefusals();
    }
}
