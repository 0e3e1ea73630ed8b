#pragma once
// The real program on a real X server, used from outside as a player would.
// Each test runs in two roles: under ctest it starts itself on an Xvfb of its
// own (the driver), the driver starts the program and looks at its windows,
// types into them and clicks them through Xlib.
#include "support/BuildFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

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

// Starts the program and waits for its game window.
inline ::Window StartProgram(QProcess& program, X11Client& x)
{
    program.setProcessEnvironment(RoleEnvironment("program"));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(BuildFolder() + "/QuillmereII", {});
    EXPECT_TRUE(program.waitForStarted(10000));
    EXPECT_TRUE(x.Connected()) << "no X server";
    if (!x.Connected()) return 0;
    ::Window window = 0;
    QElapsedTimer clock;
    clock.start();
    while (!window && clock.elapsed() < 30000) {
        // Ours, not another program's that happens to share the display.
        window = x.FindWindowOf("Quillmere II", program.processId());
        if (!window) QThread::msleep(100);
    }
    EXPECT_NE(window, 0u) << "the game window did not appear";
    return window;
}

inline void CloseAndExpectExit(QProcess& program, X11Client& x, ::Window window)
{
    x.PressCloseBox(window);
    ASSERT_TRUE(program.waitForFinished(20000)) << "the program did not end when its window closed";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// Waits until a window with the title shows, or gives up.
inline ::Window AwaitWindow(X11Client& x, const QString& title, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (::Window w = x.FindWindow(title)) return w;
        if (clock.elapsed() > milliseconds) return 0;
        QThread::msleep(50);
    }
}

inline bool AwaitGone(X11Client& x, const QString& title, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (x.FindWindow(title)) {
        if (clock.elapsed() > milliseconds) return false;
        QThread::msleep(50);
    }
    return true;
}

// A window manager for the driver's display, as a desktop has: menus, dialogs
// and focus then behave as a player meets them.
class WindowManager {
public:
    explicit WindowManager(X11Client& x)
    {
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start("openbox", {"--sm-disable"});
        EXPECT_TRUE(mProcess.waitForStarted(10000)) << "openbox is missing (tools/install-deps installs it)";
        QElapsedTimer clock;
        clock.start();
        while (!x.WindowManagerRunning() && clock.elapsed() < 30000) QThread::msleep(50);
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
    // The server picks a free display itself and names it (-displayfd), so
    // tests started together never race for one.
    QProcess server;
    server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted(10000)) << "Xvfb is missing (tools/install-deps installs it)";
    QByteArray display;
    QElapsedTimer clock;
    clock.start();
    while (!display.contains('\n') && clock.elapsed() < 30000) {
        server.waitForReadyRead(1000);
        display += server.readAllStandardOutput();
    }
    ASSERT_TRUE(display.contains('\n')) << "Xvfb did not name its display";

    QProcess driver;
    QProcessEnvironment env = RoleEnvironment("driver");
    env.insert("DISPLAY", ":" + QString::fromLatin1(display.trimmed()));
    driver.setProcessEnvironment(env);
    driver.setProcessChannelMode(QProcess::ForwardedChannels);
    driver.start(Self(), {"--gtest_filter=" + ThisTest()});
    ASSERT_TRUE(driver.waitForStarted(10000));
    const bool finished = driver.waitForFinished(90000);
    server.terminate();
    server.waitForFinished(5000);
    ASSERT_TRUE(finished);
    EXPECT_EQ(driver.exitCode(), 0) << "the driver under Xvfb failed (its output is above)";
}

inline void InRole(void (*driver)())
{
    if (qgetenv(kRole) == "driver") return driver();
    Outer();
}

} // namespace Driver
