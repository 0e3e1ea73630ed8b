// The real program started together with the window manager, as a session's
// autostart does (the roles are described in ProgramDriver.h).
#include <optional>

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

} // namespace

TEST(WindowManagerEndToEnd, ShowsWhenStartedTogetherWithTheWindowManager)
{
    InRole(ShowsWhenStartedWithTheWindowManager);
}
