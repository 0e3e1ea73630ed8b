#pragma once
// The real program on a real X server, used from outside as a player would.
// Each test runs in two roles: under ctest it starts itself on an Xvfb of its
// own (the driver), the driver starts the program and looks at its windows,
// types into them and clicks them through Xlib.
#include "support/BuildFolder.h"
#include "support/TitleScene.h"
#include "support/XvfbServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

#include "support/X11Client.h" // after gtest: Xlib's macros (None, Bool, Status) would break it

namespace Driver {

inline const char* const kRole = "QM_E2E_ROLE";

inline QString Self() { return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(); }

inline QString ThisTest()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromLatin1(info->test_suite_name()) + '.' + QString::fromLatin1(info->name());
}

inline QProcessEnvironment RoleEnvironment(const char* role)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kRole, role);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("SDL_AUDIODRIVER", "dummy");
    return env;
}

// The first window found by find, waiting for the server's news of each
// change of the windows in between; 0 when none was found in time.
inline ::Window AwaitWindow(X11Client& x, const std::function<::Window()>& find, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    for (;;) {
        if (::Window w = find()) return w;
        if (deadline.hasExpired()) return 0;
        x.AwaitChange(int(deadline.remainingTime()));
    }
}

// Waits until a window with the title shows, or gives up.
inline ::Window AwaitWindow(X11Client& x, const QString& title, int milliseconds)
{
    return AwaitWindow(
        x, [&] { return x.FindWindow(title); }, milliseconds);
}

inline bool AwaitGone(X11Client& x, const QString& title, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (x.FindWindow(title)) {
        if (deadline.hasExpired()) return false;
        x.AwaitChange(int(deadline.remainingTime()));
    }
    return true;
}

// Types the path over what the file dialog's name field holds and presses
// Return. Waits until no longer exactly one window has the title: the dialog
// has gone, or asks a question in a window of that title.
inline void TypeIntoFileDialog(X11Client& x, const QString& title, const QString& path)
{
    const ::Window dialog = AwaitWindow(x, title, 20000);
    ASSERT_NE(dialog, 0u) << "no dialog \"" << title.toStdString() << "\"";
    x.Type(dialog, "End");
    x.Press("shift+Home");
    x.TypeText(path);
    // One Return: with the name completer's list up, the list closes and
    // passes the key on to the dialog. A second Return sent while the list
    // was seen could reach the dialog after it had already taken the first,
    // and ask its question twice.
    x.Press("Return");
    const QDeadlineTimer deadline(20000);
    while (x.FindWindows(title).size() == 1 && !deadline.hasExpired()) x.AwaitChange(50);
}

// A file in the folder with the saved game's extension that holds no game;
// opening it shows the program's boxes about it.
inline QString WriteFileThatHoldsNoGame(const QString& folder)
{
    const QString path = QDir(folder).filePath("notes.qre");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("shopping list\n") > 0);
    return path;
}

// The program's window that is neither the game window nor one of the given
// titles: the box it shows; 0 when there is none. Every box has a name: a
// window whose name cannot be read is one going away as it is looked at
// (the question a dialog asked, just answered), not the box that follows it.
inline ::Window BoxOf(X11Client& x, qint64 pid, ::Window game)
{
    for (::Window w : x.ClientWindowsOf(pid)) {
        const QString name = x.NameOf(w);
        if (w != game && !name.isEmpty() && name != "Choose a Game Save" && name != "Save Game") return w;
    }
    return 0;
}

// Starts the program and waits for its game window.
inline ::Window StartProgram(QProcess& program, X11Client& x)
{
    EXPECT_TRUE(x.Connected()) << "no X server";
    if (!x.Connected()) return 0;
    program.setProcessEnvironment(RoleEnvironment("program"));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(BuildFolder() + "/QuillmereII", {});
    EXPECT_TRUE(program.waitForStarted(30000));
    // Ours, not another program's that happens to share the display.
    const ::Window window = AwaitWindow(
        x, [&] { return x.FindWindowOf("Quillmere II", program.processId()); }, 60000);
    EXPECT_NE(window, 0u) << "the game window did not appear";
    return window;
}

// The program is ready once its title scene shows; drawing is not reported to
// other clients, so the window is looked at again now and then.
inline void AwaitTitleScene(X11Client& x, ::Window window)
{
    const QImage title(BuildFolder() + "/Resources/Scenes/imgSceneID2.png");
    const QDeadlineTimer ready(40000);
    while (TitleSceneOffset(x.Grab(window), title) < 0 && !ready.hasExpired()) x.AwaitChange(200);
}

inline void CloseAndExpectExit(QProcess& program, X11Client& x, ::Window window)
{
    x.PressCloseBox(window);
    ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not end when its window closed";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// A window manager for the driver's display, as a desktop has: menus, dialogs
// and focus then behave as a player meets them.
class WindowManager {
public:
    // Waits until the window manager has taken the display, unless told not
    // to (a session starts it together with its programs).
    explicit WindowManager(X11Client& x, bool awaitTakeOver = true)
    {
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start("openbox", {"--sm-disable"});
        EXPECT_TRUE(mProcess.waitForStarted(10000)) << "openbox is missing (tools/install-deps installs it)";
        if (!awaitTakeOver) return;
        const QDeadlineTimer deadline(60000);
        while (!x.WindowManagerRunning() && !deadline.hasExpired()) x.AwaitChange(int(deadline.remainingTime()));
        EXPECT_TRUE(x.WindowManagerRunning()) << "openbox did not take the display";
    }
    ~WindowManager()
    {
        mProcess.terminate();
        mProcess.waitForFinished(5000);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    QProcess mProcess;
};

inline void Outer()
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

inline void InRole(void (*driver)())
{
    if (qgetenv(kRole) == "driver") return driver();
    Outer();
}

} // namespace Driver
