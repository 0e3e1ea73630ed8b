// The menus of the real program chosen with the mouse, under a window manager,
// as a player meets them: the first click on the menu bar opens the menu, and
// a command chosen there may run a modal dialog without costing the program.
#include "support/TitleScene.h"

#include <QDir>
#include <QTemporaryDir>

#include <csignal>

#include "ProgramDriver.h" // last: it brings Xlib's macros

using namespace Driver;

namespace {

// The File menu's entries from top to bottom, dividers left out.
enum FileEntry { NewGame, OpenGame, Close, Save, SaveAs, Quit, EntryCount };

// The vertical middle of each entry of an open menu, read from what it shows:
// rows of ink separated by blank rows; a divider is a run of at most two rows.
// Empty until the menu shows its entries and dividers as expected.
std::vector<int> EntryMiddles(const QImage& menu, int expectedEntries, int expectedDividers)
{
    if (menu.isNull() || menu.width() < 40) return {};
    const QRgb paper = menu.pixel(menu.width() / 2, 3);
    auto inked = [&](int y) {
        for (int x = 8; x < menu.width() - 8; ++x) {
            const QColor c = QColor::fromRgb(menu.pixel(x, y)), p = QColor::fromRgb(paper);
            if (std::abs(c.lightness() - p.lightness()) > 24) return true;
        }
        return false;
    };
    struct Run {
        int top, bottom;
    };
    std::vector<Run> runs;
    for (int y = 2; y < menu.height() - 2; ++y) {
        if (!inked(y)) continue;
        // A gap of a row or two inside a caption (an underlined letter) joins it.
        if (!runs.empty() && y - runs.back().bottom <= 3)
            runs.back().bottom = y;
        else
            runs.push_back({y, y});
    }
    std::vector<int> middles;
    int dividers = 0;
    for (const Run& run : runs) {
        if (run.bottom - run.top <= 1)
            ++dividers;
        else
            middles.push_back((run.top + run.bottom) / 2);
    }
    if (int(middles.size()) != expectedEntries || dividers != expectedDividers) return {};
    return middles;
}

class Player {
public:
    Player(X11Client& x, QProcess& program, ::Window window) : x(x), program(program), window(window) {}

    // Clicks the File menu's title and waits for the menu to show its entries.
    // Right after a dialog has closed, the click may reach the program before
    // the desktop has given its window back the focus, and the menu closes
    // with the change of focus; a player clicks again, and so does this after
    // a while. The first click after start must open the menu at once.
    bool OpenFileMenu(std::vector<int>& middles, QRect& menu, int clicks)
    {
        QElapsedTimer clock;
        clock.start();
        while (x.ActiveWindow() != window && clock.elapsed() < 10000) QThread::msleep(50);
        for (int click = 0; click < clicks; ++click) {
            x.Click(x.Geometry(window).topLeft() + QPoint(18, 10));
            clock.restart();
            while (clock.elapsed() < (clicks == 1 ? 20000 : 4000)) {
                for (::Window popup : x.PopupsOf(program.processId())) {
                    menu = x.Geometry(popup);
                    middles = EntryMiddles(x.Grab(popup), EntryCount, 2);
                    if (!middles.empty()) return true;
                }
                QThread::msleep(50);
            }
        }
        x.Grab(window).save(QDir::tempPath() + "/quillmere-menus-e2e.png");
        return false;
    }

    // Chooses the entry of the File menu with the mouse.
    void Choose(FileEntry entry, bool firstClick = false)
    {
        std::vector<int> middles;
        QRect menu;
        ASSERT_TRUE(OpenFileMenu(middles, menu, firstClick ? 1 : 3)) << "the File menu did not open at the click";
        x.Click(menu.topLeft() + QPoint(40, middles[size_t(entry)]));
    }

    // Answers the dialog of that title with a path, typed over what its file
    // name field holds, and Return.
    void Answer(const QString& title, const QString& path)
    {
        TypeIntoFileDialog(x, title, path);
        ASSERT_EQ(x.FindWindow(title), 0u) << "the dialog stayed open";
    }

    void ExpectAlive() { ASSERT_EQ(program.state(), QProcess::Running) << "the program ended"; }

private:
    X11Client& x;
    QProcess& program;
    ::Window window;
};

bool AwaitSavedGame(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("</gamedata>")) return true;
        QThread::msleep(50);
    }
    return false;
}

