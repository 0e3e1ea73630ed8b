// The title-bar buttons and edges the window manager is told of, for the
// program's windows under a window manager: what each window's design says,
// not what the toolkit says of a dialog by default.
#include <QTemporaryDir>

#include <algorithm>

#include "ProgramDriver.h" // last: it brings Xlib's macros

using namespace Driver;

namespace {

// The Motif hints every X11 window manager reads: flags, functions, decorations.
constexpr unsigned long kHintsFunctions = 1, kHintsDecorations = 2;
constexpr unsigned long kFunctionResize = 2, kFunctionMinimize = 8, kFunctionMaximize = 16, kFunctionClose = 32;
constexpr unsigned long kDecorationMinimize = 32, kDecorationMaximize = 64;
// WM_NORMAL_HINTS: flags, then the minimum and maximum size at these places.
constexpr unsigned long kMinimumSizeGiven = 16, kMaximumSizeGiven = 32;

struct Design {
    const char* Name;
    bool Close, Minimize, Maximize, Resizeable;
};

void ExpectButtonsAsDesigned(X11Client& x, ::Window w, const Design& design)
{
    SCOPED_TRACE(design.Name);
    ASSERT_NE(w, 0u) << "the window did not show";
    const std::vector<unsigned long> motif = x.LongsProperty(w, "_MOTIF_WM_HINTS");
    ASSERT_GE(motif.size(), 3u) << "no Motif hints";
    ASSERT_EQ(motif[0] & (kHintsFunctions | kHintsDecorations), kHintsFunctions | kHintsDecorations)
        << "the hints leave the window's functions or decorations to the window manager";
    const unsigned long functions = motif[1], decorations = motif[2];
    EXPECT_EQ(bool(functions & kFunctionClose), design.Close);
    EXPECT_EQ(bool(functions & kFunctionMinimize), design.Minimize);
    EXPECT_EQ(bool(decorations & kDecorationMinimize), design.Minimize);
    EXPECT_EQ(bool(functions & kFunctionMaximize), design.Maximize);
    EXPECT_EQ(bool(decorations & kDecorationMaximize), design.Maximize);
    EXPECT_EQ(bool(functions & kFunctionResize), design.Resizeable);

    const std::vector<unsigned long> sizes = x.LongsProperty(w, "WM_NORMAL_HINTS");
    ASSERT_GE(sizes.size(), 9u) << "no size hints";
    const bool limited = (sizes[0] & kMinimumSizeGiven) && (sizes[0] & kMaximumSizeGiven);
    const bool fixed = limited && sizes[5] == sizes[7] && sizes[6] == sizes[8];
    EXPECT_EQ(fixed, !design.Resizeable) << "minimum " << sizes[5] << "x" << sizes[6] << ", maximum " << sizes[7] << "x"
                                         << sizes[8];

    // What the window manager made of it (it keeps a minimise button of its
    // own on every window, whatever the hints say).
    const QStringList allowed = x.AtomNamesOf(w, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_EQ(allowed.contains("_NET_WM_ACTION_RESIZE"), design.Resizeable) << allowed.join(' ').toStdString();
    if (!design.Maximize) {
        EXPECT_FALSE(allowed.contains("_NET_WM_ACTION_MAXIMIZE_HORZ"));
    }
}

// The window the window manager shows for the program besides those named.
::Window AwaitOtherWindow(X11Client& x, qint64 pid, std::initializer_list<::Window> known)
{
    return AwaitWindow(
        x,
        [&] {
            for (::Window w : x.ClientWindowsOf(pid))
                if (std::find(known.begin(), known.end(), w) == known.end()) return w;
            return ::Window(0);
        },
        20000);
}

void AwaitOnlyWindows(X11Client& x, qint64 pid, const std::vector<::Window>& left)
{
    const QDeadlineTimer deadline(20000);
    while (x.ClientWindowsOf(pid) != left && !deadline.hasExpired()) x.AwaitChange(int(deadline.remainingTime()));
    ASSERT_EQ(x.ClientWindowsOf(pid), left) << "the window did not close";
}

// The game window, the preferences window and both boxes about a file that
// holds no game: each with the buttons and edges of its design.
void EachWindowTellsTheWindowManagerItsButtons()
{
    X11Client x;
    ASSERT_TRUE(x.CanType()) << "libXtst is missing (tools/install-deps installs it)";
    WindowManager manager(x);
    QTemporaryDir folder;
    const QString notAGame = WriteFileThatHoldsNoGame(folder.path());

    QProcess program;
    const ::Window game = StartProgram(program, x);
    ASSERT_NE(game, 0u);
    const qint64 pid = program.processId();
    ExpectButtonsAsDesigned(x, game, {"game window", true, true, false, false});

    x.Type(game, "ctrl+comma");
    const ::Window preferences = AwaitOtherWindow(x, pid, {game});
    ExpectButtonsAsDesigned(x, preferences, {"preferences window", true, false, false, false});
    x.PressCloseBox(preferences);
    AwaitOnlyWindows(x, pid, {game});

    x.Type(game, "ctrl+o");
    TypeIntoFileDialog(x, "Choose a Game Save", notAGame);
    // The platform's box that the file cannot be read, then the game's own.
    for (const Design& box : {Design{"the platform's box", true, false, false, false},
                              Design{"the game's box", false, false, false, false}}) {
        const ::Window w = AwaitOtherWindow(x, pid, {game});
        ExpectButtonsAsDesigned(x, w, box);
        x.Type(w, "Return");
        const QDeadlineTimer deadline(20000);
        auto shown = [&] {
            const std::vector<::Window> windows = x.ClientWindowsOf(pid);
            return std::find(windows.begin(), windows.end(), w) != windows.end();
        };
        while (shown() && !deadline.hasExpired()) x.AwaitChange(int(deadline.remainingTime()));
    }
    AwaitOnlyWindows(x, pid, {game});
    CloseAndExpectExit(program, x, game);
}

} // namespace

TEST(WindowButtonsEndToEnd, EachWindowTellsTheWindowManagerItsButtons)
{
    InRole(EachWindowTellsTheWindowManagerItsButtons);
}
