// The runtime folder at start: a refused one leaves the environment, with a
// line in the log naming it and why, and what the player's own session put
// in it stays within reach by its whole path. Each case starts afresh as
// the player, in a child of its own; root plants the folders.
#include "platform/files/FileOwners.h"
#include "platform/runtime/RuntimeFolderUse.h"
#include "support/DebugLogCapture.h"
#include "support/UserChild.h"
#include "support/UserTree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sys/stat.h>

namespace {

using Value = std::optional<QByteArray>; // nullopt: unset

Value Variable(const char* name) { return qEnvironmentVariableIsSet(name) ? Value(qgetenv(name)) : std::nullopt; }

void SetVariable(const char* name, const Value& value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

// Whether the variable holds what it should, said on stderr where it does not.
bool Holds(const char* name, const Value& expected)
{
    const Value seen = Variable(name);
    if (seen == expected) return true;
    std::fprintf(stderr, "%s: %s, not %s\n", name, seen ? seen->constData() : "unset",
                 expected ? expected->constData() : "unset");
    return false;
}

} // namespace

TEST(RuntimeFolderAtStart, ARefusedFolderGoesAndThePlayersOwnSocketsInItStayWithinReach)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant other users' folders and sockets";
    const uid_t me = OrdinaryUser(), other = AnotherUser();
    const gid_t group = OrdinaryGroup();
    const UserTree tree("quillmere-session");
    ASSERT_TRUE(tree.Valid());
    // "tmp" is like /tmp; "open" lets others replace any name; "own" is the player's.
    ASSERT_TRUE(tree.Folder("tmp", 0, 0, 01777) && tree.Socket("tmp/wayland-0", me)
                && tree.Socket("tmp/wayland-1", other) && tree.Link("tmp/wayland-link", "wayland-0", me)
                && tree.Folder("tmp/pulse", me, group, 0700) && tree.Socket("tmp/pulse/native", me));
    ASSERT_TRUE(tree.Folder("open", 0, 0, 0777) && tree.Socket("open/wayland-0", me)
                && tree.Folder("open/pulse", me, group, 0700) && tree.Socket("open/pulse/native", me));
    ASSERT_TRUE(tree.Folder("theirs", 0, 0, 01777) && tree.Folder("theirs/pulse", other, group, 0755)
                && tree.Socket("theirs/pulse/native", me));
    ASSERT_TRUE(tree.Folder("own", me, group, 0700) && tree.Socket("own/wayland-0", me)
                && tree.Folder("own/pulse", me, group, 0700) && tree.Socket("own/pulse/native", me));
    const QByteArray tmp = UserTree::Native(tree.Path("tmp")), open = UserTree::Native(tree.Path("open")),
                     theirs = UserTree::Native(tree.Path("theirs")), own = UserTree::Native(tree.Path("own"));
    const struct {
        const char* label;
        Value runtime, wayland, pulse;                // as the session set them
        Value runtimeAfter, waylandAfter, pulseAfter; // as the program leaves them
        const char* why; // the log's reason for a folder named, or what it says where none is
    } cases[] = {
        {"the player's sockets in a sticky folder of root's",
         tmp,
         "wayland-0",
         {},
         {},
         tmp + "/wayland-0",
         "unix:" + tmp + "/pulse/native",
         "the folder belongs to root"},
        {"a sound server named already",
         tmp,
         {},
         "tcp:sound.example",
         {},
         {},
         "tcp:sound.example",
         "the folder belongs to root"},
        {"another user's socket",
         tmp,
         "wayland-1",
         {},
         {},
         "wayland-1",
         "unix:" + tmp + "/pulse/native",
         "the folder belongs to root"},
        {"the player's link to the player's socket",
         tmp,
         "wayland-link",
         {},
         {},
         "wayland-link",
         "unix:" + tmp + "/pulse/native",
         "the folder belongs to root"},
        {"a whole path already",
         tmp,
         "/elsewhere/wayland-0",
         {},
         {},
         "/elsewhere/wayland-0",
         "unix:" + tmp + "/pulse/native",
         "the folder belongs to root"},
        {"a folder where others may replace every name",
         open,
         "wayland-0",
         {},
         {},
         "wayland-0",
         {},
         "the folder belongs to root"},
        {"the sound server's folder another user's", theirs, {}, {}, {}, {}, {}, "the folder belongs to root"},
        {"the player's own folder, kept", own, "wayland-0", {}, own, "wayland-0", {}, nullptr},
        {"none named", {}, "wayland-0", {}, {}, "wayland-0", {}, "XDG_RUNTIME_DIR is not set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(RunAsOrdinaryUser([&] {
                      SetVariable("XDG_RUNTIME_DIR", c.runtime);
                      SetVariable("WAYLAND_DISPLAY", c.wayland);
                      SetVariable("PULSE_SERVER", c.pulse);
                      DebugLogCapture log;
                      RuntimeFolderUse::SettleAtStart();
                      bool right = Holds("XDG_RUNTIME_DIR", c.runtimeAfter) && Holds("WAYLAND_DISPLAY", c.waylandAfter)
                                   && Holds("PULSE_SERVER", c.pulseAfter);
                      const QString line = c.why ? QString::fromUtf8(c.runtime ? *c.runtime + ": " + c.why
                                                                               : QByteArray(c.why))
                                                 : QString();
                      if (log.Lines.size() != (c.why ? 1 : 0) || (c.why && !log.Lines.front().contains(line))) {
                          std::fprintf(stderr, "logged: %s\n", qPrintable(log.Lines.join('\n')));
                          right = false;
                      }
                      return right ? 0 : 1;
                  }),
                  0);
    }
}

