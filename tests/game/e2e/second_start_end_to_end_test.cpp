// A second start of the real program while the game runs on the same display,
// as a player's desktop makes one (the roles are described in ProgramDriver.h).
#include "platform/runtime/HandoffMessage.h"
#include "platform/runtime/HandoffSocket.h"
#include "support/FileOpenWatch.h"
#include "support/LocalSockets.h"
#include "support/TitleScene.h"

#include <QDir>
#include <QTemporaryDir>

#include <csignal>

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
QString WriteSavedGame(const QTemporaryDir& folder, const QString& name = "cave 1.qre", int scene = 1004)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\"?><gamedata><SceneID>%1</SceneID><saveHealth>100</saveHealth>"
                              "<saveIQPoints>50</saveIQPoints></gamedata>")
                   .arg(scene)
                   .toUtf8());
    return path;
}

// Starts the program again as the desktop does for a file, in the folder the
// file lies in (the path given relative to it), on the display named.
void StartAgain(QProcess& program, const QStringList& arguments, const QString& folder, const QString& display,
                QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels)
{
    QProcessEnvironment env = RoleEnvironment("program");
    env.insert("DISPLAY", display);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(channels);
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
// start ends with success. So with more saved games than one message holds
// (a selection handed to one start, after "--" as the desktop entry gives
// them, the last named as one of Qt's options). A start with no file brings
// the game back from the taskbar.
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

    QStringList many{"--"};
    for (int i = 0; i < kHandoffMaxPaths; ++i) many << WriteSavedGame(folder, QStringLiteral("cave %1.qre").arg(i + 2));
    many << QFileInfo(WriteSavedGame(folder, "-reverse", 1003)).fileName();
    QProcess selection;
    StartAgain(selection, many, folder.path(), qEnvironmentVariable("DISPLAY"));
    ExpectEndedWithSuccess(selection);
    EXPECT_TRUE(AwaitScene(x, window, 1003, "quillmere-handoff-many.png")) << "the last of many files was not opened";
    EXPECT_EQ(x.FindWindows(kGameTitle).size(), 1u);

    x.RequestMinimize(window);
    ASSERT_TRUE(AwaitGone(x, kGameTitle, 20000)) << "the window manager did not minimise the game";
    QProcess third;
    StartAgain(third, {"--"}, folder.path(), qEnvironmentVariable("DISPLAY"));
    ExpectEndedWithSuccess(third);
    EXPECT_EQ(AwaitWindow(
                  x, [&] { return x.FindWindowOf(kGameTitle, game.processId()); }, 20000),
              window)
        << "the running game did not come back";
    EXPECT_EQ(x.FindWindows(kGameTitle).size(), 1u);
    CloseAndExpectExit(game, x, window);
}

// What a launcher that ignores SIGCHLD passes on to the program it starts.
void InheritChildSignalsIgnored(QProcess& program)
{
    program.setChildProcessModifier([] { ::signal(SIGCHLD, SIG_IGN); });
}

// A start that inherits SIGCHLD ignored from its launcher, the running game's
// or the second: the second start still hands its file over and ends, and
// no second game shows.
void AHandoffWhereALauncherIgnoredChildSignals()
{
    const struct {
        const char* label;
        bool gameIgnores, secondIgnores;
    } cases[] = {
        {"the running game's start", true, false},
        {"the second start", false, true},
    };
    X11Client x;
    WindowManager manager(x);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QProcess game;
        if (c.gameIgnores) InheritChildSignalsIgnored(game);
        const ::Window window = StartProgram(game, x);
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(AwaitScene(x, window, 2, "quillmere-ignored-title.png"));
        QTemporaryDir folder;
        QProcess second;
        if (c.secondIgnores) InheritChildSignalsIgnored(second);
        StartAgain(second, {WriteSavedGame(folder)}, folder.path(), qEnvironmentVariable("DISPLAY"));
        ExpectEndedWithSuccess(second);
        EXPECT_TRUE(AwaitScene(x, window, 1004, "quillmere-ignored-saved.png")) << "the running game did not open it";
        EXPECT_EQ(x.FindWindows(kGameTitle).size(), 1u);
        CloseAndExpectExit(game, x, window);
    }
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

// The place the program's socket for this display lies in, within the
// runtime folder the tests run with (the Makefile's scratch).
std::optional<HandoffPlace> PlaceOfThisDisplay()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    EXPECT_FALSE(runtime.isEmpty()) << "the tests run with a runtime folder (the Makefile's scratch)";
    if (runtime.isEmpty()) return std::nullopt;
    std::optional<HandoffPlace> place = HoldHandoffPlace(*HeldFolder::Open(runtime), kGameTitle, "xcb",
                                                         qEnvironmentVariable("DISPLAY"));
    EXPECT_TRUE(place.has_value());
    return place;
}

