// Message boxes and the save dialog of the real program under a window
// manager, used with the keyboard as a player would: a box holds every key
// and stays with the game window, a name typed without the extension gets it,
// and a saved game the player may not write is left as it was.
#include "support/FileContents.h"
#include "support/QtPrinting.h"
#include "support/TitleScene.h"
#include "support/UserChild.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ProgramDriver.h" // last: it brings Xlib's macros

using namespace Driver;

namespace {

const QString kProgram = QStringLiteral("Quillmere II");

bool ShowsTitleScene(X11Client& x, ::Window game)
{
    return TitleSceneOffset(x.Grab(game), QImage(BuildFolder() + "/Resources/Scenes/imgSceneID2.png")) >= 0;
}

// Whether the box and the game window are minimised, read when the window
// manager was not halfway through minimising or restoring them: it changes
// the windows of a family one at a time, the game window first, and a
// request of the program's may set it going again. A reading stands once
// the window manager has answered a later request and changed neither.
struct Minimized {
    bool box = false, game = false;
};

Minimized SettledStates(X11Client& x, ::Window box, ::Window game)
{
    const QDeadlineTimer deadline(60000);
    for (;;) {
        const Minimized read{x.IsMinimized(box), x.IsMinimized(game)};
        std::vector<::Window> changed;
        if (!x.AwaitWindowManager(int(deadline.remainingTime()), &changed)) {
            ADD_FAILURE() << "the window manager did not answer, or did not settle";
            return read;
        }
        if (std::none_of(changed.begin(), changed.end(), [&](::Window w) { return w == box || w == game; }))
            return read;
    }
}

// A file that holds no game opened from the File menu shows its boxes. While
// one is up it belongs to the game window, goes by the program's name under
// both of the window system's names, is not minimised on its own, and takes
// every key: a new game, another open dialog and the preferences do not come
// by their shortcuts; Return closes it.
void ABoxHoldsTheKeysAndStaysWithTheGameWindow()
{
    X11Client x;
    ASSERT_TRUE(x.CanClick()) << "libXtst is missing (tools/install-deps installs it)";
    WindowManager manager(x);
    QTemporaryDir folder;
    const QString notAGame = WriteFileThatHoldsNoGame(folder.path());

    QProcess program;
    const ::Window game = StartProgram(program, x);
    ASSERT_NE(game, 0u);
    AwaitTitleScene(x, game);
    // Into the story, so that a new game would show: the title scene again.
    x.Click(x.Geometry(game).center());
    const QDeadlineTimer moved(20000);
    while (ShowsTitleScene(x, game) && !moved.hasExpired()) x.AwaitChange(100);
    ASSERT_FALSE(ShowsTitleScene(x, game)) << "a click did not lead into the story";

    x.Type(game, "ctrl+o");
    TypeIntoFileDialog(x, "Choose a Game Save", notAGame);
    // Two boxes in turn: the file cannot be read as a game (a plain box of
    // the platform's), and then the game window's own box says so.
    for (const char* which : {"the platform's box", "the game's box"}) {
        SCOPED_TRACE(which);
        const ::Window box = AwaitWindow(
            x, [&] { return BoxOf(x, program.processId(), game); }, 20000);
        ASSERT_NE(box, 0u) << "no box about the file that holds no game";
        EXPECT_EQ(x.TransientFor(box), game) << "the box belongs to another window than the game window";
        EXPECT_EQ(x.NameOf(box), kProgram);
        EXPECT_EQ(x.NetNameOf(box), kProgram);

        x.RequestMinimize(box);
        const Minimized minimized = SettledStates(x, box, game);
        EXPECT_FALSE(minimized.box && !minimized.game) << "the box was minimised away from its window";
        if (minimized.box || minimized.game) {
            x.RequestActivate(game);
            const Minimized restored = SettledStates(x, box, game);
            EXPECT_FALSE(restored.game) << "the game window did not come back";
            EXPECT_FALSE(restored.box) << "the box did not come back with its window";
            // Brought back by hand, as a player would have to, to go on.
            if (restored.box) x.RequestActivate(box);
            SettledStates(x, box, game);
        }

        for (const char* keys : {"ctrl+n", "ctrl+o", "ctrl+comma"}) x.Type(box, keys);
        // Keys arrive in order: once Return has closed the box, the shortcuts
        // before it have had their turn. A dialog or window they opened ends the wait.
        x.Type(box, "Return");
        const ::Window ended = AwaitWindow(
            x,
            [&] {
                for (const QString& title : {QStringLiteral("Choose a Game Save"), QStringLiteral("General")})
                    if (::Window w = x.FindWindow(title)) return w;
                return BoxOf(x, program.processId(), game) == box ? ::Window(0) : game;
            },
            20000);
        ASSERT_EQ(ended, game) << "a shortcut got past the box, or Return did not close it";
    }
    EXPECT_EQ(x.ClientWindowsOf(program.processId()), std::vector<::Window>{game});
    EXPECT_FALSE(ShowsTitleScene(x, game)) << "a new game started behind the box";
    ASSERT_EQ(program.state(), QProcess::Running);
    CloseAndExpectExit(program, x, game);
}

// Save Game with a name typed without the extension writes the game under
// the name with it, where the open dialog lists it; saving again under the
// same typed name asks first whether that file may be replaced.
void ATypedNameGetsTheSavedGameExtension()
{
    X11Client x;
    ASSERT_TRUE(x.CanType()) << "libXtst is missing (tools/install-deps installs it)";
    WindowManager manager(x);
    QTemporaryDir folder;
    QProcess program;
    const ::Window game = StartProgram(program, x);
    ASSERT_NE(game, 0u);
    const QString saved = folder.filePath("cave1.qre");

    x.Type(game, "ctrl+s");
    TypeIntoFileDialog(x, "Save Game", folder.filePath("cave1"));
    const QDeadlineTimer written(20000);
    while (!ReadFileContents(saved).contains("</gamedata>") && !written.hasExpired()) x.AwaitChange(100);
    EXPECT_TRUE(ReadFileContents(saved).contains("</gamedata>")) << "no saved game named cave1.qre";
    // The save's own temporary file beside it goes right after the game is in place.
    const auto onlyTheGame = [&] { return QDir(folder.path()).entryList(QDir::Files) == QStringList{"cave1.qre"}; };
    while (!onlyTheGame() && !written.hasExpired()) x.AwaitChange(100);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"cave1.qre"});

    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(saved).constData(), &before), 0);
    x.Type(game, "ctrl+shift+s");
    TypeIntoFileDialog(x, "Save Game", folder.filePath("cave1"));
    // The dialog and its question; on a busy machine a window on its way out
    // may still be listed for a moment.
    const QDeadlineTimer asked(20000);
    while (x.FindWindows("Save Game").size() > 2 && !asked.hasExpired()) x.AwaitChange(100);
    ASSERT_EQ(x.FindWindows("Save Game").size(), 2u) << "no question before cave1.qre was replaced";
    x.Press("Escape"); // No, and back to the dialog
    const QDeadlineTimer answered(20000);
    while (x.FindWindows("Save Game").size() != 1 && !answered.hasExpired())
        x.AwaitChange(int(answered.remainingTime()));
    x.Type(AwaitWindow(x, "Save Game", 20000), "Escape");
    ASSERT_TRUE(AwaitGone(x, "Save Game", 20000));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(saved).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the saved game was replaced although the answer was No";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"cave1.qre"});
    CloseAndExpectExit(program, x, game);
}

