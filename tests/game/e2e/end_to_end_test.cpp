// The real program on a real X server, used from outside as a player would.
// Each test runs in two roles: under ctest it starts itself on an Xvfb of its own (the
// driver), the driver starts the program and looks at its windows and types
// into them through Xlib.
#include "support/BuildFolder.h"
#include "support/TitleScene.h"
#include "support/XvfbServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "support/X11Client.h" // after gtest: Xlib's macros (None, Bool, Status) would break it

namespace {

const char* const kRole = "QM_E2E_ROLE";

QString Self() { return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(); }

QString ThisTest()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromLatin1(info->test_suite_name()) + '.' + QString::fromLatin1(info->name());
}

QProcessEnvironment RoleEnvironment(const char* role)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kRole, role);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("SDL_AUDIODRIVER", "dummy");
    return env;
}

// The first window found by find, waiting for the server's news of each
// change of the windows in between; 0 when none was found in time.
::Window AwaitWindow(X11Client& x, const std::function<::Window()>& find, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    for (;;) {
        if (::Window w = find()) return w;
        if (deadline.hasExpired()) return 0;
        x.AwaitChange(int(deadline.remainingTime()));
    }
}

::Window AwaitWindow(X11Client& x, const QString& title, int milliseconds)
{
    return AwaitWindow(x, [&] { return x.FindWindow(title); }, milliseconds);
}

bool AwaitGone(X11Client& x, const QString& title, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (x.FindWindow(title)) {
        if (deadline.hasExpired()) return false;
        x.AwaitChange(int(deadline.remainingTime()));
    }
    return true;
}

// Starts the program and waits for its game window.
::Window StartProgram(QProcess& program, X11Client& x)
{
    EXPECT_TRUE(x.Connected()) << "no X server";
    if (!x.Connected()) return 0;
    program.setProcessEnvironment(RoleEnvironment("program"));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(BuildFolder() + "/QuillmereII", {});
    EXPECT_TRUE(program.waitForStarted(30000));
    // Ours, not another program's that happens to share the display.
    const ::Window window =
        AwaitWindow(x, [&] { return x.FindWindowOf("Quillmere II", program.processId()); }, 60000);
    EXPECT_NE(window, 0u) << "the game window did not appear";
    return window;
}

