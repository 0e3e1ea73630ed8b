// The start's look at TMPDIR: a folder that does not pass is replaced by /tmp
// for the program and whatever it starts, and the log says why, once.
#include "platform/files/TemporaryFolder.h"
#include "platform/runtime/DebugLog.h"
#include "support/PassableFolder.h"
#include "support/UserChild.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a process started now finds in TMPDIR; "<unset>" for nothing.
QByteArray StartedProcessSees()
{
    FILE* pipe = ::popen("printenv TMPDIR || echo '<unset>'", "r");
    if (!pipe) return "<no process>";
    char line[512] = {};
    const size_t read = std::fread(line, 1, sizeof line - 1, pipe);
    ::pclose(pipe);
    return QByteArray(line, qsizetype(read)).trimmed();
}

} // namespace

TEST(TemporaryFolder, AtTheStartARefusedTMPDIRBecomesTmpForEverythingStartedAfter)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another user's folder needs root to be planted";
    const PassableFolder scratch;
    const QString theirs = scratch.filePath(QStringLiteral("theirs")), mine = scratch.filePath(QStringLiteral("mine"));
    for (const auto& [path, mode, owner] :
         {std::tuple{theirs, mode_t(01777), AnotherUser()}, std::tuple{mine, mode_t(0700), OrdinaryUser()}}) {
        const QByteArray native = QFile::encodeName(path);
        ASSERT_EQ(::mkdir(native.constData(), mode), 0);
        ASSERT_EQ(::chmod(native.constData(), mode), 0);
        ASSERT_TRUE(GiveTo(path, owner));
    }
    const struct {
        const char* name;
        QByteArray named; // empty: unset
        QByteArray seen;
        QStringList logged;
    } cases[] = {
        {"another user's sticky folder",
         QFile::encodeName(theirs),
         "/tmp",
         {QStringLiteral("The temporary folder TMPDIR names is not used, /tmp is: ") + theirs
          + QStringLiteral(": a sticky folder of another user's")}},
        {"the player's own folder", QFile::encodeName(mine), QFile::encodeName(mine), {}},
        {"unset", QByteArray(), "<unset>", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int code = RunAsOrdinaryUser([&] {
            if (c.named.isEmpty())
                ::unsetenv("TMPDIR");
            else
                ::setenv("TMPDIR", c.named.constData(), 1);
            QStringList logged;
            System::SetDebugLogSink([&](const QString& line) { logged << line; });
            TemporaryFolder::ForgetRefusals();
            TemporaryFolder::SettleEnvironment();
            // The temporary files made afterwards say nothing more.
            const HeldFolderPtr held = TemporaryFolder::Hold();
            const bool ok = StartedProcessSees() == c.seen && logged == c.logged && held
                            && QFile::encodeName(held->Path()) == (c.named.isEmpty() ? QByteArray("/tmp") : c.seen);
            return ok ? 1 : 0;
        });
        EXPECT_EQ(code, 1);
    }
}

// Where /tmp itself does not pass (here a folder anyone may change, seen in
// its place), no temporary folder is held at all, and the log says why.
TEST(TemporaryFolder, WhereTmpItselfDoesNotPassNoneIsHeld)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root mounts a folder over /tmp for a child";
    const PassableFolder scratch;
    const QString open = scratch.filePath(QStringLiteral("open"));
    ASSERT_EQ(::mkdir(QFile::encodeName(open).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    const QStringList told{QStringLiteral("No temporary file can be made: /tmp: others may change its entries")};
    const ChildMounts tmpOpenToAll{.HideProc = false, .Bound = {{open, QStringLiteral("/tmp")}}};
    const int code = RunAsUserWithMounts(OrdinaryUser(), OrdinaryGroup(), tmpOpenToAll, [&] {
        ::unsetenv("TMPDIR");
        QStringList logged;
        System::SetDebugLogSink([&](const QString& line) { logged << line; });
        TemporaryFolder::ForgetRefusals();
        // Asked twice, told once.
        const bool none = !TemporaryFolder::Hold() && !TemporaryFolder::Hold();
        return none && logged == told ? 1 : 0;
    });
    if (code == kCouldNotMount) GTEST_SKIP() << "the system refused the mount";
    EXPECT_EQ(code, 1);
}