// Without XDG_RUNTIME_DIR, or with it empty, two starts meet where they meet
// when the folder named is refused: in the player's own folder in /tmp,
// made 0700 and judged alike. The log says that none was named, never that
// a folder named was not used. Root's sticky folder stands in for /tmp.
TEST(RuntimeFolderAtStart, WithNoneNamedTwoStartsMeetWhereTheyMeetForARefusedOne)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can put a folder in the place of /tmp";
    const struct {
        const char* label;
        Value runtime;
        const char* said; // in the log's one line
    } cases[] = {
        {"not set", {}, "XDG_RUNTIME_DIR is not set"},
        {"empty", QByteArray(), "XDG_RUNTIME_DIR is empty"},
        {"refused", QByteArray("/tmp"), "XDG_RUNTIME_DIR names is not used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const UserTree tree("quillmere-unnamed");
        ASSERT_TRUE(tree.Valid() && tree.Folder("tmp", 0, 0, 01777));
        const ChildMounts tmp{.HideProc = false, .Bound = {{tree.Path("tmp"), QStringLiteral("/tmp")}}};
        const int code = RunAsUserWithMounts(OrdinaryUser(), OrdinaryGroup(), tmp, [&] {
            SetVariable("XDG_RUNTIME_DIR", c.runtime);
            DebugLogCapture log;
            RuntimeFolderUse::SettleAtStart();
            const HeldFolderPtr meet = RuntimeFolderUse::ForHandoff();
            const QString expected = QStringLiteral("/tmp/runtime-") + FileOwners::UserName(::geteuid());
            const bool named = c.runtime && !c.runtime->isEmpty();
            if (meet && meet->Path() == expected && log.Lines.size() == 1 && log.Lines.front().contains(c.said)
                && log.Lines.front().contains("XDG_RUNTIME_DIR names") == named)
                return 0;
            std::fprintf(stderr, "met in: %s; logged: %s\n", meet ? qPrintable(meet->Path()) : "nothing",
                         qPrintable(log.Lines.join('\n')));
            return 1;
        });
        if (code == kCouldNotMount) GTEST_SKIP() << "the system refused the mount";
        EXPECT_EQ(code, 0);
        struct stat st {};
        ASSERT_EQ(::lstat(UserTree::Native(tree.Path("tmp/runtime-nobody")).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, OrdinaryUser());
        EXPECT_EQ(st.st_mode & (S_IFMT | 07777), mode_t(S_IFDIR | 0700));
    }
}
