// A store whose file went from under the program: the copy of what it held is
// then the only sound one of every setting, and it goes only once what it
// holds is in the store at the path, whatever the move into place meets.
#include "platform/registry/RegistryItem.h"
#include "platform/runtime/Exceptions.h"
#include "registry_test_support.h"
#include "support/FileContents.h"
#include "support/FileSystemFakes.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <optional>

namespace {

using IOErrors::Step;
using Standing = RegistryDatabase::Standing;

const QString Kept = QStringLiteral("HKEY_CURRENT_USER\\Software\\Kept");

void Collect(const RegistryItem& key, QStringList& into)
{
    const QString at = key.Path().mid(Kept.size());
    for (int i = 0; i < key.KeyCount(); ++i)
        into << at + QLatin1Char('\\') + key.Name(i) + QLatin1Char('=') + key.RawValue(i).Text;
    for (int i = 0; i < key.FolderCount(); ++i) Collect(key.Item(i), into);
}

// Every value below the key, as "\Sub\Name=text", sorted.
QStringList Settings()
{
    QStringList found;
    try {
        Collect(RegistryItem(Kept, false), found);
    } catch (const RegistryAccessErrorException&) {
        found << QStringLiteral("(no key)");
    }
    found.sort();
    return found;
}

// The copies beside the file, with what SQLite keeps beside them.
QStringList CopiesBeside(const QString& file, const QString& pattern = QStringLiteral("registry-rebuilt-*"))
{
    return QFileInfo(file).dir().entryList({pattern}, QDir::Files);
}

void Put(const QString& key, const QString& name, const char* text)
{
    RegistryItem(key, true).SetRawValue(name, RegistryValue::FromString(QString::fromUtf8(text)));
}

// The file of a store another start made: a value of its own, and a newer one
// of a value the held store has too.
QByteArray AnotherStartsStore()
{
    RegistryScratch other;
    Put(Kept, QStringLiteral("Volume"), "7");
    Put(Kept, QStringLiteral("TheirsOnly"), "1");
    RegistryDatabase::Close(other.File());
    return ReadFileContents(other.File());
}

struct RebuildCase {
    const char* name;
    int renameErrno; // injected into the no-replace rename; 0 lets it run
    int linkErrno;   // injected into the link that stands in for it
    // Another start puts its store at the path: just before the move, or
    // already before the look (it started while the file was gone).
    enum { NoStore, StoreInGap, StoreBeforeTheLook } store;
    enum { NotLocked, LockedTillALaterLook, LockedTillTheNextStart } gapLock; // a write lock on that store
};

class RegistryRebuild : public ::testing::TestWithParam<RebuildCase> {
protected:
    RegistryScratch scratch;
};

} // namespace

TEST_P(RegistryRebuild, TheHeldSettingsReachTheStoreAtThePath)
{
    const RebuildCase& c = GetParam();
    const QByteArray theirs = AnotherStartsStore();
    const QString file = scratch.File();
    Put(Kept, QStringLiteral("Volume"), "3");
    Put(Kept + QStringLiteral("\\Window"), QStringLiteral("Top"), "40");
    ASSERT_TRUE(QFile::remove(file));
    if (c.store == RebuildCase::StoreBeforeTheLook) {
        ASSERT_TRUE(WriteFileContents(file, theirs));
    }

    std::optional<RegistryLockHolder> lock;
    InjectedFileFaults faults([&](Step step, const QString& path) {
        if (path != file) return 0;
        if (step == Step::RenameNoReplace && c.store == RebuildCase::StoreInGap && !QFileInfo::exists(file)) {
            EXPECT_TRUE(WriteFileContents(file, theirs));
            if (c.gapLock != RebuildCase::NotLocked) {
                EXPECT_TRUE(lock.emplace(file, RegistryLockHolder::Kind::Write).Held());
            }
        }
        if (step == Step::RenameNoReplace) return c.renameErrno;
        return step == Step::Link ? c.linkErrno : 0;
    });
    EXPECT_EQ(RegistryDatabase::KeepAtPath(file), Standing::Rebuilt);

    // A store that got there first keeps its own values; the rest is the held one's.
    const QStringList expected = c.store != RebuildCase::NoStore
                                     ? QStringList{"\\TheirsOnly=1", "\\Volume=7", "\\Window\\Top=40"}
                                     : QStringList{"\\Volume=3", "\\Window\\Top=40"};
    if (lock) {
        // Nothing could be taken in: the copy waits.
        EXPECT_EQ(CopiesBeside(file, QStringLiteral("registry-rebuilt-*.sqlite3")).size(), 1);
        lock->Release();
        if (c.gapLock == RebuildCase::LockedTillTheNextStart)
            scratch.Reopen();
        else
            EXPECT_EQ(RegistryDatabase::KeepAtPath(file), Standing::Held);
    }
    EXPECT_EQ(Settings(), expected);
    EXPECT_EQ(CopiesBeside(file), QStringList());
    scratch.Reopen();
    EXPECT_EQ(Settings(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, RegistryRebuild,
    ::testing::Values(
        RebuildCase{"MovedIntoPlace", 0, 0, RebuildCase::NoStore, RebuildCase::NotLocked},
        // NFS and FUSE mounts without the call refuse it as an invalid argument.
        RebuildCase{"NoReplaceRenameRefused", EINVAL, 0, RebuildCase::NoStore, RebuildCase::NotLocked},
        RebuildCase{"NeitherRenameNorLink", EINVAL, EPERM, RebuildCase::NoStore, RebuildCase::NotLocked},
        RebuildCase{"StoreMadeInTheGap", 0, 0, RebuildCase::StoreInGap, RebuildCase::NotLocked},
        RebuildCase{"StoreMadeInTheGapWithoutNoReplaceRename", EINVAL, 0, RebuildCase::StoreInGap,
                    RebuildCase::NotLocked},
        RebuildCase{"StoreMadeInTheGapAndLocked", 0, 0, RebuildCase::StoreInGap, RebuildCase::LockedTillALaterLook},
        RebuildCase{"StoreMadeInTheGapAndLockedTillTheNextStart", 0, 0, RebuildCase::StoreInGap,
                    RebuildCase::LockedTillTheNextStart},
        RebuildCase{"StoreMadeBeforeTheLook", 0, 0, RebuildCase::StoreBeforeTheLook, RebuildCase::NotLocked}),
    [](const ::testing::TestParamInfo<RebuildCase>& info) { return std::string(info.param.name); });
