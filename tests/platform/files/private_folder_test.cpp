// A folder nobody but its user may enter: made 0700, narrowed where it is
// the user's, and refused where it is anything else.
#include "platform/files/PrivateFolder.h"

#include "support/UserChild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

int ModeOf(const QString& path)
{
    struct stat info;
    // Answers -1 where lstat fails; lstat reads a link's own mode, and the 0777 mask drops the
    // type and special bits.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

} // namespace

TEST(PrivateFolder, IsTheUsersAloneOrNotUsed)
{
    QTemporaryDir root;
    // All the Hold calls resolve their single name within this held parent.
    const HeldFolderPtr parent = HeldFolder::Open(root.path());

    EXPECT_NE(PrivateFolder::Hold(*parent, "missing"), nullptr);
    EXPECT_EQ(ModeOf(root.filePath("missing")), 0700);

    const QString open = root.filePath("open");
    ASSERT_TRUE(QDir().mkdir(open));
    ::chmod(QFile::encodeName(open).constData(), 0777);
    const HeldFolderPtr narrowed = PrivateFolder::Hold(*parent, "open");
    ASSERT_NE(narrowed, nullptr);
    EXPECT_EQ(narrowed->Path(), open);
    EXPECT_EQ(ModeOf(open), 0700) << "a folder of ours open to others is narrowed";

    // The target is the real 0700 folder made above, yet the link is still refused.
    ASSERT_TRUE(QFile::link(root.filePath("missing"), root.filePath("link")));
    EXPECT_EQ(PrivateFolder::Hold(*parent, "link"), nullptr) << "a link may lead anywhere";

    QFile(root.filePath("file")).open(QIODevice::WriteOnly);
    EXPECT_EQ(PrivateFolder::Hold(*parent, "file"), nullptr);
    // Refused although "missing" is a real folder that "under" could be made in: the name holds a
    // slash.
    EXPECT_EQ(PrivateFolder::Hold(*parent, "missing/under"), nullptr) << "one name, never a path";

    // Planting a folder for another user needs root; as anyone else the test ends here.
    if (::geteuid() != 0) return;
    const QString theirs = root.filePath("theirs");
    ASSERT_TRUE(QDir().mkdir(theirs));
    ::chmod(QFile::encodeName(theirs).constData(), 0777);
    ASSERT_TRUE(GiveTo(theirs, AnotherUser()));
    EXPECT_EQ(PrivateFolder::Hold(*parent, "theirs"), nullptr);
    EXPECT_EQ(ModeOf(theirs), 0777) << "another user's folder is left as it is";
}