void SavesAndOpensFromTheFileMenuWithTheMouse()
{
    X11Client x;
    ASSERT_TRUE(x.CanClick()) << "libXtst is missing (tools/install-deps installs it)";
    WindowManager manager(x);
    QProcess program;
    const ::Window window = StartProgram(program, x);
    ASSERT_NE(window, 0u);
    AwaitTitleScene(x, window);

    QTemporaryDir folder;
    Player player(x, program, window);
    // The very first click on the menu bar opens the menu (this one chooses from it).
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        const QString path = folder.filePath(QStringLiteral("round%1.qre").arg(round));
        player.Choose(SaveAs, round == 1);
        player.Answer("Save Game", path);
        ASSERT_TRUE(AwaitSavedGame(path)) << "no whole saved game at " << path.toStdString();
        player.ExpectAlive();

        player.Choose(OpenGame);
        player.Answer("Choose a Game Save", path);
        player.ExpectAlive();
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
    CloseAndExpectExit(program, x, window);
}

// The program's open menus (popups), each where it is on the screen.
std::vector<QRect> OpenMenus(X11Client& x, qint64 pid)
{
    std::vector<QRect> menus;
    for (::Window popup : x.PopupsOf(pid)) menus.push_back(x.Geometry(popup));
    return menus;
}

// Waits, on the server's news of the windows, until exactly one menu is open
// and it is a wanted one; answers where it is, or an empty rectangle.
QRect AwaitOneMenu(X11Client& x, qint64 pid, const std::function<bool(const QRect&)>& wanted)
{
    const QDeadlineTimer deadline(20000);
    for (;;) {
        const std::vector<QRect> menus = OpenMenus(x, pid);
        if (menus.size() == 1 && wanted(menus.front())) return menus.front();
        if (deadline.hasExpired()) return {};
        x.AwaitChange(int(std::min<qint64>(deadline.remainingTime(), 500)));
    }
}

bool AwaitNoMenu(X11Client& x, qint64 pid)
{
    const QDeadlineTimer deadline(20000);
    while (!OpenMenus(x, pid).empty()) {
        if (deadline.hasExpired()) return false;
        x.AwaitChange(int(std::min<qint64>(deadline.remainingTime(), 500)));
    }
    return true;
}

// The middle of the menu bar's title over a menu (a menu opens right below
// its title), in the window's own coordinates.
QRect TitleOver(const QRect& menu, const QRect& window)
{
    return QRect(menu.left() - window.left() + 4, menu.top() - window.top() - 14, 16, 10);
}

// Whether most of the title's part looks other than at rest: the title is
// marked as the active one, not merely underlined.
bool Marked(const QImage& now, const QImage& atRest)
{
    if (now.isNull() || now.size() != atRest.size()) return false;
    int changed = 0;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x) changed += now.pixel(x, y) != atRest.pixel(x, y);
    return changed * 2 > now.width() * now.height();
}

// Waits until the title is marked, or until it is not, up to milliseconds.
// Drawing is not reported to other clients, so the title is looked at again
// now and then.
bool AwaitTitle(X11Client& x, ::Window w, const QRect& title, const QImage& windowAtRest, bool marked,
                int milliseconds = 20000)
{
    const QImage atRest = windowAtRest.copy(title);
    const QDeadlineTimer deadline(milliseconds);
    while (Marked(x.Grab(w, title), atRest) != marked) {
        if (deadline.hasExpired()) return false;
        x.AwaitChange(100);
    }
    return true;
}

// Whether the menu bar holds the keys: Down then opens a menu. One opened
// is closed again.
bool BarHoldsTheKeys(X11Client& x, qint64 pid)
{
    if (!x.PressAndAwaitUserTime("Down", pid, 20000)) return false;
    // The menu shows right after the program has read the key, or never.
    const QDeadlineTimer deadline(2000);
    while (OpenMenus(x, pid).empty() && !deadline.hasExpired()) x.AwaitChange(100);
    if (OpenMenus(x, pid).empty()) return false;
    x.Press("Escape");
    return AwaitNoMenu(x, pid);
}

// Escape closes the open menu and leaves the bar holding the keys, its title
// marked; a second one leaves the bar, and no title is marked. The program
// takes keys in order, so once it has read that one, the next key finds the
// bar at rest rather than still holding the keyboard.
// On a busy machine Qt may take the menu's hold of the keyboard for the
// window losing it, and the bar then gives the keys back at once: a title
// left unmarked is right when the bar holds no keys.
void CloseMenus(X11Client& x, qint64 pid, ::Window w, const QRect& title, const QImage& windowAtRest)
{
    x.Press("Escape");
    ASSERT_TRUE(AwaitNoMenu(x, pid)) << "Escape left a menu open";
    if (!AwaitTitle(x, w, title, windowAtRest, true, 5000)) {
        ASSERT_FALSE(BarHoldsTheKeys(x, pid)) << "the bar holds the keys and shows no active title";
    }
    ASSERT_TRUE(x.PressAndAwaitUserTime("Escape", pid, 20000))
        << "the program did not read the Escape that leaves the bar";
    ASSERT_TRUE(AwaitTitle(x, w, title, windowAtRest, false)) << "the bar gave the keys back and still marks a title";
}

// Every menu title has its letter: Alt and the letter opens that menu, in the
// game window as in the preferences window; the arrow keys walk from menu to
// menu; Alt and then Down, and F10, open the first menu. While the bar holds
// the keys (after a lone Alt, or Escape from an open menu) its title is marked.
void OpensAndWalksTheMenusWithTheKeyboard()
{
    X11Client x;
    ASSERT_TRUE(x.CanType()) << "libXtst is missing (tools/install-deps installs it)";
    WindowManager manager(x);
    QProcess program;
    const ::Window window = StartProgram(program, x);
    ASSERT_NE(window, 0u);
    const qint64 pid = program.processId();
    AwaitTitleScene(x, window);
    const ::Window preferences = [&] {
        x.Type(window, "ctrl+comma");
        return AwaitWindow(x, "General", 20000);
    }();
    ASSERT_NE(preferences, 0u) << "Ctrl+, did not open the preferences";
    // The window manager makes the new window the active one when it comes
    // to it; a change of focus after that closes an open menu and takes the
    // keys. So each window is made the active one, and the keys go in only
    // once the window manager says it is.
    // The root window's properties are not reported to this client, so it
    // looks again between the server's other news.
    const auto activate = [&](::Window w) {
        const QDeadlineTimer deadline(20000);
        while (x.ActiveWindow() != w && !deadline.hasExpired()) x.AwaitChange(100);
        return x.ActiveWindow() == w;
    };
    ASSERT_TRUE(activate(preferences)) << "the preferences did not become the active window";

    for (::Window w : {window, preferences}) {
        SCOPED_TRACE(w == window ? "game window" : "preferences");
        x.RequestActivate(w);
        ASSERT_TRUE(activate(w)) << "the window did not become the active one";
        // Raised over the other window, it draws anew what that covered once
        // it has read the server's news of it. A lone Shift does nothing but
        // is stamped as read: by the stamp of a second one the program has
        // handled all that came before the first, and what it drew then has
        // reached the server.
        for (int press = 0; press < 2; ++press)
            ASSERT_TRUE(x.PressAndAwaitUserTime("shift", pid, 20000)) << "the program did not catch up";
        const QRect frame = x.Geometry(w);
        const QImage atRest = x.Grab(w);
        // File, Edit, View, Window and Help, each further right than the last.
        int left = frame.left() - 1;
        QRect file;
        for (const char* letter : {"f", "e", "v", "w", "h"}) {
            SCOPED_TRACE(letter);
            x.Type(w, QStringLiteral("alt+") + letter);
            const QRect menu = AwaitOneMenu(x, pid, [&](const QRect& r) { return r.left() > left; });
            ASSERT_FALSE(menu.isNull()) << "Alt and the letter opened no menu (or one left of the last)";
            if (file.isNull()) file = menu;
            left = menu.left();
            CloseMenus(x, pid, w, TitleOver(menu, frame), atRest);
        }
        EXPECT_LT(file.left(), frame.left() + 40) << "Alt+F opened a menu away from the bar's start";

        x.Type(w, "alt+f");
        ASSERT_FALSE(AwaitOneMenu(x, pid, [&](const QRect& r) { return r.left() == file.left(); }).isNull());
        x.Press("Right");
        const QRect edit = AwaitOneMenu(x, pid, [&](const QRect& r) { return r.left() > file.left(); });
        ASSERT_FALSE(edit.isNull()) << "Right did not move from File to Edit";
        x.Press("Left");
        ASSERT_FALSE(AwaitOneMenu(x, pid, [&](const QRect& r) { return r.left() == file.left(); }).isNull())
            << "Left did not come back to File";
        CloseMenus(x, pid, w, TitleOver(file, frame), atRest);

        for (const char* keys : {"F10", "alt"}) {
            SCOPED_TRACE(keys);
            x.Type(w, keys);
            if (QString(keys) == "alt") {
                ASSERT_TRUE(AwaitTitle(x, w, TitleOver(file, frame), atRest, true))
                    << "a lone Alt left the bar holding the keys with no title marked";
                x.Press("Down");
            }
            ASSERT_FALSE(AwaitOneMenu(x, pid, [&](const QRect& r) { return r.left() == file.left(); }).isNull())
                << "the File menu did not open";
            CloseMenus(x, pid, w, TitleOver(file, frame), atRest);
        }
    }
    ASSERT_EQ(program.state(), QProcess::Running) << "the program ended";
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
}

} // namespace

TEST(MenusEndToEnd, TheKeyboardOpensAndWalksTheMenusInEveryWindow) { InRole(OpensAndWalksTheMenusWithTheKeyboard); }

TEST(MenusEndToEnd, SaveAsAndOpenChosenWithTheMouseFromTheFirstClickOn)
{
    InRole(SavesAndOpensFromTheFileMenuWithTheMouse);
}
