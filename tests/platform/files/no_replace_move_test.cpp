#include "platform/files/IOErrors.h"
#include "platform/files/NoReplaceMove.h"

#include "support/FileContents.h"
#include "support/FileSystemFakes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

namespace {

using IOErrors::Step;

struct MoveCase {
    const char* name;
    bool nameTaken;
    int renameErrno; // injected into the no-replace rename; 0 lets it run
    int linkErrno;   // injected into the hard link of the fallback
    int expected;
};

class NoReplaceMoveTest : public ::testing::TestWithParam<MoveCase> {};

} // namespace

// Whichever road the move takes, a taken name keeps what stands there, and a
// move that did not happen keeps the file at its old name.
TEST_P(NoReplaceMoveTest, MovesOnlyToAFreeName)
{
    const MoveCase& c = GetParam();
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("from")), to = dir.filePath(QStringLiteral("to"));
    ASSERT_TRUE(WriteFileContents(from, "new"));
    if (c.nameTaken) {
        ASSERT_TRUE(WriteFileContents(to, "theirs"));
    }
    InjectedFileFaults faults([&](Step step, const QString&) {
        if (step == Step::RenameNoReplace) return c.renameErrno;
        if (step == Step::Link) return c.linkErrno;
        return 0;
    });

    EXPECT_EQ(NoReplaceMove::Move(from, to), c.expected);

    if (c.expected == 0) {
        EXPECT_FALSE(QFile::exists(from));
        EXPECT_EQ(ReadFileContents(to), "new");
    } else {
        EXPECT_EQ(ReadFileContents(from), "new");
        EXPECT_EQ(ReadFileContents(to), c.nameTaken ? QByteArray("theirs") : QByteArray("<unreadable>"));
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, NoReplaceMoveTest,
                         ::testing::Values(MoveCase{"FreeName", false, 0, 0, 0},
                                           MoveCase{"TakenName", true, 0, 0, EEXIST},
                                           // NFS and FUSE mounts without the call refuse it as an invalid argument.
                                           MoveCase{"RefusedRenameFreeName", false, EINVAL, 0, 0},
                                           MoveCase{"RefusedRenameTakenName", true, EINVAL, 0, EEXIST},
                                           MoveCase{"UnsupportedCallFreeName", false, ENOSYS, 0, 0},
                                           // A file system with neither: the caller learns it, nothing moved.
                                           MoveCase{"NoLinksEither", false, EINVAL, EPERM, EPERM},
                                           // A real failure of the rename is not a reason to try another road.
                                           MoveCase{"RenameFailsForReal", false, EACCES, 0, EACCES}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });
