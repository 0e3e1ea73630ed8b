// The real program on a real X server: it opens its game window on the title
// scene, and the window's close box ends it. One test, run in two roles:
// under ctest it starts itself under xvfb-run (the driver), the driver starts
// the program and looks at its window from outside through Xlib.
#include "support/BuildFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include "game/e2e/X11Client.h" // after gtest: Xlib's macros (None, Bool, Status) would break it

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

// Where the title scene shows in the grabbed window: the scene canvas lies at
// (113, 78) of the content area, which starts below the menu bar.
int TitleSceneOffset(const QImage& window, const QImage& title)
{
    for (int menuBar = 0; menuBar <= 80; ++menuBar) {
        int matches = 0, probes = 0;
        for (int y = 5; y < title.height(); y += 37)
            for (int x = 5; x < title.width(); x += 41) {
                ++probes;
                const QPoint at(113 + x, 78 + menuBar + y);
                if (!window.rect().contains(at)) continue;
                const QColor seen = window.pixelColor(at), drawn = title.pixelColor(x, y);
                if (std::abs(seen.red() - drawn.red()) <= 8 && std::abs(seen.green() - drawn.green()) <= 8
                    && std::abs(seen.blue() - drawn.blue()) <= 8)
                    ++matches;
            }
        if (matches * 100 >= probes * 95) return menuBar;
    }
    return -1;
}

void Driver()
{
    const QImage title(BuildFolder() + "/Resources/Scenes/imgSceneID2.png");
    ASSERT_FALSE(title.isNull()) << "the build writes the title scene into Resources";

    QProcess program;
    program.setProcessEnvironment(RoleEnvironment("program"));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(BuildFolder() + "/QuillmereII", {});
    ASSERT_TRUE(program.waitForStarted(10000));

    X11Client x;
    ASSERT_TRUE(x.Connected()) << "no X server";
    ::Window window = 0;
    QElapsedTimer clock;
    clock.start();
    while (!window && clock.elapsed() < 30000) {
        window = x.FindWindow("Quillmere II");
        if (!window) QThread::msleep(100);
    }
    ASSERT_NE(window, 0u) << "the game window did not appear";

    int offset = -1;
    QImage seen;
    while (offset < 0 && clock.elapsed() < 40000) {
        seen = x.Grab(window);
        offset = TitleSceneOffset(seen, title);
        if (offset < 0) QThread::msleep(200);
    }
    // A maintainer can look at what the test saw.
    if (const QByteArray shot = qgetenv("QM_E2E_SCREENSHOT"); !shot.isEmpty()) seen.save(QString::fromLocal8Bit(shot));
    if (offset < 0) seen.save(QDir::tempPath() + "/quillmere-e2e.png");
    ASSERT_GE(offset, 0) << "the window does not show the title scene";
    // Around the scene: the backdrop frame's green edge at the frame's left.
    EXPECT_GT(seen.pixelColor(79, 59 + offset + 100).green(), 200);

    x.PressCloseBox(window);
    ASSERT_TRUE(program.waitForFinished(20000)) << "the program did not end when its window closed";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

void Outer()
{
    QProcess xvfb;
    xvfb.setProcessEnvironment(RoleEnvironment("driver"));
    xvfb.setProcessChannelMode(QProcess::ForwardedChannels);
    xvfb.start("xvfb-run", {"-a", "-s", "-screen 0 1280x1024x24", Self(), "--gtest_filter=" + ThisTest()});
    ASSERT_TRUE(xvfb.waitForStarted(10000)) << "xvfb-run is missing (tools/install-deps installs it)";
    ASSERT_TRUE(xvfb.waitForFinished(90000));
    EXPECT_EQ(xvfb.exitCode(), 0) << "the driver under Xvfb failed (its output is above)";
}

} // namespace

TEST(EndToEnd, TheProgramOpensOnTheTitleSceneAndItsCloseBoxEndsIt)
{
    const QByteArray role = qgetenv(kRole);
    if (role == "driver") return Driver();
    Outer();
}
