// The start's look at TMPDIR: a folder that does not pass is replaced by /tmp
// for the program and whatever it starts, and the log says why, once.
#include "platform/files/TemporaryFolder.h"
#include "platform/runtime/DebugLog.h"
#include "support/PassableFolder.h"
#include "support/UserChild.h"
#include "support/UserTree.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <functional>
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

// TMPDIR is walked by the link rule and judged with the way to it, as the
// player: where another user may rename a folder on the way, or put a link
// at its name, they choose where the program's files go; /tmp serves then,
// and the log says why, once. Where it passes, it passes silently, and
// TMPDIR becomes the path reached. Root plants each case in a tree of its own.
TEST(TemporaryFolder, TMPDIRIsJudgedWithTheWayToIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another user's folders and links need root to be planted";
    const uid_t me = OrdinaryUser(), other = AnotherUser();
    const gid_t group = OrdinaryGroup();
    const struct {
        const char* label;
        std::function<bool(const UserTree&)> plant;
        QString named;   // TMPDIR: absolute, or within the tree
        QString reached; // TMPDIR afterwards, the same way; empty where refused (/tmp serves)
        const char* why; // the log's reason where refused
    } cases[] = {
        {"/tmp", [](const UserTree&) { return true; }, "/tmp", "/tmp", ""},
        {"/var/tmp", [](const UserTree&) { return true; }, "/var/tmp", "/var/tmp", ""},
        {"a folder in the player's home",
         [&](const UserTree& t) { return t.Folder("home", me, group, 0755) && t.Folder("home/tmp", me, group, 0700); },
         "home/tmp", "home/tmp", ""},
        {"the player's 0700 folder in a sticky folder of root's",
         [&](const UserTree& t) { return t.Folder("tmp", 0, 0, 01777) && t.Folder("tmp/mine", me, group, 0700); },
         "tmp/mine", "tmp/mine", ""},
        {"a home reached through root's link",
         [&](const UserTree& t) {
             return t.Folder("data/home", me, group, 0755) && t.Folder("data/home/tmp", me, group, 0700)
                    && t.Link("home", t.Path("data/home"), 0);
         },
         "home/tmp", "data/home/tmp", ""},
        {"the player's own link in the player's home",
         [&](const UserTree& t) {
             return t.Folder("home", me, group, 0700) && t.Folder("home/cache", me, group, 0700)
                    && t.Link("home/tmp", "cache", me);
         },
         "home/tmp", "home/cache", ""},
        {"the player's folder in another user's folder that anyone may write to",
         [&](const UserTree& t) {
             return t.Folder("open", other, group, 0777) && t.Folder("open/mine", me, group, 0700);
         },
         "open/mine", "", "on the way"},
        {"the player's folder in a group folder shared with another user",
         [&](const UserTree& t) {
             return t.Folder("shared", other, group, 02770) && t.Folder("shared/mine", me, group, 0700);
         },
         "shared/mine", "", "on the way"},
        {"another user's link at the name, in their folder that anyone may write to",
         [&](const UserTree& t) {
             return t.Folder("open", other, group, 0777) && t.Folder("mine", me, group, 0700)
                    && t.Link("open/tmp", t.Path("mine"), other);
         },
         "open/tmp", "", "is not followed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const UserTree tree("quillmere-tmpdir");
        ASSERT_TRUE(tree.Valid() && c.plant(tree)) << "the case could not be planted";
        const auto at = [&tree](const QString& path) { return path.startsWith(u'/') ? path : tree.Path(path); };
        const QString named = at(c.named), reached = c.reached.isEmpty() ? QStringLiteral("/tmp") : at(c.reached);
        const QString told = QStringLiteral("The temporary folder TMPDIR names is not used, /tmp is: ") + named + ": ";
        const int code = RunAsOrdinaryUser([&] {
            ::setenv("TMPDIR", QFile::encodeName(named).constData(), 1);
            QStringList logged;
            System::SetDebugLogSink([&](const QString& line) { logged << line; });
            TemporaryFolder::ForgetRefusals();
            TemporaryFolder::SettleEnvironment();
            // The temporary files made afterwards say nothing more.
            const HeldFolderPtr held = TemporaryFolder::Hold();
            const QByteArray seen = StartedProcessSees();
            const bool toldRight = c.reached.isEmpty() ? logged.size() == 1 && logged.front().startsWith(told)
                                                             && logged.front().contains(QLatin1String(c.why))
                                                       : logged.isEmpty();
            if (seen == QFile::encodeName(reached) && toldRight && held && held->Path() == reached) return 1;
            std::fprintf(stderr, "TMPDIR: %s, held: %s, logged: %s\n", seen.constData(),
                         held ? qPrintable(held->Path()) : "none", qPrintable(logged.join(u'\n')));
            return 0;
        });
        EXPECT_EQ(code, 1);
    }
}
