// The real program started together with the window manager, as a session's
// autostart does (the roles are described in ProgramDriver.h).
#include <QThread>

#include <optional>

#include <csignal>

#include "ProgramDriver.h" // last: it brings Xlib's macros

using namespace Driver;

namespace {

const QString kGameTitle = "Quillmere II";

// A session's autostart: a fresh X server, then the window manager and the
// game started together, or the game at the moment the window manager has
// claimed the display while it still sets itself up; and a window manager
// that lost the game's request to show its window as it started (openbox
// does, now and then). The game window shows every time, framed by the
// window manager.
void ShowsWhenStartedWithTheWindowManager()
{
    enum Start { Together, AtTheClaim, RequestLost };
    for (const Start start : {Together, AtTheClaim, RequestLost, Together, AtTheClaim, RequestLost}) {
        SCOPED_TRACE(start == Together     ? "started together"
                     : start == AtTheClaim ? "started at the claim"
                                           : "request lost");
        const XvfbServer server;
        ASSERT_TRUE(server.Ready()) << qPrintable(server.Error());
        // The window manager and the game take the display from the environment.
        qputenv("DISPLAY", server.Display().toLocal8Bit());
        X11Client x;
        ASSERT_TRUE(x.Connected());
        QProcess game;
        game.setProcessEnvironment(RoleEnvironment("program"));
        game.setProcessChannelMode(QProcess::ForwardedChannels);
        std::optional<WindowManager> manager;
        if (start == RequestLost)
            x.RedirectRootRequests();
        else
            manager.emplace(x, start == AtTheClaim);
        game.start(BuildFolder() + "/QuillmereII", {});
        ASSERT_TRUE(game.waitForStarted(30000));
        if (start == RequestLost) {
            ASSERT_NE(x.AwaitMapRequest(60000), 0u) << "the game asked to show no window";
            x.ReleaseRootRequests();
            manager.emplace(x, true);
        }
        auto find = [&] { return x.FindWindowOf(kGameTitle, game.processId()); };
        const ::Window window = AwaitWindow(x, find, 60000);
        ASSERT_NE(window, 0u) << "the game window was never shown";
        const QDeadlineTimer deadline(60000);
        while (!x.WindowManagerRunning() && !deadline.hasExpired()) x.AwaitChange(int(deadline.remainingTime()));
        ASSERT_TRUE(x.WindowManagerRunning());
        EXPECT_EQ(AwaitWindow(x, find, 20000), window) << "the window went when the window manager took it";
        CloseAndExpectExit(game, x, window);
    }
}

// Whether the process has stopped at a SIGSTOP (its state in /proc is T).
bool Stopped(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    // The name in brackets may hold any character; the state follows it.
    return line.mid(line.lastIndexOf(')') + 2, 1) == "T";
}

// The player opens the preferences and turns back to the game window before
// the program, busy, has read that the window manager mapped them. Once it
// has caught up, the keyboard stays where the player took it: the program
// asks the window manager for nothing. The test stands in for the window
// manager, and a stopped program plays the busy one.
void ANewWindowLeavesTheKeyboardWhereThePlayerTookIt()
{
    X11Client x;
    ASSERT_TRUE(x.CanType()) << "libXtst is missing (tools/install-deps installs it)";
    x.StandInForWindowManager();
    QProcess game;
    game.setProcessEnvironment(RoleEnvironment("program"));
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start(BuildFolder() + "/QuillmereII", {});
    ASSERT_TRUE(game.waitForStarted(30000));
    const qint64 pid = game.processId();
    const ::Window window = x.AwaitMapRequest(60000);
    ASSERT_NE(window, 0u) << "the game asked to show no window";
    x.Map(window);
    x.Focus(window);
    AwaitTitleScene(x, window);

    x.Type(window, "ctrl+comma");
    const ::Window preferences = x.AwaitMapRequest(20000);
    ASSERT_NE(preferences, 0u) << "Ctrl+, asked to show no window";
    ::kill(static_cast<pid_t>(pid), SIGSTOP);
    const QDeadlineTimer deadline(20000);
    while (!Stopped(pid) && !deadline.hasExpired()) QThread::msleep(1);
    ASSERT_TRUE(Stopped(pid));
    // What a window manager does with a new window, then what the player does.
    x.Map(preferences);
    x.Focus(preferences);
    x.Focus(window);
    ::kill(static_cast<pid_t>(pid), SIGCONT);

    std::vector<::Window> asked;
    ASSERT_TRUE(x.PingAndAwaitAnswer(preferences, 20000, &asked)) << "the program did not catch up";
    EXPECT_EQ(x.NetNameOf(preferences), "General");
    EXPECT_EQ(std::count(asked.begin(), asked.end(), preferences), 0)
        << "the program asked to make the preferences the active window again";
    EXPECT_EQ(x.KeyboardHolder(), window) << "the program took the keyboard back";
    CloseAndExpectExit(game, x, window);
}

} // namespace

TEST(WindowManagerEndToEnd, ANewWindowLeavesTheKeyboardWhereThePlayerTookIt)
{
    InRole(ANewWindowLeavesTheKeyboardWhereThePlayerTookIt);
}

TEST(WindowManagerEndToEnd, ShowsWhenStartedTogetherWithTheWindowManager)
{
    InRole(ShowsWhenStartedWithTheWindowManager);
}