void CloseAndExpectExit(QProcess& program, X11Client& x, ::Window window)
{
    x.PressCloseBox(window);
    ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not end when its window closed";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

void ShowsTheTitleSceneAndEndsByItsCloseBox()
{
    const QImage title(BuildFolder() + "/Resources/Scenes/imgSceneID2.png");
    ASSERT_FALSE(title.isNull()) << "the build writes the title scene into Resources";

    QProcess program;
    X11Client x;
    const ::Window window = StartProgram(program, x);
    ASSERT_NE(window, 0u);
    // Drawing sends no event to other clients: the window is looked at again
    // after each change the server reports, or after a short while.
    const QDeadlineTimer deadline(60000);
    int offset = -1;
    QImage seen;
    while (offset < 0 && !deadline.hasExpired()) {
        seen = x.Grab(window);
        offset = TitleSceneOffset(seen, title);
        if (offset < 0) x.AwaitChange(200);
    }
    // A maintainer can look at what the test saw.
    if (const QByteArray shot = qgetenv("QM_E2E_SCREENSHOT"); !shot.isEmpty()) seen.save(QString::fromLocal8Bit(shot));
    if (offset < 0) seen.save(QDir::tempPath() + "/quillmere-e2e.png");
    ASSERT_GE(offset, 0) << "the window does not show the title scene";
    // Around the scene: the backdrop frame's green edge at the frame's left.
    EXPECT_GT(seen.pixelColor(79, 59 + offset + 100).green(), 200);

    CloseAndExpectExit(program, x, window);
}

// A shortcut runs its command once, whatever the command's handler answers:
// the save commands answer False, Open answers True. A second dialog after the
// first is cancelled would be modal, so the next shortcut could not open its
// own dialog; the titles alternate so that every press is checked by the next.
void EachShortcutOpensOneDialog()
{
    X11Client x;
    ASSERT_TRUE(x.CanType()) << "libXtst is missing (tools/install-deps installs it)";
    const QString save = "Save Game", open = "Choose a Game Save";
    const struct {
        const char* keys;
        QString dialog;
    } presses[] = {{"ctrl+s", save}, {"ctrl+o", open}, {"ctrl+shift+s", save}, {"ctrl+o", open}, {"ctrl+s", save}};

    QProcess program;
    const ::Window window = StartProgram(program, x);
    ASSERT_NE(window, 0u);
    for (const auto& press : presses) {
        SCOPED_TRACE(press.keys);
        ASSERT_EQ(x.FindWindow(save), 0u) << "a save dialog is still open";
        ASSERT_EQ(x.FindWindow(open), 0u) << "an open dialog is still open";
        x.Type(window, press.keys);
        const ::Window dialog = AwaitWindow(x, press.dialog, 60000);
        ASSERT_NE(dialog, 0u) << "the shortcut did not open its dialog";
        EXPECT_EQ(x.FindWindows(press.dialog).size(), 1u);
        x.Type(dialog, "Escape");
        ASSERT_TRUE(AwaitGone(x, press.dialog, 60000)) << "a dialog of this title is still open after Escape: a second one opened, or Escape did not cancel";
    }
    CloseAndExpectExit(program, x, window);
}

// A logout or a service manager asks the program to end with SIGTERM: it
// quits as File > Quit does.
void EndsOnTerminationRequest()
{
    QProcess program;
    X11Client x;
    const ::Window window = StartProgram(program, x);
    ASSERT_NE(window, 0u);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(60000)) << "SIGTERM left the program running";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// Waits until the window's geometry is no longer the one given; answers the new one.
QRect AwaitGeometryChange(X11Client& x, ::Window w, const QRect& from, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    QRect now = x.Geometry(w);
    while (now == from && clock.elapsed() < milliseconds) {
        QThread::msleep(20);
        now = x.Geometry(w);
    }
    return now;
}

// View > Hide Toolbar and Show Toolbar ten times over on the real preferences
// window: it stays where it is on the screen, only the strip comes and goes,
// and after each pair the window is exactly as it was. The program names
// itself to the system with its product name.
void TogglingTheToolbarKeepsThePreferencesWindowInPlace()
{
    ASSERT_TRUE(X11Client().CanType()) << "libXtst is missing (tools/install-deps installs it)";
    QProcess program;
    X11Client x;
    const ::Window window = StartProgram(program, x);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(x.ClassOf(window), "Quillmere II") << "the name window managers list";
    x.Type(window, "ctrl+comma");
    const ::Window preferences = AwaitWindow(x, "General", 20000);
    ASSERT_NE(preferences, 0u) << "Ctrl+, did not open the preferences";
    // Placed before it was mapped: where it is now is where it was put.
    const QRect start = x.Geometry(preferences);
    int strip = 0;
    for (int toggle = 1; toggle <= 10; ++toggle) {
        SCOPED_TRACE(toggle);
        const QRect before = x.Geometry(preferences);
        x.Type(preferences, "ctrl+shift+bar");
        const QRect now = AwaitGeometryChange(x, preferences, before, 10000);
        ASSERT_NE(now, before) << "the toolbar strip did not come or go";
        EXPECT_EQ(now.topLeft(), start.topLeft()) << "the window moved";
        EXPECT_EQ(now.width(), start.width());
        if (toggle == 1) strip = start.height() - now.height();
        EXPECT_GT(strip, 0);
        EXPECT_EQ(now.height(), toggle % 2 ? start.height() - strip : start.height());
    }
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
}

void Outer()
{
    const XvfbServer server;
    ASSERT_TRUE(server.Ready()) << qPrintable(server.Error());

    QProcess driver;
    QProcessEnvironment env = RoleEnvironment("driver");
    env.insert("DISPLAY", server.Display());
    driver.setProcessEnvironment(env);
    driver.setProcessChannelMode(QProcess::ForwardedChannels);
    driver.start(Self(), {"--gtest_filter=" + ThisTest()});
    ASSERT_TRUE(driver.waitForStarted(30000));
    // Within the test's own time limit (tests/CMakeLists.txt), so a stuck
    // driver is reported here rather than killed with the test.
    const bool finished = driver.waitForFinished(400000);
    if (!finished) driver.kill();
    ASSERT_TRUE(finished) << "the driver under Xvfb did not end";
    EXPECT_EQ(driver.exitCode(), 0) << "the driver under Xvfb failed (its output is above)";
}

void InRole(void (*driver)())
{
    if (qgetenv(kRole) == "driver") return driver();
    Outer();
}

} // namespace

TEST(EndToEnd, TheProgramOpensOnTheTitleSceneAndItsCloseBoxEndsIt) { InRole(ShowsTheTitleSceneAndEndsByItsCloseBox); }

TEST(EndToEnd, EachShortcutOpensExactlyOneDialog) { InRole(EachShortcutOpensOneDialog); }

TEST(EndToEnd, ATerminationRequestEndsTheProgramAsItsQuitDoes) { InRole(EndsOnTerminationRequest); }

TEST(EndToEnd, HidingAndShowingTheToolbarKeepsThePreferencesWindowInPlace)
{
    InRole(TogglingTheToolbarKeepsThePreferencesWindowInPlace);
}
