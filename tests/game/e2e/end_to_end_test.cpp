// The real program on a real X server, used from outside as a player would
// (the roles are described in ProgramDriver.h).
#include "support/TitleScene.h"

#include <QDir>

#include <csignal>

#include "ProgramDriver.h" // last: it brings Xlib's macros

using namespace Driver;

namespace {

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
        ASSERT_TRUE(AwaitGone(x, press.dialog, 60000))
            << "a dialog of this title is still open after Escape: a second one opened, or Escape did not cancel";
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
    // At rest: while it starts, a program that does not answer within the
    // grace period is ended by the signal, by design.
    AwaitTitleScene(x, window);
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

} // namespace

TEST(EndToEnd, TheProgramOpensOnTheTitleSceneAndItsCloseBoxEndsIt) { InRole(ShowsTheTitleSceneAndEndsByItsCloseBox); }

TEST(EndToEnd, EachShortcutOpensExactlyOneDialog) { InRole(EachShortcutOpensOneDialog); }

TEST(EndToEnd, ATerminationRequestEndsTheProgramAsItsQuitDoes) { InRole(EndsOnTerminationRequest); }

TEST(EndToEnd, HidingAndShowingTheToolbarKeepsThePreferencesWindowInPlace)
{
    InRole(TogglingTheToolbarKeepsThePreferencesWindowInPlace);
}