// A game that crashed left its socket behind: the next game starts as usual,
// takes the place over, and a start after it hands its file to it.
void AStaleSocketIsTakenOver()
{
    const std::optional<HandoffPlace> place = PlaceOfThisDisplay();
    ASSERT_TRUE(place.has_value());
    const QString socket = place->Path();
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

// A game still starting has taken the place but does not listen yet when a
// start with a file tries it (the driver plays that game): the start waits
// for it, hands its file over and ends, and no second game shows.
void AStartWaitsForTheGameStillStarting()
{
    X11Client x;
    const std::optional<HandoffPlace> place = PlaceOfThisDisplay();
    ASSERT_TRUE(place.has_value());
    const QString socket = place->Path();
    const int lock = TakeHandoffLock(*place);
    ASSERT_GE(lock, 0);
    FileOpenWatch tried(socket + ".lock");
    QTemporaryDir folder;
    const QString saved = WriteSavedGame(folder);
    QProcess second;
    StartAgain(second, {saved}, folder.path(), qEnvironmentVariable("DISPLAY"));
    ASSERT_TRUE(tried.AwaitOpened(60000)) << "the start did not try the place";
    // One left by a game that ended on a display of this number before.
    QFile::remove(socket);
    const int listening = ListeningSocket(socket);
    ASSERT_GE(listening, 0);
    const int peer = AcceptWithin(listening, 30000);
    EXPECT_GE(peer, 0) << "the start did not wait for the game still starting";
    const QByteArray request = ReceiveHandoffRequest(peer);
    EXPECT_EQ(ParseHandoffRequest(request).Paths, QStringList{saved});
    ::send(peer, &kHandoffAccepted, 1, MSG_NOSIGNAL);
    if (peer < 0) second.kill();
    ExpectEndedWithSuccess(second);
    EXPECT_TRUE(x.FindWindows(kGameTitle).empty()) << "the start showed a game of its own";
    for (const int fd : {peer, listening, lock}) ::close(fd);
    QFile::remove(socket);
}

// A file manager that starts the program once for each of four saved games
// at the same moment: one game runs, and the three other starts end.
void FourStartsAtOnceLeaveOneGame()
{
    X11Client x;
    WindowManager manager(x);
    QTemporaryDir folder;
    QProcess starts[4];
    for (int i = 0; i < 4; ++i) {
        const QString saved = WriteSavedGame(folder, QStringLiteral("cave %1.qre").arg(i));
        StartAgain(starts[i], {saved}, folder.path(), qEnvironmentVariable("DISPLAY"));
    }
    const ::Window window = AwaitWindow(x, kGameTitle, 60000);
    ASSERT_NE(window, 0u) << "no game at all";
    QProcess* game = nullptr;
    for (QProcess& start : starts)
        if (x.FindWindowOf(kGameTitle, start.processId()) == window) game = &start;
    ASSERT_NE(game, nullptr);
    for (QProcess& start : starts)
        if (&start != game) ExpectEndedWithSuccess(start);
    EXPECT_TRUE(AwaitScene(x, window, 1004, "quillmere-four-starts.png"));
    EXPECT_EQ(x.FindWindows(kGameTitle).size(), 1u);
    CloseAndExpectExit(*game, x, window);
}

// With a box about a file up in the running game, a start hands over more
// files than may wait: it ends with a failure and says so, and no second
// game shows.
void FilesBeyondWhatMayWaitAreRefused()
{
    X11Client x;
    WindowManager manager(x);
    QProcess game;
    const ::Window window = StartProgram(game, x);
    ASSERT_NE(window, 0u);
    AwaitTitleScene(x, window);
    QTemporaryDir folder;
    QProcess boxed;
    StartAgain(boxed, {WriteFileThatHoldsNoGame(folder.path())}, folder.path(), qEnvironmentVariable("DISPLAY"));
    ExpectEndedWithSuccess(boxed);
    ASSERT_NE(AwaitWindow(
                  x, [&] { return BoxOf(x, game.processId(), window); }, 30000),
              0u)
        << "no box about the file that holds no game";
    QStringList many;
    for (int i = 0; i < 300; ++i) many << folder.filePath(QStringLiteral("missing %1.qre").arg(i));
    QProcess refused;
    StartAgain(refused, many, folder.path(), qEnvironmentVariable("DISPLAY"), QProcess::SeparateChannels);
    ASSERT_TRUE(refused.waitForFinished(60000)) << "the start whose files were refused did not end";
    EXPECT_EQ(refused.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(refused.exitCode(), 0);
    const QString said = QString::fromLocal8Bit(refused.readAllStandardError());
    EXPECT_TRUE(said.contains("did not take")) << said.toStdString();
    EXPECT_EQ(x.FindWindowOf(kGameTitle, refused.processId()), 0u);
    EXPECT_EQ(game.state(), QProcess::Running);
    // Hundreds of boxes wait for the player; the test does not answer them.
    game.kill();
    game.waitForFinished(30000);
}

} // namespace

TEST(SecondStartEndToEnd, HandsItsFileToTheRunningGameAndEnds) { InRole(ASecondStartHandsItsFileToTheRunningGame); }
TEST(SecondStartEndToEnd, AHandoffWhereALauncherIgnoredChildSignals)
{
    InRole(AHandoffWhereALauncherIgnoredChildSignals);
}
TEST(SecondStartEndToEnd, NoHandoffAcrossDisplays) { InRole(NoHandoffAcrossDisplays); }
TEST(SecondStartEndToEnd, AStaleSocketIsTakenOver) { InRole(AStaleSocketIsTakenOver); }
TEST(SecondStartEndToEnd, AStartWaitsForTheGameStillStarting) { InRole(AStartWaitsForTheGameStillStarting); }
TEST(SecondStartEndToEnd, FourStartsAtOnceLeaveOneGame) { InRole(FourStartsAtOnceLeaveOneGame); }
TEST(SecondStartEndToEnd, FilesBeyondWhatMayWaitAreRefused) { InRole(FilesBeyondWhatMayWaitAreRefused); }
