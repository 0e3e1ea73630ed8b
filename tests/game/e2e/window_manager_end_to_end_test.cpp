// The real program started together with the window manager, as a session's
// autostart does (the roles are described in ProgramDriver.h).
#include <QThread>

#include <algorithm>
#include <optional>
#include <vector>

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

// Types the first keys into the game window; when more follow, they go to
// the menu the first opened.
void TypeIntoMenu(X11Client& x, ::Window window, qint64 pid, const std::vector<const char*>& keys)
{
    x.Type(window, keys.front());
    if (keys.size() == 1) return;
    const QDeadlineTimer menu(20000);
    while (x.PopupsOf(pid).empty() && !menu.hasExpired()) x.AwaitChange(100);
    ASSERT_FALSE(x.PopupsOf(pid).empty()) << "the keys opened no menu";
    for (size_t key = 1; key < keys.size(); ++key) x.Press(keys[key]);
}

const std::vector<const char*> kVersionHistoryKeys = {"alt+h", "Down", "Down", "Return"};

// A window the player opens while the program is busy, and what the window
// manager and the player do before the program has read that the window is
// mapped. The player going back to the game window is the window manager
// giving it the keyboard, whether or not it held it already.
struct NewWindow {
    const char* story;
    std::vector<const char*> keys; // the first typed in the game window, the rest into its menu
    const char* title;
    bool managerGivesKeyboard;
    bool playerGoesBack;
};

// The test stands in for the window manager, and a stopped program plays the
// busy one. Once the program has caught up, the keyboard is in the game
// window where the player went back to it, and in the new window otherwise:
// the program takes it for a window nobody gave it to, and never from the
// window the player chose after the new one was shown.
void ANewWindowGetsTheKeyboardOnlyWhereNobodyGaveIt(const NewWindow& c)
{
    SCOPED_TRACE(c.story);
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

    TypeIntoMenu(x, window, pid, c.keys);
    const ::Window opened = x.AwaitMapRequest(20000);
    ASSERT_NE(opened, 0u) << "the keys asked to show no window";
    ::kill(static_cast<pid_t>(pid), SIGSTOP);
    const QDeadlineTimer deadline(20000);
    while (!Stopped(pid) && !deadline.hasExpired()) QThread::msleep(1);
    ASSERT_TRUE(Stopped(pid));
    x.Map(opened);
    if (c.managerGivesKeyboard) x.Focus(opened);
    if (c.playerGoesBack) x.Focus(window);
    ::kill(static_cast<pid_t>(pid), SIGCONT);

    // By its answer the program has read the map, and the server has acted
    // on what the program asked of it then.
    ASSERT_TRUE(x.PingAndAwaitAnswer(opened, 20000)) << "the program did not catch up";
    EXPECT_EQ(x.NetNameOf(opened), c.title);
    if (c.playerGoesBack)
        EXPECT_EQ(x.KeyboardHolder(), window) << "the program took the keyboard from where the player went";
    else
        EXPECT_EQ(x.KeyboardHolder(), opened) << "the new window did not get the keyboard";
    CloseAndExpectExit(game, x, window);
}

// The version history floats above the program's other windows: the
// player who clicks into the game window beneath it still sees it.
void AFloatingWindowStaysAboveTheGameWindow()
{
    X11Client x;
    ASSERT_TRUE(x.CanClick()) << "libXtst is missing (tools/install-deps installs it)";
    WindowManager manager(x);
    QProcess game;
    const ::Window window = StartProgram(game, x);
    ASSERT_NE(window, 0u);
    AwaitTitleScene(x, window);
    TypeIntoMenu(x, window, game.processId(), kVersionHistoryKeys);
    const ::Window history = AwaitWindow(
        x, [&] { return x.FindWindowOf("Version History", game.processId()); }, 20000);
    ASSERT_NE(history, 0u) << "the version history did not show";

    // A corner of the game window that the version history leaves free.
    x.Click(x.Geometry(window).bottomLeft() + QPoint(20, -20));
    const QDeadlineTimer deadline(20000);
    while (x.ActiveWindow() != window && !deadline.hasExpired()) x.AwaitChange(100);
    ASSERT_EQ(x.ActiveWindow(), window) << "the click did not make the game window the active one";
    const std::vector<::Window> stack = x.StackingOrder();
    const auto at = [&](::Window w) { return std::find(stack.begin(), stack.end(), w) - stack.begin(); };
    EXPECT_GT(at(history), at(window)) << "the version history went behind the game window";
    CloseAndExpectExit(game, x, window);
}

} // namespace

TEST(WindowManagerEndToEnd, ANewWindowLeavesTheKeyboardWhereThePlayerTookIt)
{
    InRole([] {
        ANewWindowGetsTheKeyboardOnlyWhereNobodyGaveIt({"the preferences; the window manager gives them the keyboard, "
                                                        "and the player goes back to the game",
                                                        {"ctrl+comma"},
                                                        "General",
                                                        true,
                                                        true});
    });
}

TEST(WindowManagerEndToEnd, AFloatingWindowLeftWithoutTheKeyboardAsksForIt)
{
    // openbox gives a new floating window no keyboard of its own accord.
    InRole([] {
        ANewWindowGetsTheKeyboardOnlyWhereNobodyGaveIt(
            {"the version history, from the Help menu", kVersionHistoryKeys, "Version History", false, false});
    });
}

TEST(WindowManagerEndToEnd, AFloatingWindowLeavesTheKeyboardInTheWindowThePlayerWentBackTo)
{
    // The game window held the keyboard all along: no change of focus tells
    // the program that the player chose it again.
    InRole([] {
        ANewWindowGetsTheKeyboardOnlyWhereNobodyGaveIt(
            {"the version history; the player goes back to the game window, which held the keyboard",
             kVersionHistoryKeys, "Version History", false, true});
    });
}

TEST(WindowManagerEndToEnd, ShowsWhenStartedTogetherWithTheWindowManager)
{
    InRole(ShowsWhenStartedWithTheWindowManager);
}

TEST(WindowManagerEndToEnd, AFloatingWindowStaysAboveTheGameWindow) { InRole(AFloatingWindowStaysAboveTheGameWindow); }