// The program as an ordinary user, with a home of that user's: root may
// write every file, a player may not.
::Window StartProgramAsUser(QProcess& program, X11Client& x, const QString& home)
{
    QProcessEnvironment env = RoleEnvironment("program");
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        env.insert(name, home);
    env.insert("XDG_RUNTIME_DIR", home);
    env.insert("TMPDIR", home);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.setChildProcessModifier([] {
        if (::geteuid() != 0) return;
        const gid_t group = OrdinaryGroup();
        if (::setgroups(0, nullptr) != 0 || ::setresgid(group, group, group) != 0
            || ::setresuid(OrdinaryUser(), OrdinaryUser(), OrdinaryUser()) != 0)
            ::_exit(kCouldNotBecomeUser);
    });
    program.start(BuildFolder() + "/QuillmereII", {});
    EXPECT_TRUE(program.waitForStarted(30000));
    bool ended = false;
    const ::Window window = AwaitWindow(
        x,
        [&]() -> ::Window {
            ended = program.waitForFinished(0);
            return ended ? 1 : x.FindWindowOf(kProgram, program.processId());
        },
        60000);
    EXPECT_FALSE(ended) << "the program did not run as an ordinary user (exit code " << program.exitCode() << ")";
    EXPECT_NE(window, 0u) << "the game window did not appear";
    return ended ? 0 : window;
}

