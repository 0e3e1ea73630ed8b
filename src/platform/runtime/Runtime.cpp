#include "platform/runtime/Runtime.h"

#include "platform/files/FolderItem.h"
#include "platform/files/LocalNames.h"
#include "platform/gui/detail/ProgramStyle.h"
#include "platform/gui/detail/MenuMirror.h"
#include "platform/gui/Shortcut.h"
#include "platform/gui/Window.h"
#include "platform/gui/detail/WindowWidget.h"
#include "platform/gui/Control.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/DocumentDelivery.h"
#include "platform/runtime/DocumentNames.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/HandoffListener.h"
#include "platform/runtime/HandoffSender.h"
#include "platform/runtime/HandoffSocket.h"
#include "platform/runtime/Host.h"
#include "platform/runtime/RuntimeFolderUse.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

Application* gApp = nullptr;
QStringList gArguments;
bool gRefreshPending = false;
// The key press whose delivery is under way, its shortcut already tried.
const QEvent* gKeyInDelivery = nullptr;

std::vector<MenuItemPtr> ShortcutItems(const MenuBarPtr& bar, const QKeyEvent* key, bool enabledOnly);

// Qt's application object with the exception boundary and our shortcut dispatch.
class RuntimeApplication final : public QApplication {
public:
    RuntimeApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            // Qt hands one key press to the window first and then forwards the
            // same event to the focused widget, so notify sees it more than once;
            // its shortcut is tried at the first delivery only, or a command that
            // answers False would run again.
            if (event->type() == QEvent::KeyPress && event != gKeyInDelivery) {
                if (DispatchShortcut(static_cast<QKeyEvent*>(event))) return true;
                const QEvent* outer = gKeyInDelivery;
                gKeyInDelivery = event;
                struct Restore {
                    const QEvent* previous;
                    ~Restore() { gKeyInDelivery = previous; }
                } restore{outer};
                return QApplication::notify(receiver, event);
            }
            return QApplication::notify(receiver, event);
        } catch (const ProcessExitRequested&) {
            throw;
        } catch (...) {
            RuntimeUnhandledException(std::current_exception());
            return false;
        }
    }

    // The system asks the program to quit (the session ends: a logout): that
    // is the framework's quit, whose windows are closed as by a quitting
    // application and may refuse it, not one close by hand after another.
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::Quit || !gApp) return QApplication::event(event);
        if (!gApp->IsQuitting()) RuntimeCall([] { gApp->Quit(0); });
        // Still here: a window refused, and the session is told so.
        event->ignore();
        return true;
    }

private:
    // A key press that is the shortcut of an enabled menu item runs that item's
    // command instead of reaching the focused widget.
    static bool DispatchShortcut(QKeyEvent* key)
    {
        if (!gApp || key->isAutoRepeat()) return false;
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
        if (QWidget* modal = QApplication::activeModalWidget()) return DispatchModalShortcut(modal, key);
        WindowPtr front = gApp->FrontmostWindow();
        MenuBarPtr bar = front ? front->MenuBar() : gApp->MenuBar();
        if (!bar || ShortcutItems(bar, key, false).empty()) return false;
        bool handled = false;
        RuntimeCall([&] {
            gApp->UpdateMenuItems();
            // Two enabled items may share a shortcut; the first in menu order
            // whose command is handled takes the key, so exactly one runs.
            for (const MenuItemPtr& item : ShortcutItems(bar, key, true)) {
                if (gApp->ChooseMenuItem(item)) {
                    handled = true;
                    break;
                }
            }
        });
        return handled;
    }

    // A window shown modally takes every key while it is up: a shortcut runs
    // only a command of its focused control (Copy in a text), never one of the
    // window itself (Minimize, Close), of another window or of the
    // application. Under a modal dialog of Qt's own (a file dialog) none runs.
    static bool DispatchModalShortcut(QWidget* modal, QKeyEvent* key)
    {
        const auto* widget = qobject_cast<WindowWidget*>(modal);
        Window* window = widget ? widget->Owner() : nullptr;
        Control* focus = window ? window->Focus() : nullptr;
        MenuBarPtr bar = window ? window->MenuBar() : nullptr;
        if (!bar) bar = gApp->MenuBar();
        if (!focus || !bar || ShortcutItems(bar, key, false).empty()) return false;
        bool handled = false;
        RuntimeCall([&] {
            gApp->UpdateMenuItems();
            for (const MenuItemPtr& item : ShortcutItems(bar, key, true)) {
                if (focus->HandleMenu(item->Name())) {
                    handled = true;
                    break;
                }
            }
        });
        return handled;
    }
};

// The commands (not menus or dividers) whose shortcut the key press is, in menu order.
std::vector<MenuItemPtr> ShortcutItems(const MenuBarPtr& bar, const QKeyEvent* key, bool enabledOnly)
{
    std::vector<MenuItemPtr> items;
    bar->ForEach([&](const MenuItemPtr& item) {
        if (item->CommandKey().isEmpty() || item->IsDivider() || item->Count() > 0) return;
        if (enabledOnly && (!item->Enabled() || !item->Visible())) return;
        if (Shortcut::Parse(item->CommandKey()).Matches(key->modifiers(), key->key(), key->text()))
            items.push_back(item);
    });
    return items;
}

