// The process as a whole: exit codes of a normal quit, an escaped exception
// and an exception during the early start-up.
#include "app/App.h"
#include "app/EarlyStartup.h"
#include "app/MenuBarMain.h"
#include "app/Startup.h"
#include "platform/files/FolderItem.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Host.h"
#include "support/BuildFolder.h"
#include "support/CrashWindowAnswer.h"
#include "support/DesktopFakes.h"
#include "support/FileSystemFakes.h"

#include <QTemporaryDir>
#include "platform/runtime/Runtime.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// gName is a writable char array because argv entries are char*, and gArgv ends with nullptr as
// argv does, so argc 1 counts gName alone.
char gName[] = "QuillmereII";
char* gArgv[] = {gName, nullptr};

// The desktop, except that the plain message box writes to stderr instead of waiting.
class StderrHost final : public DesktopHost {
public:
    // The text goes to stderr, where EXPECT_EXIT's pattern can match it, instead of a box that
    // would wait for an answer.
    void ShowPlainMessage(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    std::optional<QString> RunFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    bool ShowURL(const QString&) override { return false; }
    QString ClipboardText() override { return {}; }
    void SetClipboardText(const QString&) override {}
    // _exit ends the process without atexit handlers or static destructors, so the code given is
    // the one the death test sees.
    [[noreturn]] void ExitProcess(int code) override { ::_exit(code); }
};
} // namespace

// Each test runs in its own child process through EXPECT_EXIT, because RuntimeInit and _Main set
// up state for the whole process. The single-shot timer fires 50 ms into the event loop and quits
// with 7, and RuntimeEndProcess turns _Main's result into the exit code.
TEST(ProgramEntryDeathTest, AQuitFromTheLoopEndsWithItsCode)
{
    EXPECT_EXIT(
        {
            int argc = 1;
            RuntimeInit(argc, gArgv);
            static FixedExecutableFile program(BuildFolder()
                                               + "/QuillmereII"); // its Resources pass the start-up checks
            QTimer::singleShot(50, [] { App()->Quit(7); });
            RuntimeEndProcess(_Main());
        },
        ::testing::ExitedWithCode(7), "");
}

// No handler surrounds the throw from the timer. The host is set before _Main so plain messages
// reach stderr. AnswerCrashWindows answers the crash window, so the run ends with 1 and the crash
// text instead of waiting.
TEST(ProgramEntryDeathTest, AnExceptionOutsideAnyHandlerEndsWithOne)
{
    EXPECT_EXIT(
        {
            int argc = 1;
            RuntimeInit(argc, gArgv);
            static FixedExecutableFile program(BuildFolder()
                                               + "/QuillmereII"); // its Resources pass the start-up checks
            static StderrHost host;
            SetHost(&host);
            AnswerCrashWindows();
            QTimer::singleShot(50, [] { throw IOException("disk gone"); });
            RuntimeEndProcess(_Main());
        },
        ::testing::ExitedWithCode(1),
        "crash window: Quillmere II has crashed!\ncrash text: Exception Type: IOException");
}

// FileQuit is chosen through the menu bar's lookup, as a player would choose it, and the run ends
// with 0.
TEST(ProgramEntryDeathTest, QuitFromTheMenuEndsNormally)
{
    EXPECT_EXIT(
        {
            int argc = 1;
            RuntimeInit(argc, gArgv);
            static FixedExecutableFile program(BuildFolder()
                                               + "/QuillmereII"); // its Resources pass the start-up checks
            QTimer::singleShot(50, [] { App()->ChooseMenuItem(MenuBarMain()->_Lookup("FileQuit")); });
            RuntimeEndProcess(_Main());
        },
        ::testing::ExitedWithCode(0), "");
}

// The program file sits in an empty temporary folder, so start-up fails. Its message box is
// printed and closed by the answering loop, and the process still ends with 0.
TEST(ProgramEntryDeathTest, AFailedStartUpEndsWithZeroAfterItsMessage)
{
    EXPECT_EXIT(
        {
            int argc = 1;
            RuntimeInit(argc, gArgv);
            static QTemporaryDir empty; // no Resources and no inventory
            static FixedExecutableFile program(empty.path() + "/QuillmereII");
            static AnsweringModalLoop answers;
            answers.Answer = [](Window& box) {
                std::fprintf(stderr, "message box shown\n");
                box.Close();
            };
            RuntimeEndProcess(_Main());
        },
        ::testing::ExitedWithCode(0), "message box shown");
}

namespace {

// Sends the process the signal once start-up has finished.
void SignalWhenStarted(int signal)
{
    // The timer is parented to the application object, so it is deleted with it, and it polls
    // every 10 ms.
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [timer, signal] {
        // The signal is held back until start-up is handled, an App exists and it has at least one
        // window.
        if (!Startup::ApplicationStartupHandled || !App() || App()->WindowCount() == 0) return;
        // Stopping first means each call sends exactly one signal.
        timer->stop();
        ::kill(::getpid(), signal);
    });
    timer->start(10);
}

// A window that refuses to close, and sends a second SIGTERM when asked.
class SecondSignalWindow : public Window {
public:
    // Returning true keeps the window open. The SIGTERM raised here is the second one, and the
    // test at the end expects it to kill the process.
    bool Event_CancelClose(bool) override
    {
        std::fprintf(stderr, "asked to close\n");
        ::kill(::getpid(), SIGTERM);
        return true;
    }
};

} // namespace

TEST(ProgramEntryDeathTest, ATerminationSignalEndsTheProgramAsItsQuitDoes)
{
    // SCOPED_TRACE tags any failure with the signal number. Each signal gets its own child process
    // and must end with 0, as a normal quit does. ProgramEntry is used instead of _Main.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                int argc = 1;
                RuntimeInit(argc, gArgv);
                static FixedExecutableFile program(BuildFolder() + "/QuillmereII");
                SignalWhenStarted(signal);
                RuntimeEndProcess(ProgramEntry(argc, gArgv));
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// The window is shown from a 0 ms timer once the loop runs, which lets SignalWhenStarted see a
// window and send the first SIGTERM. The expected end is death by SIGTERM after "asked to close"
// is printed.
TEST(ProgramEntryDeathTest, ASecondTerminationSignalEndsTheProgramAtOnce)
{
    EXPECT_EXIT(
        {
            int argc = 1;
            RuntimeInit(argc, gArgv);
            static FixedExecutableFile program(BuildFolder() + "/QuillmereII");
            QTimer::singleShot(0, [] { Window::New<SecondSignalWindow>()->Show(); });
            SignalWhenStarted(SIGTERM);
            RuntimeEndProcess(ProgramEntry(argc, gArgv));
        },
        ::testing::KilledBySignal(SIGTERM), "asked to close");
}
