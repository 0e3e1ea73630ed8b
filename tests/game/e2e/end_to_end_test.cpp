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
    QElapsedTimer clock;
    clock.start();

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

    CloseAndExpectExit(program, x, window);
}

// A shortcut runs its command once, whatever the command's handler answers:
// the save commands answer False, Open answers True. A second dialog after the
// first is cancelled would be modal, so the next shortcut could not open its
// own dialog; the titles alternate so that every press is checked by the next.
void EachShortcutOpensOneDialog()
{
    ASSERT_TRUE(X11Client().CanType()) << "libXtst is missing (tools/install-deps installs it)";
    const QString save = "Save Game", open = "Choose a Game Save";
    const struct {
        const char* keys;
        QString dialog;
    } presses[] = {{"ctrl+s", save}, {"ctrl+o", open}, {"ctrl+shift+s", save}, {"ctrl+o", open}, {"ctrl+s", save}};

    QProcess program;
    X11Client x;
    const ::Window window = StartProgram(program, x);
    ASSERT_NE(window, 0u);
    for (const auto& press : presses) {
        SCOPED_TRACE(press.keys);
        ASSERT_EQ(x.FindWindow(save), 0u) << "a save dialog is still open";
        ASSERT_EQ(x.FindWindow(open), 0u) << "an open dialog is still open";
        x.Type(window, press.keys);
        const ::Window dialog = AwaitWindow(x, press.dialog, 20000);
        ASSERT_NE(dialog, 0u) << "the shortcut did not open its dialog";
        EXPECT_EQ(x.FindWindows(press.dialog).size(), 1u);
        x.Type(dialog, "Escape");
        ASSERT_TRUE(AwaitGone(x, press.dialog, 10000)) << "a dialog of this title is still open after Escape: a second one opened, or Escape did not cancel";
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
    ASSERT_TRUE(program.waitForFinished(20000)) << "SIGTERM left the program running";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace

TEST(EndToEnd, TheProgramOpensOnTheTitleSceneAndItsCloseBoxEndsIt) { InRole(ShowsTheTitleSceneAndEndsByItsCloseBox); }

TEST(EndToEnd, EachShortcutOpensExactlyOneDialog) { InRole(EachShortcutOpensOneDialog); }

TEST(EndToEnd, ATerminationRequestEndsTheProgramAsItsQuitDoes) { InRole(EndsOnTerminationRequest); }
