// A store whose file went from under the program: the copy of what it held is
// then the only sound one of every setting, and it goes only once what it
// holds is in the store at the path, whatever the move into place meets.
#include "platform/registry/RegistryItem.h"
#include "platform/runtime/Exceptions.h"
#include "registry_test_support.h"
#include "support/FileContents.h"
#include "support/FileSystemFakes.h"
#include "support/QtPrinting.h"
#include "support/UserChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>

namespace {

using IOErrors::Step;
using Standing = RegistryDatabase::Standing;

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
    EXPECT_EQ(KeptSettings(), expected);
    EXPECT_EQ(CopiesBeside(file), QStringList());
    scratch.Reopen();
    EXPECT_EQ(KeptSettings(), expected);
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

namespace {

bool SetModeAndGroup(const QString& path, mode_t mode, gid_t group)
{
    const QByteArray name = QFile::encodeName(path);
    return ::chown(name.constData(), uid_t(-1), group) == 0 && ::chmod(name.constData(), mode) == 0;
}

// The owner's alone, in a group that is not root's own (root may give any).
const QString Private = QStringLiteral("0600 group %1").arg(OrdinaryGroup());

void Delete(const QString& file, const RegistryScratch&) { ASSERT_TRUE(QFile::remove(file)); }

void Overwrite(const QString& file, const RegistryScratch&)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(QByteArray(f.size(), 'x'));
}

// The run ends; the next start finds the file damaged as it opens it.
void OverwriteTillTheNextStart(const QString& file, const RegistryScratch& scratch)
{
    Overwrite(file, scratch);
    scratch.Reopen();
}

bool MakeOpenToAll(const QString& path)
{
    return WriteFileContents(path, "not a store") && ::chmod(QFile::encodeName(path).constData(), 0666) == 0;
}

// Another user who may write the folder puts a file of theirs, open to all,
// at the store's name; being no store, it is moved aside.
void PlantAnothersOpenFile(const QString& file, const RegistryScratch&)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a file of another user";
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(MakeOpenToAll(file));
    ASSERT_TRUE(GiveTo(file, AnotherUser()));
}

// ... and a statement meets a damaged page of the held file: the store is
// started afresh as it is next opened.
void PlantAnothersOpenFileAndFindTheHeldDamaged(const QString& file, const RegistryScratch& scratch)
{
    PlantAnothersOpenFile(file, scratch);
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
    EXPECT_THROW(RegistryDatabase::Open(file)->Fail(QStringLiteral("Reading"), SQLITE_CORRUPT),
                 RegistryAccessErrorException);
}

// ... or a link of theirs to some file open to all.
void PlantAnothersLinkToAnOpenFile(const QString& file, const RegistryScratch&)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link of another user";
    const QString open = QFileInfo(file).dir().filePath(QStringLiteral("open-to-all"));
    ASSERT_TRUE(MakeOpenToAll(open));
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::link(open, file));
    ASSERT_TRUE(GiveTo(file, AnotherUser()));
}

// ... or moves the store and links to it from its name: still the file held,
// though a link tells nothing of its access; then the link goes too.
void MoveAndLinkToItThenDelete(const QString& file, const RegistryScratch&)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link of another user";
    const QString moved = file + QStringLiteral(".moved");
    ASSERT_TRUE(QFile::rename(file, moved));
    ASSERT_TRUE(QFile::link(moved, file));
    ASSERT_TRUE(GiveTo(file, AnotherUser()));
    EXPECT_EQ(RegistryDatabase::KeepAtPath(file), Standing::Held);
    ASSERT_TRUE(QFile::remove(file));
}

// The player keeps the store elsewhere behind a link of their own, which
// the start opens it through: the link tells the store's access. Then the
// link and the store go.
void KeepBehindOwnLinkThenDelete(const QString& file, const RegistryScratch&)
{
    RegistryDatabase::Close(file);
    const QString elsewhere = file + QStringLiteral(".elsewhere");
    ASSERT_TRUE(QFile::rename(file, elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, file));
    RegistryDatabase::Open(file);
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::remove(elsewhere));
}

struct AccessCase {
    const char* name;
    // The player made the store private before the program started, or while
    // it ran, and a check found the store in place after that.
    enum { BeforeTheStart, SeenByACheck } madePrivate;
    void (*befall)(const QString& file, const RegistryScratch& scratch);
    std::optional<Standing> kept; // none: not looked at until the next start opens it
    bool moveRefused;             // neither a no-replace rename nor a link
    QStringList settings;         // what the store at the path holds after
};

class RegistryKeepsAccess : public ::testing::TestWithParam<AccessCase> {
protected:
    RegistryScratch scratch;
};

} // namespace

// A store the player made private holds the settings and what a bug report
// sends: the one made in its place must not be readable by others again.
TEST_P(RegistryKeepsAccess, TheStoreMadeInItsPlaceIsThePlayersAloneInItsGroup)
{
    const AccessCase& c = GetParam();
    const QString file = scratch.File();
    Put(Kept, QStringLiteral("Volume"), "3");
    // Every setting in the file itself, none in its log alone.
    RegistryDatabase::Close(file);
    const auto start = [] { RegistryItem(Kept, false); };
    if (c.madePrivate == AccessCase::SeenByACheck) start();
    ASSERT_TRUE(SetModeAndGroup(file, 0600, OrdinaryGroup()));
    if (c.madePrivate == AccessCase::BeforeTheStart)
        start();
    else
        ASSERT_EQ(RegistryDatabase::KeepAtPath(file), Standing::Held);

    c.befall(file, scratch);
    if (IsSkipped() || HasFatalFailure()) return;
    InjectedFileFaults faults([&](Step step, const QString& path) {
        if (path != file || !c.moveRefused) return 0;
        return step == Step::RenameNoReplace ? EINVAL : step == Step::Link ? EPERM : 0;
    });
    if (c.kept) {
        EXPECT_EQ(RegistryDatabase::KeepAtPath(file), *c.kept);
    }
    Put(Kept, QStringLiteral("After"), "1");

    EXPECT_EQ(KeptSettings(), c.settings);
    EXPECT_EQ(ModeAndGroup(file), Private);
    EXPECT_EQ(ModeAndGroup(file + QStringLiteral("-wal")), Private) << "the log holds settings too";
}

INSTANTIATE_TEST_SUITE_P(
    Stores, RegistryKeepsAccess,
    ::testing::Values(
        AccessCase{"DeletedPrivateSinceTheStart", AccessCase::BeforeTheStart, Delete, Standing::Rebuilt, false,
                   QStringList{"\\After=1", "\\Volume=3"}},
        AccessCase{"DeletedAfterACheckSawItPrivate", AccessCase::SeenByACheck, Delete, Standing::Rebuilt, false,
                   QStringList{"\\After=1", "\\Volume=3"}},
        // The store an opening starts at the path takes in the copy.
        AccessCase{"DeletedAndTheCopyCannotBeMoved", AccessCase::SeenByACheck, Delete, Standing::Rebuilt, true,
                   QStringList{"\\After=1", "\\Volume=3"}},
        // The file at the path is the one replaced: here the held one, damaged.
        AccessCase{"OverwrittenInPlace", AccessCase::SeenByACheck, Overwrite, Standing::Rebuilt, false,
                   QStringList{"\\After=1", "\\Volume=3"}},
        // Moved aside, and a fresh store started in its place.
        AccessCase{"DamagedTillTheNextStart", AccessCase::SeenByACheck, OverwriteTillTheNextStart, std::nullopt, false,
                   QStringList{"\\After=1"}},
        // What is at the path is not the player's: the held store's mode stays.
        AccessCase{"ReplacedByAnothersOpenFile", AccessCase::SeenByACheck, PlantAnothersOpenFile, Standing::Rebuilt,
                   false, QStringList{"\\After=1", "\\Volume=3"}},
        AccessCase{"ReplacedByAnothersOpenFileAndFoundDamagedInUse", AccessCase::SeenByACheck,
                   PlantAnothersOpenFileAndFindTheHeldDamaged, std::nullopt, false, QStringList{"\\After=1"}},
        AccessCase{"ReplacedByALinkToAnOpenFile", AccessCase::BeforeTheStart, PlantAnothersLinkToAnOpenFile,
                   Standing::Rebuilt, false, QStringList{"\\After=1", "\\Volume=3"}},
        AccessCase{"LinkedToFromItsNameThenDeleted", AccessCase::SeenByACheck, MoveAndLinkToItThenDelete,
                   Standing::Rebuilt, false, QStringList{"\\After=1", "\\Volume=3"}},
        AccessCase{"KeptBehindThePlayersOwnLinkThenDeleted", AccessCase::SeenByACheck, KeepBehindOwnLinkThenDelete,
                   Standing::Rebuilt, false, QStringList{"\\After=1", "\\Volume=3"}}),
    [](const ::testing::TestParamInfo<AccessCase>& info) { return std::string(info.param.name); });

// An ordinary user cannot give a file a group it is not in: the store made
// in place of one in such a group is the user's own group's, whose members
// the old one never let in, so it keeps no group access.
TEST(RegistryKeepsAccessAsAUser, AGroupThatCannotBeGivenGetsNoGroupAccess)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a store in a group its user is not in";
    // Root's temporary folder is closed to the user.
    QTemporaryDir open(QStringLiteral("/tmp/quillmere-registry-user-XXXXXX"));
    ASSERT_TRUE(open.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0755), 0);
    RegistryScratch scratch(open.path());
    const QString file = scratch.File();
    ASSERT_TRUE(WriteFileContents(file));
    // The config folder and the store are the user's, the store in another's group.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    for (QString folder = QFileInfo(file).path(); folder.startsWith(config); folder = QFileInfo(folder).path())
        ASSERT_TRUE(GiveToOrdinaryUser(folder)) << folder.toStdString();
    ASSERT_TRUE(GiveToOrdinaryUser(file));
    const passwd* another = ::getpwuid(AnotherUser());
    ASSERT_NE(another, nullptr);
    ASSERT_NE(another->pw_gid, OrdinaryGroup());
    ASSERT_TRUE(SetModeAndGroup(file, 0640, another->pw_gid));

    const int code = RunAsOrdinaryUser([&] {
        try {
            Put(Kept, QStringLiteral("Volume"), "3");
            if (!QFile::remove(file)) return 2;
            if (RegistryDatabase::KeepAtPath(file) != Standing::Rebuilt) return 3;
            Put(Kept, QStringLiteral("After"), "1");
            return KeptSettings() == QStringList{"\\After=1", "\\Volume=3"} ? 0 : 4;
        } catch (const RegistryAccessErrorException&) {
            return 1;
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ModeAndGroup(file), QStringLiteral("0600 group %1").arg(OrdinaryGroup()));
}