// A player saves over a read-only game of their own and answers Yes to the
// dialog's question: the game is not replaced, a box says the write was not
// allowed, and the program goes on.
void AReadOnlySavedGameIsLeftAsItWas()
{
    X11Client x;
    ASSERT_TRUE(x.CanType()) << "libXtst is missing (tools/install-deps installs it)";
    WindowManager manager(x);
    QTemporaryDir open(QStringLiteral("/tmp/quillmere-e2e-user-XXXXXX"));
    ASSERT_TRUE(open.isValid());
    ::chmod(QFile::encodeName(open.path()).constData(), 0755);
    const QString home = open.filePath("home"), saves = open.filePath("saves");
    const QString locked = saves + "/locked.qre";
    for (const QString& path : {home, saves}) {
        ASSERT_TRUE(QDir().mkpath(path));
        ::chmod(QFile::encodeName(path).constData(), 0700);
        ASSERT_TRUE(GiveToOrdinaryUser(path));
    }
    QFile file(locked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("<gamedata>old</gamedata>") > 0);
    file.close();
    ASSERT_TRUE(GiveToOrdinaryUser(locked));
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0444), 0);

    QProcess program;
    const ::Window game = StartProgramAsUser(program, x, home);
    ASSERT_NE(game, 0u);
    // A game to save exists once the title scene shows.
    AwaitTitleScene(x, game);
    x.Type(game, "ctrl+s");
    TypeIntoFileDialog(x, "Save Game", locked);
    ASSERT_EQ(x.FindWindows("Save Game").size(), 2u) << "no question before an existing game was replaced";
    x.Press("Alt_L+y");
    // Typed into only once the window manager has made it the active window:
    // until then it may still move the keyboard on from the dialog that went.
    const ::Window box = AwaitWindow(
        x,
        [&] {
            const ::Window shown = BoxOf(x, program.processId(), game);
            return shown && x.ActiveWindow() == shown ? shown : ::Window(0);
        },
        20000);
    EXPECT_NE(box, 0u) << "no box said that the game could not be written, or it did not take the keyboard";
    EXPECT_EQ(ReadFileContents(locked), "<gamedata>old</gamedata>");
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(locked).constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0444u);
    EXPECT_EQ(after.st_uid, OrdinaryUser());
    EXPECT_EQ(QDir(saves).entryList(QDir::Files), QStringList{"locked.qre"});
    if (box) {
        x.Type(box, "Return");
        // The save dialog goes after the box: until then the game window is
        // held by it, and would not take its close box.
        EXPECT_TRUE(AwaitWindow(
            x,
            [&] { return x.ClientWindowsOf(program.processId()) == std::vector<::Window>{game} ? game : ::Window(0); },
            20000))
            << "the box or the dialog stayed";
    }
    ASSERT_EQ(program.state(), QProcess::Running);
    CloseAndExpectExit(program, x, game);
}

} // namespace

TEST(ModalEndToEnd, ABoxHoldsEveryKeyAndStaysWithTheGameWindow) { InRole(ABoxHoldsTheKeysAndStaysWithTheGameWindow); }

TEST(ModalEndToEnd, ANameTypedWithoutTheExtensionGetsIt) { InRole(ATypedNameGetsTheSavedGameExtension); }

TEST(ModalEndToEnd, AReadOnlySavedGameIsNotReplaced) { InRole(AReadOnlySavedGameIsLeftAsItWas); }
