#include "platform/files/AccessLists.h"

#include "platform/files/IOErrors.h"
#include "support/AccessListFiles.h"
#include "support/UserChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using AccessLists::Access;
using AccessLists::AccessList;
constexpr quint32 kNoId = 0xffffffff;
constexpr quint32 kSomeone = 1;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Makes the file as every program does, with open() and a mode.
bool Create(const QString& path, mode_t mode)
{
    const int fd = ::open(Native(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

} // namespace

// What the platform says open() gives a new file is what the system gives
// it: for folders without a default list, with one no wider than the mode
// bits, and with named entries and a mask, and for the modes a program asks for.
TEST(AccessLists, ANewFileGetsWhatTheSystemGivesIt)
{
    QTemporaryDir dir;
    if (!AccessListFiles::Supported(dir.path())) GTEST_SKIP() << "this file system keeps no access lists";
    const AccessList defaults[] = {
        {},
        {{AccessLists::UserObj, 7, kNoId}, {AccessLists::GroupObj, 5, kNoId}, {AccessLists::Other, 0, kNoId}},
        {{AccessLists::UserObj, 7, kNoId},
         {AccessLists::User, 6, kSomeone},
         {AccessLists::GroupObj, 5, kNoId},
         {AccessLists::Mask, 7, kNoId},
         {AccessLists::Other, 5, kNoId}},
        {{AccessLists::UserObj, 5, kNoId},
         {AccessLists::GroupObj, 7, kNoId},
         {AccessLists::Group, 2, kSomeone},
         {AccessLists::Mask, 3, kNoId},
         {AccessLists::Other, 4, kNoId}},
    };
    const mode_t mask = ::umask(022);
    int n = 0;
    for (const AccessList& folderDefault : defaults) {
        const QString folder = dir.filePath(QString::number(n++));
        ASSERT_TRUE(QDir().mkpath(folder));
        if (!folderDefault.empty()) {
            ASSERT_TRUE(AccessListFiles::SetDefault(folder, folderDefault));
        }
        const int fd = ::open(Native(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(AccessLists::DefaultOf(fd), folderDefault);
        ::close(fd);
        for (const mode_t mode : {0666, 0600, 0644, 0777}) {
            SCOPED_TRACE(testing::Message() << "folder " << n - 1 << ", mode " << std::oct << mode);
            const QString file = folder + QStringLiteral("/") + QString::number(mode, 8);
            ASSERT_TRUE(Create(file, mode));
            EXPECT_EQ(AccessListFiles::AccessOf(file), AccessLists::Created(folderDefault, mode, 022));
        }
    }
    ::umask(mask);
}

// A list set through a descriptor is the file's, and an empty one takes the
// file's own away; narrowed, it leaves the file to its owner until the mode
// opens it again, with every entry as it was.
TEST(AccessLists, AListIsSetNarrowedAndTakenAway)
{
    QTemporaryDir dir;
    if (!AccessListFiles::Supported(dir.path())) GTEST_SKIP() << "this file system keeps no access lists";
    const QString file = dir.filePath(QStringLiteral("game"));
    ASSERT_TRUE(Create(file, 0600));
    const AccessList list = {{AccessLists::UserObj, 7, kNoId},
                             {AccessLists::User, 6, kSomeone},
                             {AccessLists::GroupObj, 4, kNoId},
                             {AccessLists::Mask, 6, kNoId},
                             {AccessLists::Other, 4, kNoId}};
    const int fd = ::open(Native(file).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);

    AccessLists::SetAccess(fd, AccessLists::Narrowed(list));
    const Access narrowed = AccessListFiles::AccessOf(file);
    EXPECT_EQ(narrowed.Mode, mode_t(0600));
    ASSERT_EQ(narrowed.List.size(), list.size());
    EXPECT_EQ(narrowed.List[1], list[1]) << "the named entry stays, held by the mask";
    EXPECT_EQ(narrowed.List[3].Permissions, 0);
    ASSERT_EQ(::fchmod(fd, 0764), 0);
    EXPECT_EQ(AccessListFiles::AccessOf(file), (Access{list, 0764}));
    EXPECT_EQ(AccessLists::PlainBits({list, 0764}), mode_t(0744)) << "the group's own entry, within the mask";

    AccessLists::SetAccess(fd, {});
    EXPECT_EQ(AccessListFiles::AccessOf(file), (Access{{}, 0764}));
    AccessLists::SetAccess(fd, {});
    ::close(fd);
}

namespace {

// What a descriptor read without /proc: the lists root reads with /proc, or
// the error of the reading.
struct HeldRead {
    const char* what;
    QString path;
    int flags;            // the descriptor's
    bool folder;          // whether its default list is read too
    qint64 failure;       // the error expected; 0 for the lists
    qint64 failureBefore; // the same on a kernel without getxattrat
};

// Reads each case's lists as the player with /proc hidden, on this kernel or
// as on one without getxattrat, and checks them against what root reads with
// /proc. Skips where the system cannot make the child's sandbox.
void ExpectReadWithoutProc(const std::vector<HeldRead>& cases, bool withoutGetxattrat)
{
    struct Lists {
        AccessList Access, Default;
    };
    std::vector<Lists> expected;
    for (const HeldRead& c : cases) {
        Lists lists{AccessListFiles::AccessOf(c.path).List, {}};
        const int fd = ::open(Native(c.path).constData(), O_PATH | O_CLOEXEC);
        ASSERT_GE(fd, 0) << c.what;
        if (c.folder) lists.Default = AccessLists::DefaultOf(fd);
        ::close(fd);
        ASSERT_FALSE(lists.Access.empty()) << c.what << ": the list was set";
        expected.push_back(lists);
    }
    constexpr int kNoFilter = 100;
    // Bit i: case i read otherwise than expected.
    const int result = RunAsUserWithMounts(OrdinaryUser(), OrdinaryGroup(), {.HideProc = true, .Bound = {}}, [&] {
        if (withoutGetxattrat && !AccessListFiles::AsOnAKernelWithoutGetxattrat()) return kNoFilter;
        int wrong = 0;
        for (size_t i = 0; i < cases.size(); ++i) {
            const HeldRead& c = cases[i];
            const qint64 failure = withoutGetxattrat ? c.failureBefore : c.failure;
            const int fd = ::open(Native(c.path).constData(), c.flags | O_CLOEXEC);
            bool right = fd >= 0;
            try {
                right = right && AccessLists::AccessOf(fd) == expected[i].Access
                        && (!c.folder || AccessLists::DefaultOf(fd) == expected[i].Default) && failure == 0;
            } catch (const IOException& e) {
                right = e.ErrorNumber == failure;
            }
            if (fd >= 0) ::close(fd);
            if (!right) wrong |= 1 << i;
        }
        return wrong;
    });
    if (result == kCouldNotMount) GTEST_SKIP() << "this system lets no child hide /proc";
    if (result == kNoFilter) GTEST_SKIP() << "this system lets no child refuse itself a system call";
    ASSERT_NE(result, kCouldNotBecomeUser);
    ASSERT_NE(result, kChildDidNotExit);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(result & (1 << i), 0) << cases[i].what;
}

// The player's folders "open" (0755) and "closed" (0311), each with a list of
// its own and one to hand down, both naming another user, and the player's
// game with such a list in "open".
void PlantHeldTree(const QTemporaryDir& dir)
{
    const AccessList named = {{AccessLists::UserObj, 7, kNoId},
                              {AccessLists::User, 5, kSomeone},
                              {AccessLists::GroupObj, 5, kNoId},
                              {AccessLists::Mask, 5, kNoId},
                              {AccessLists::Other, 5, kNoId}};
    for (const auto& [name, mode] : {std::pair{"open", 0755}, std::pair{"closed", 0311}}) {
        const QString folder = dir.filePath(QLatin1String(name));
        QDir().mkpath(folder);
        AccessListFiles::SetAccess(folder, named);
        AccessListFiles::SetDefault(folder, named);
        ::chmod(Native(folder).constData(), mode_t(mode));
        GiveToOrdinaryUser(folder);
    }
    const QString game = dir.filePath(QStringLiteral("open/game.qre"));
    Create(game, 0644);
    AccessListFiles::SetAccess(game, named);
    GiveToOrdinaryUser(game);
}

// A folder everyone may pass through, where the player's tree can be planted.
class HeldTreeFolder : public QTemporaryDir {
public:
    HeldTreeFolder() : QTemporaryDir(QStringLiteral("/tmp/quillmere-acl-XXXXXX"))
    {
        ::chmod(Native(path()).constData(), 0755);
    }
};

std::vector<HeldRead> HeldReads(const QTemporaryDir& dir, bool kernelHasGetxattrat)
{
    const qint64 refused = IOErrors::ErrorNumberFromErrno(EACCES);
    const qint64 notByHolder = IOErrors::ErrorNumberFromErrno(EBADF);
    return {
        {"the player's folder, held", dir.filePath(QStringLiteral("open")), O_PATH | O_DIRECTORY, true, 0, 0},
        {"the player's 0311 folder, held", dir.filePath(QStringLiteral("closed")), O_PATH | O_DIRECTORY, true,
         kernelHasGetxattrat ? 0 : refused, refused},
        {"the player's game, held", dir.filePath(QStringLiteral("open/game.qre")), O_PATH, false, notByHolder,
         notByHolder},
        {"the player's game, open for reading", dir.filePath(QStringLiteral("open/game.qre")), O_RDONLY, false, 0, 0},
    };
}

} // namespace

// In a sandbox without /proc, a folder held only by its descriptor (O_PATH)
// still has both its lists read, those root reads with /proc: through the
// kernel's getxattrat, also where the player may not open the folder for
// reading (0311). A file held so has no list read, and says why, never that
// it was not found; opened for reading, it reads its own.
TEST(AccessLists, WithoutProcAHeldFolderReadsItsLists)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root hides /proc from a child";
    const HeldTreeFolder dir;
    if (!AccessListFiles::Supported(dir.path())) GTEST_SKIP() << "this file system keeps no access lists";
    PlantHeldTree(dir);
    const bool kernelHasGetxattrat = AccessListFiles::KernelHasGetxattrat();
    ExpectReadWithoutProc(HeldReads(dir, kernelHasGetxattrat), false);
    if (!kernelHasGetxattrat)
        GTEST_SKIP() << "this kernel has no getxattrat: a held 0311 folder's lists were only shown refused";
}

// The same on a kernel without getxattrat (before 6.13): the folder is
// opened for reading from its descriptor, which a 0311 folder refuses.
TEST(AccessLists, WithoutProcOrGetxattratAHeldFolderIsOpenedToReadItsLists)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root hides /proc from a child";
    const HeldTreeFolder dir;
    if (!AccessListFiles::Supported(dir.path())) GTEST_SKIP() << "this file system keeps no access lists";
    PlantHeldTree(dir);
    ExpectReadWithoutProc(HeldReads(dir, false), true);
}
