#include "platform/files/AccessLists.h"

#include "support/AccessListFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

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
