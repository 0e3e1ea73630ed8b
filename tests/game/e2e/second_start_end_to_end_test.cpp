// A second start of the real program while the game runs on the same display,
// as a player's desktop makes one (the roles are described in ProgramDriver.h).
#include "platform/runtime/HandoffSocket.h"
#include "support/LocalSockets.h"
#include "support/TitleScene.h"

#include <QDir>
#include <QTemporaryDir>

#include "ProgramDriver.h" // last: it brings Xlib's macros

using namespace Driver;

namespace {

const QString kGameTitle = "Quillmere II";

QImage ScenePicture(int scene)
{
    return QImage(BuildFolder() + QStringLiteral("/Resources/Scenes/imgSceneID%1.png").arg(scene));
}

// Waits until the window shows the scene's picture; keeps what it saw last.
bool AwaitScene(X11Client& x, ::Window window, int scene, const char* shot)
{
    const QImage picture = ScenePicture(scene);
    EXPECT_FALSE(picture.isNull()) << "the build writes scene " << scene << " into Resources";
    const QDeadlineTimer deadline(60000);
    QImage seen;
    while (!deadline.hasExpired()) {
        seen = x.Grab(window);
        if (TitleSceneOffset(seen, picture) >= 0) return true;
        x.AwaitChange(200);
    }
    seen.save(QDir::tempPath() + "/" + shot);
    return false;
}

// A saved game on another scene than the title's.
QString WriteSavedGame(const QTemporaryDir& folder)
{
    const QString path = folder.filePath("cave 1.qre");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><gamedata><SceneID>1004</SceneID><saveHealth>100</saveHealth>"
               "<saveIQPoints>50</saveIQPoints></gamedata>");
    return path;
}

// Starts the program again as the desktop does for a file, in the folder the
// file lies in (the path given relative to it), on the display named.
void StartAgain(QProcess& program, const QStringList& arguments, const QString& folder, const QString& display)
{
    QProcessEnvironment env = RoleEnvironment("program");
    env.insert("DISPLAY", display);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.setWorkingDirectory(folder);
    program.start(BuildFolder() + "/QuillmereII", arguments);
    ASSERT_TRUE(program.waitForStarted(30000));
}

void ExpectEndedWithSuccess(QProcess& program)
{
    ASSERT_TRUE(program.waitForFinished(60000)) << "the second start did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// Opening a saved game from the file manager while the game runs: the running
// game shows the saved scene, no second game window comes, and the second
// start ends with success. A start with no file brings the game back from
// the taskbar.
void ASecondStartHandsItsFileToTheRunningGame()
{
    X11Client x;
    WindowManager manager(x);
    QProcess game;
    const ::Window window = StartProgram(game, x);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(AwaitScene(x, window, 2, "quillmere-handoff-title.png"));

    QTemporaryDir folder;
    const QString saved = WriteSavedGame(folder);
    QProcess second;
    StartAgain(second, {QFileInfo(saved).fileName()}, folder.path(), qEnvironmentVariable("DISPLAY"));
    ExpectEndedWithSuccess(second);
    EXPECT_TRUE(AwaitScene(x, window, 1004, "quillmere-handoff-saved.png")) << "the running game did not open the file";
    EXPECT_EQ(x.FindWindows(kGameTitle).size(), 1u);
    ASSERT_EQ(game.state(), QProcess::Running);

    x.RequestMinimize(window);
    ASSERT_TRUE(AwaitGone(x, kGameTitle, 20000)) << "the window manager did not minimise the game";
    QProcess third;
    StartAgain(third, {}, folder.path(), qEnvironmentVariable("DISPLAY"));
    ExpectEndedWithSuccess(third);
    EXPECT_EQ(AwaitWindow(
                  x, [&] { return x.FindWindowOf(kGameTitle, game.processId()); }, 20000),
              window)
        << "the running game did not come back";
    EXPECT_EQ(x.FindWindows(kGameTitle).size(), 1u);
    CloseAndExpectExit(game, x, window);
}

// Two games on two displays (two desktops, or tests run side by side) are two
// games: a start on the second display shows its own window there.
void NoHandoffAcrossDisplays()
{
    X11Client x;
    QProcess game;
    const ::Window window = StartProgram(game, x);
    ASSERT_NE(window, 0u);

    const XvfbServer otherServer;
    ASSERT_TRUE(otherServer.Ready()) << qPrintable(otherServer.Error());
    const QByteArray otherDisplay = otherServer.Display().toLocal8Bit();
    X11Client other(otherDisplay.constData());
    ASSERT_TRUE(other.Connected());
    QTemporaryDir folder;
    const QString saved = WriteSavedGame(folder);
    QProcess second;
    StartAgain(second, {saved}, folder.path(), otherServer.Display());
    const ::Window secondWindow = AwaitWindow(
        other, [&] { return other.FindWindowOf(kGameTitle, second.processId()); }, 60000);
    ASSERT_NE(secondWindow, 0u) << "the start on the other display showed no game of its own";
    EXPECT_TRUE(AwaitScene(other, secondWindow, 1004, "quillmere-other-display.png"));
    EXPECT_TRUE(AwaitScene(x, window, 2, "quillmere-first-display.png")) << "the first game changed";
    CloseAndExpectExit(second, other, secondWindow);
    CloseAndExpectExit(game, x, window);
}

// A game that crashed left its socket behind: the next game starts as usual,
// takes the place over, and a start after it hands its file to it.
void AStaleSocketIsTakenOver()
{
    const QString socket = HandoffSocketPath(qEnvironmentVariable("XDG_RUNTIME_DIR"), kGameTitle, "xcb",
                                             qEnvironmentVariable("DISPLAY"));
    ASSERT_FALSE(socket.isEmpty()) << "the tests run with a runtime folder (the Makefile's scratch)";
    ASSERT_TRUE(MakePrivateFolder(QFileInfo(socket).path()));
    QFile::remove(socket);
    ASSERT_TRUE(LeaveStaleSocket(socket));

    X11Client x;
    WindowManager manager(x);
    QProcess game;
    const ::Window window = StartProgram(game, x);
    ASSERT_NE(window, 0u);
    QTemporaryDir folder;
    QProcess second;
    StartAgain(second, {WriteSavedGame(folder)}, folder.path(), qEnvironmentVariable("DISPLAY"));
    ExpectEndedWithSuccess(second);
    EXPECT_TRUE(AwaitScene(x, window, 1004, "quillmere-stale-socket.png"));
    EXPECT_EQ(x.FindWindows(kGameTitle).size(), 1u);
    CloseAndExpectExit(game, x, window);
}

} // namespace

TEST(SecondStartEndToEnd, HandsItsFileToTheRunningGameAndEnds) { InRole(ASecondStartHandsItsFileToTheRunningGame); }
TEST(SecondStartEndToEnd, NoHandoffAcrossDisplays) { InRole(NoHandoffAcrossDisplays); }
TEST(SecondStartEndToEnd, AStaleSocketIsTakenOver) { InRole(AStaleSocketIsTakenOver); }