void ScheduleMirrorRefresh()
{
    if (gRefreshPending || !QCoreApplication::instance()) return;
    gRefreshPending = true;
    QTimer::singleShot(0, [] {
        gRefreshPending = false;
        for (MenuMirror* mirror : MenuMirror::All()) mirror->Refresh();
    });
}

// Each document is an event of its own, in order, queued behind what waits
// (see DocumentDelivery.h).
void QueueDocuments(const QStringList& paths)
{
    DeliverDocuments(paths, [](const QString& path) {
        if (gApp) RuntimeCall([&] { gApp->OpenDocument(DocumentItem(path)); });
    });
}

// The program's front window (a shown one, or a minimised one) comes back and forward.
void BringFrontWindowForward()
{
    if (!gApp) return;
    for (int i = 0; i < gApp->WindowCount(); ++i) {
        const WindowPtr window = gApp->Window(i);
        if (window->IsClosed() || !(window->Visible() || window->IsMinimized())) continue;
        if (window->IsMinimized()) window->Restore();
        window->Show();
        return;
    }
}

// How long a start waits for the program that holds the socket to answer: one
// still starting needs the time its start-up takes; only one that hangs costs
// the whole of it.
constexpr int kHandoffPatienceMs = 10000;
std::unique_ptr<HandoffListener> gHandoff;

QByteArray ProgramName() { return QCoreApplication::applicationName().toLocal8Bit(); }

// Files a start was given but does not open: a line that says why, then one
// naming each, so the player knows which to open again.
void ReportNotOpened(const QStringList& paths, const QString& why)
{
    if (paths.isEmpty()) return;
    const QByteArray program = ProgramName();
    std::fprintf(stderr, "%s: %s\n", program.constData(), why.toLocal8Bit().constData());
    for (const QString& path : paths)
        std::fprintf(stderr, "%s: not opened: %s\n", program.constData(), LocalNames::ToBytes(path).constData());
}

// What a start whose files went to the running game ends with: 0 when every
// file was taken, else 1 and a line for each thing that went wrong.
int ReportHandoff(const HandoffOutcome& outcome)
{
    const QByteArray program = ProgramName();
    for (const QString& path : outcome.Unsendable)
        std::fprintf(stderr, "%s: not handed to the running game, the path is too long: %s\n", program.constData(),
                     LocalNames::ToBytes(path).constData());
    ReportNotOpened(outcome.NotTaken,
                    QStringLiteral("the running game did not take %1 of the files (%2); they were not opened.")
                        .arg(outcome.NotTaken.size())
                        .arg(outcome.Refused ? QStringLiteral("too many are waiting to be opened")
                                             : QStringLiteral("it did not answer")));
    return outcome.Unsendable.isEmpty() && outcome.NotTaken.isEmpty() ? 0 : 1;
}

// Where the first "--" after the program's name stands; argc when none does.
int FirstDashes(int argc, char* const* argv)
{
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--")) return i;
    return argc;
}

// The arguments Qt took as its options (or their values) that name a file in
// the working folder: the player most likely meant the file.
void SayWhatQtTookOfFiles(const std::vector<char*>& offered, char* const* left, int leftCount)
{
    const QByteArray program = ProgramName();
    for (char* argument : offered) {
        if (std::find(left, left + leftCount, argument) != left + leftCount) continue;
        struct stat info;
        if (::lstat(argument, &info) != 0) continue;
        std::fprintf(stderr,
                     "%s: %s was taken as an option, not opened; to open the file, name it after --: %s -- %s\n",
                     program.constData(), argument, program.constData(), argument);
    }
}

QString DisplayName()
{
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
        return name.isEmpty() ? QStringLiteral("wayland-0") : name;
    }
    return qEnvironmentVariable("DISPLAY");
}

} // namespace

void RuntimeInit(int argc, char** argv)
{
    if (QCoreApplication::instance()) return;
    // Two heaps are enough for the few threads that allocate; more would each
    // keep the holes the large, short-lived pictures leave.
    mallopt(M_ARENA_MAX, 2);
    // Pictures (a decoded view is 0.9 MB, 3.6 MB at scale 2) go straight back
    // to the system when freed, whichever thread decoded them: left to the
    // heaps, the ones decoded ahead on workers would leave holes that stay.
    // The game window draws each frame over its last one, so redrawing maps
    // no fresh pages.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Without a session bus (a bare X server, a remote session) Qt's desktop
    // integration would fork a helper to start one, which costs start-up time
    // and leaves a bus daemon behind; the game needs no bus, so it goes without.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // Qt sees what comes before the first "--" only: a file after it named as
    // one of Qt's options (-reverse) is still a file. Qt keeps the list it is
    // given, and its count, for the life of the program.
    const int dashes = FirstDashes(argc, argv);
    static int qtArgc = 0;
    static std::vector<char*> qtArgv;
    qtArgv.assign(argv, argv + dashes);
    qtArgv.push_back(nullptr);
    qtArgc = dashes;
    const std::vector<char*> offered(qtArgv.begin() + std::min(dashes, 1), qtArgv.begin() + dashes);
    new RuntimeApplication(qtArgc, qtArgv.data());
    // Taken after Qt has removed its own options. Qt's arguments() would turn
    // a name that is not UTF-8 into one that leads to no file.
    for (int i = 0; i < qtArgc; ++i) gArguments << LocalNames::FromBytes(QByteArray(qtArgv[i]));
    for (int i = dashes + 1; i < argc; ++i) gArguments << LocalNames::FromBytes(QByteArray(argv[i]));
    SayWhatQtTookOfFiles(offered, qtArgv.data(), qtArgc);
    InstallProgramStyle();
    QApplication::setQuitOnLastWindowClosed(false);
    MenuItem::SetChangeListener(ScheduleMirrorRefresh);
}

QStringList RuntimeArguments() { return gArguments; }

bool RuntimeIsInitialised() { return QCoreApplication::instance() != nullptr; }

void RuntimeRegisterAppObject(Application* app) { gApp = app; }

Application* Application::Current() { return gApp; }

void RunFrameworkInitialization(const std::function<void()>& lateStartup, const QStringList& documents)
{
    if (lateStartup) RuntimeCall(lateStartup);
    // A box for each of thousands of files would hold the player for good: a
    // start opens as many as may wait for a running game from another start.
    QStringList paths = AbsoluteDocumentPaths(documents);
    ReportNotOpened(paths.mid(kMaxDocumentsWaiting),
                    QStringLiteral("%1 of the files were not opened: a start opens at most %2.")
                        .arg(paths.size() - kMaxDocumentsWaiting)
                        .arg(kMaxDocumentsWaiting));
    paths = paths.mid(0, kMaxDocumentsWaiting);
    QTimer::singleShot(0, [paths] {
        if (gApp) RuntimeCall([] { gApp->Event_Open(); });
        QueueDocuments(paths);
    });
}

std::optional<int> RuntimeHandOffOrListen(const QStringList& documents)
{
    if (gHandoff || !QCoreApplication::instance()) return std::nullopt;
    const QString program = QCoreApplication::applicationName(), platform = QGuiApplication::platformName(),
                  display = DisplayName();
    // Nobody to hand over to: no runtime folder is asked for, none made.
    if (!HandoffSocketNeeded(program, platform, display)) return std::nullopt;
    const HeldFolderPtr runtime = RuntimeFolderUse::ForHandoff();
    if (!runtime) return std::nullopt;
    // Nowhere to meet another start: every start is a game of its own.
    const std::optional<HandoffPlace> place = HoldHandoffPlace(*runtime, program, platform, display);
    if (!place) return std::nullopt;
    // A name that names no file cannot travel; the running program then only
    // comes forward for it.
    QStringList paths = AbsoluteDocumentPaths(documents);
    paths.removeAll(QString());
    const HandoffOutcome outcome = HandOffOrTakeOver(*place, paths, kHandoffPatienceMs);
    if (outcome.Result == HandoffOutcome::Handed) return ReportHandoff(outcome);
    if (outcome.Result == HandoffOutcome::Serve) {
        const auto take = [](const QStringList& paths) {
            QueueDocuments(paths);
            QTimer::singleShot(0, [] { RuntimeCall(BringFrontWindowForward); });
        };
        gHandoff = std::make_unique<HandoffListener>(*place, outcome.Lock, take, RoomForHandedDocuments);
    }
    return std::nullopt;
}

int RuntimeRun() { return QCoreApplication::exec(); }

void RuntimeExitLoop(int code) { QCoreApplication::exit(code); }

// Present only in a build with the leak checker, which otherwise looks at exit.
extern "C" __attribute__((weak)) void __lsan_do_leak_check();

void RuntimeEndProcess(int code)
{
    std::fflush(nullptr);
    // Later starts find no socket rather than a stale one.
    if (gHandoff) gHandoff->Stop();
    if (__lsan_do_leak_check) __lsan_do_leak_check();
    ::_exit(code);
}

bool RuntimeCall(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const ProcessExitRequested&) {
        throw;
    } catch (...) {
        RuntimeUnhandledException(std::current_exception());
        return false;
    }
}

void RuntimeUnhandledException(std::exception_ptr error)
{
    std::shared_ptr<RuntimeException> wrapped = WrapForeignException(std::move(error));
    if (gApp) {
        try {
            if (gApp->Event_UnhandledException(*wrapped)) return;
        } catch (const ProcessExitRequested&) {
            throw;
        } catch (...) {
            // The handler failed in turn: fall through to the framework's own report.
            wrapped = WrapForeignException(std::current_exception());
        }
    }
    const QString text = QStringLiteral("An exception of class %1 was not handled. The application must shut down.")
                             .arg(wrapped->ClassName());
    System::DebugLog(text + QStringLiteral(" ") + wrapped->Message);
    Host().ShowPlainMessage(text);
    Host().ExitProcess(1);
}
