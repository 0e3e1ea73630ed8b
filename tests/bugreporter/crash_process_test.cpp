// Real crashes, each in a child process of its own: the crash window of an
// exception nobody caught and of an uncaught C++ exception, the report a fatal
// signal leaves and the crash window a fresh process shows for it, and the
// offer at the next start of a report that no window dealt with: one whose
// window was ended by a signal, one left by a fault inside the crash road.
// And a crash with nowhere to write its report.
#include "app/App.h"
#include "bugreporter/BugReporter.h"
#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/CrashLogOffer.h"
#include "bugreporter/ccBugReporter.h"
#include "platform/files/FileOwners.h"
#include "platform/files/FolderItem.h"
#include "platform/gui/PushButton.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Thread.h"
#include "platform/system/TerminationSignals.h"
#include "bugreporter/CrashProcessFixture.h"
#include "support/AppFixture.h"
#include "support/BuildFolder.h"
#include "support/ChildProcess.h"
#include "support/CrashWindowAnswer.h"
#include "support/FileSystemFakes.h"
#include "support/QtPrinting.h"
#include "support/UserChild.h"
#include "ui/graphics/NamedPictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Outside any namespace, so that the report's stack names them plainly.
// The recursion without end is the point: it overflows the stack.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
int CrashTestRecurse(int depth)
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return CrashTestRecurse(depth + 1) + frame[0];
}
#pragma GCC diagnostic pop

// The sanitizers would stop the write before it faults.
__attribute__((no_sanitize("address", "undefined"))) void CrashTestWriteThroughNull()
{
    *static_cast<volatile int*>(nullptr) = 1;
}

TEST_F(CrashProcess, AnExceptionInAnEventHandlerShowsTheCrashWindowAndQuitNowEndsWithOne)
{
    if (ChildRole() == "child") {
        AnswerCrashWindows(); // pushes Quit Now
        RunChild([] { throw IOException("disk gone", 5); });
    }
    const ChildResult child = RunTestInChild("child", Environment());
    ASSERT_FALSE(child.TimedOut) << qPrintable(child.Output);
    EXPECT_TRUE(child.Exited);
    EXPECT_EQ(child.ExitCode, 1) << qPrintable(child.Output);
    EXPECT_EQ(child.Output.count("crash window: Quillmere II has crashed!"), 1) << qPrintable(child.Output);
    EXPECT_TRUE(child.Output.contains("crash text: Exception Type: IOException"));
    EXPECT_TRUE(ReportFiles().isEmpty()) << "the window showed the crash; no file is left for the next start";
}

TEST_F(CrashProcess, ACrashInsideTheCrashRoadEndsWithOneWithoutASecondWindow)
{
    if (ChildRole() == "child") {
        AnswerCrashWindows([](wndBugReporter&) { throw OutOfBoundsException("while the crash window shows"); });
        RunChild([] { throw IOException("disk gone"); });
    }
    const ChildResult child = RunTestInChild("child", Environment());
    ASSERT_FALSE(child.TimedOut) << qPrintable(child.Output);
    EXPECT_EQ(child.ExitCode, 1) << qPrintable(child.Output);
    EXPECT_EQ(child.Output.count("crash window:"), 1) << qPrintable(child.Output);
    EXPECT_FALSE(child.Output.contains("Exception Type: OutOfBoundsException")) << "the second crash logs nothing";
}

TEST_F(CrashProcess, AnUncaughtCppExceptionGoesTheCrashRoadAndEndsWithOne)
{
    if (ChildRole() == "child") {
        // Closed rather than quit: the hook itself then ends the process.
        AnswerCrashWindows([](wndBugReporter& window) { window.Close(); });
        RunChild([] { std::terminate(); });
    }
    const ChildResult child = RunTestInChild("child", Environment());
    ASSERT_FALSE(child.TimedOut) << qPrintable(child.Output);
    EXPECT_TRUE(child.Exited);
    EXPECT_EQ(child.ExitCode, 1) << qPrintable(child.Output);
    EXPECT_TRUE(
        child.Output.contains("crash window: Quillmere II has crashed!\ncrash text: Exception Type: C++ exception"))
        << qPrintable(child.Output);
}

TEST_F(CrashProcess, TheCrashWindowShowsAndQuitsWithoutAnyResources)
{
    if (!ChildRole().isEmpty()) {
        // Nothing beside the program: none of the crash window's pictures.
        const QString bare = qEnvironmentVariable("XDG_STATE_HOME") + "/bare";
        QDir().mkpath(bare);
        program.Path = bare + "/QuillmereII";
        std::fprintf(stderr, "crash picture: %s\n", picBugReporterCrashed64px() ? "found" : "missing");
    }
    if (ChildRole() == "window") ShowReportWindow();
    if (ChildRole() == "exception") {
        AnswerCrashWindows();
        RunChild([] { throw IOException("disk gone"); });
    }
    if (ChildRole() == "signal") RunChild([] { std::abort(); });

    for (const char* road : {"exception", "signal"}) {
        SCOPED_TRACE(road);
        const ChildResult child = RunTestInChild(road, Environment());
        ASSERT_FALSE(child.TimedOut) << qPrintable(child.Output);
        EXPECT_TRUE(child.Output.contains("crash picture: missing")) << qPrintable(child.Output);
        EXPECT_FALSE(child.Output.contains("crash picture: found")) << qPrintable(child.Output);
        EXPECT_EQ(child.Output.count("crash window: Quillmere II has crashed!"), 1) << qPrintable(child.Output);
        EXPECT_TRUE(ReportFiles().isEmpty()) << "Quit Now dealt with the report";
    }
}

TEST_F(CrashProcess, AFatalSignalShowsItsCrashWindowAtOnceAndTheProcessDiesOfIt)
{
    const struct {
        const char* role;
        int signal;
        const char* kind; // the crash text's exception line, or its beginning
        bool namesTheFault;
    } faults[] = {
        {"null", SIGSEGV, "Exception Type: SIGSEGV @ 0x0\n", true},
        {"overflow", SIGSEGV, "Exception Type: SIGSEGV @ 0x", true},        // the handler needs its own stack here
        {"worker-overflow", SIGSEGV, "Exception Type: SIGSEGV @ 0x", true}, // and on every thread
        {"abort", SIGABRT, "Exception Type: SIGABRT @ 0x", false},
        {"kill", SIGSEGV, "Exception Type: SIGSEGV @ 0x", false},
    };
    if (ChildRole() == "window") {
        ShowReportWindow([](wndBugReporter& window) {
            const bool named = window.myBugReporter()->TheCrashLog.contains("CrashTest");
            std::fprintf(stderr, "names the fault: %s\n", named ? "yes" : "no");
            TellTheForm(window);
            window.myBugReporter()->btnCloseQuitFirstPage()->Push();
        });
    }
    if (ChildRole() == "null") RunChild([] { CrashTestWriteThroughNull(); });
    if (ChildRole() == "overflow") RunChild([] { CrashTestRecurse(0); });
    if (ChildRole() == "worker-overflow") {
        RunChild([] {
            auto* worker = new Thread;
            worker->Run = [](Thread&) { CrashTestRecurse(0); };
            worker->Start();
            worker->WaitUntilEnded(120000);
        });
    }
    if (ChildRole() == "abort") RunChild([] { std::abort(); });
    if (ChildRole() == "kill") {
        RunChild([] {
            // Sent by another process: a child of this one, once it has been named.
            int named[2];
            if (::pipe(named) != 0) std::abort();
            const pid_t sender = ::fork();
            if (sender == 0) {
                char go;
                if (::read(named[0], &go, 1) == 1) ::kill(::getppid(), SIGSEGV);
                ::_exit(0);
            }
            if (::write(named[1], "!", 1) != 1) std::abort();
            for (;;) ::pause();
        });
    }

    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.role);
        QDir(Reports()).removeRecursively();
        const ChildResult child = RunTestInChild(fault.role, Environment());
        ASSERT_FALSE(child.TimedOut) << qPrintable(child.Output);
        EXPECT_FALSE(child.Exited);
        EXPECT_EQ(child.Signal, fault.signal) << qPrintable(child.Output);
        EXPECT_EQ(child.Output.count("crash window: Quillmere II has crashed!"), 1) << qPrintable(child.Output);
        EXPECT_TRUE(child.Output.contains(QStringLiteral("crash text: ") + fault.kind)) << qPrintable(child.Output);
        EXPECT_TRUE(child.Output.contains("crash text form: the crash road's")) << qPrintable(child.Output);
        if (fault.namesTheFault) {
            EXPECT_TRUE(child.Output.contains("names the fault: yes")) << "the stack names the faulting function";
        }
        EXPECT_TRUE(ReportFiles().isEmpty()) << "Quit Now dealt with the report";
    }
}

TEST_F(CrashProcess, AnUncaughtCppExceptionOnAWorkerThreadShowsItsWindowFromAFreshProcessAndEndsWithOne)
{
    if (ChildRole() == "window") {
        ShowReportWindow([](wndBugReporter& window) {
            TellTheForm(window);
            window.myBugReporter()->btnCloseQuitFirstPage()->Push();
        });
    }
    if (ChildRole() == "child") {
        AnswerCrashWindows();
        RunChild([] { std::thread([] { std::terminate(); }).join(); });
    }
    const ChildResult child = RunTestInChild("child", Environment());
    ASSERT_FALSE(child.TimedOut) << qPrintable(child.Output);
    EXPECT_EQ(child.ExitCode, 1) << qPrintable(child.Output);
    EXPECT_EQ(
        child.Output.count("crash window: Quillmere II has crashed!\ncrash text: Exception Type: C++ exception\n"), 1)
        << qPrintable(child.Output);
    EXPECT_TRUE(child.Output.contains("crash text form: the crash road's")) << qPrintable(child.Output);
    EXPECT_TRUE(ReportFiles().isEmpty());
}

TEST_F(CrashProcess, AReportNoCrashWindowDealtWithIsOfferedAtTheNextStart)
{
    // The window's process ends while the window shows, unanswered.
    if (ChildRole() == "window") ShowReportWindow([](wndBugReporter&) { std::_Exit(0); });
    if (ChildRole() == "abort") RunChild([] { std::abort(); });

    const ChildResult child = RunTestInChild("abort", Environment());
    ASSERT_FALSE(child.TimedOut) << qPrintable(child.Output);
    EXPECT_EQ(child.Signal, SIGABRT) << qPrintable(child.Output);
    EXPECT_EQ(child.Output.count("crash window:"), 1) << qPrintable(child.Output);
    const QString report = OnlyReport();
    EXPECT_TRUE(report.startsWith("Version: 2.0.3\nException Type: SIGABRT @ 0x")) << qPrintable(report);
    EXPECT_TRUE(ReportFiles().value(0).startsWith("Quillmere II_"));
    ExpectOfferedAtTheNextStart(report);
}

// A native fault or another thread's uncaught exception while the crash window
// of this process shows: no second report and no second window, the process
// ends at once, and the first crash's text waits for the next start.
TEST_F(CrashProcess, ASecondCrashUnderTheOpenCrashWindowEndsTheProcessAndKeepsTheFirstCrash)
{
    const struct {
        const char* role;
        bool exited; // else ended by SIGSEGV
        void (*crash)();
    } seconds[] = {
        {"worker-exception", true, [] { std::terminate(); }},
        {"worker-fault", false, [] { CrashTestWriteThroughNull(); }},
    };
    if (ChildRole() == "window") ShowReportWindow();
    for (const auto& second : seconds) {
        if (ChildRole() != second.role) continue;
        AnswerCrashWindows([crash = second.crash](wndBugReporter&) { std::thread(crash).join(); });
        RunChild([] { throw IOException("disk gone", 5); });
    }

    for (const auto& second : seconds) {
        SCOPED_TRACE(second.role);
        QDir(Reports()).removeRecursively();
        const ChildResult child = RunTestInChild(second.role, Environment());
        ASSERT_FALSE(child.TimedOut) << qPrintable(child.Output);
        EXPECT_EQ(child.Exited, second.exited) << qPrintable(child.Output);
        if (second.exited) {
            EXPECT_EQ(child.ExitCode, 1) << qPrintable(child.Output);
        } else {
            EXPECT_EQ(child.Signal, SIGSEGV) << qPrintable(child.Output);
        }
        EXPECT_EQ(child.Output.count("crash window:"), 1) << qPrintable(child.Output);
        const QString report = OnlyReport();
        EXPECT_TRUE(report.startsWith("Version: 2.0.3\n------> Vt Stack: Begin <------\nException Type: IOException\n"
                                      "Message: disk gone\nError Number: 5\n\n"))
            << qPrintable(report);
        EXPECT_TRUE(report.endsWith("\n------> Vt Stack: End <------")) << qPrintable(report);
        ExpectOfferedAtTheNextStart(report);
    }
}

// A crash window ended by a termination signal, as a logout ends it, was not
// answered: the report stays, and the next start offers it. Both windows: the
// one a fresh process shows for a fatal signal, and the crash road's own.
TEST_F(CrashProcess, ACrashWindowEndedByATerminationSignalLeavesItsReportForTheNextStart)
{
    const auto installRequest = [] {
        // As the program's start does: the request quits the application.
        TerminationSignals::Install([] { Application::Current()->Quit(0); });
    };
    const auto terminate = [](wndBugReporter&) { ::kill(::getpid(), SIGTERM); };
    const struct {
        const char* role;
        const char* kept; // how the report begins
    } windows[] = {
        {"signal", "Version: 2.0.3\nException Type: SIGABRT @ 0x"},
        {"exception", "Version: 2.0.3\n------> Vt Stack: Begin <------\nException Type: IOException\n"},
    };
    if (ChildRole() == "window") {
        installRequest();
        ShowReportWindow(terminate);
    }
    if (ChildRole() == "signal") RunChild([] { std::abort(); });
    if (ChildRole() == "exception") {
        installRequest();
        AnswerCrashWindows(terminate);
        RunChild([] { throw IOException("disk gone"); });
    }

    for (const auto& window : windows) {
        SCOPED_TRACE(window.role);
        QDir(Reports()).removeRecursively();
        const ChildResult child = RunTestInChild(window.role, Environment());
        ASSERT_FALSE(child.TimedOut) << qPrintable(child.Output);
        EXPECT_EQ(child.Output.count("crash window: Quillmere II has crashed!"), 1) << qPrintable(child.Output);
        const QString report = OnlyReport();
        EXPECT_TRUE(report.startsWith(window.kept)) << qPrintable(report);
        ExpectOfferedAtTheNextStart(report);
    }
}

namespace {

// An exception whose name cannot be asked without a fault: the crash road
// faults while it makes its text, on its own thread or on another one.
class FaultingException : public RuntimeException {
public:
    explicit FaultingException(bool onAnotherThread) : mOnAnotherThread(onAnotherThread) {}
    QString ClassName() const override
    {
        if (mOnAnotherThread)
            std::thread(CrashTestWriteThroughNull).join();
        else
            CrashTestWriteThroughNull();
        return QStringLiteral("FaultingException");
    }

private:
    bool mOnAnotherThread;
};

} // namespace

// A fault after the crash road took up a crash and before its window opened:
// the crash's first facts are in a report already, and a fresh process shows
// them. Unanswered there, they wait for the next start.
TEST_F(CrashProcess, AFaultWhileTheCrashRoadMakesItsTextShowsTheCrashItTookUp)
{
    const struct {
        const char* role;
        bool onAnotherThread;
    } faults[] = {
        {"same-thread", false},
        {"other-thread", true},
    };
    if (ChildRole() == "window") ShowReportWindow([](wndBugReporter&) { std::_Exit(0); });
    for (const auto& fault : faults) {
        if (ChildRole() != fault.role) continue;
        RunChild([onAnotherThread = fault.onAnotherThread] {
            const FaultingException error(onAnotherThread);
            BugReporter::HandleCrash("RuntimeException", &error, nullptr, QString());
        });
    }

    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.role);
        QDir(Reports()).removeRecursively();
        const ChildResult child = RunTestInChild(fault.role, Environment());
        ASSERT_FALSE(child.TimedOut) << qPrintable(child.Output);
        EXPECT_EQ(child.Signal, SIGSEGV) << qPrintable(child.Output);
        EXPECT_EQ(child.Output.count("crash window: Quillmere II has crashed!\ncrash text: Exception Type: "
                                     "RuntimeException\n"),
                  1)
            << qPrintable(child.Output);
        const QString report = OnlyReport();
        EXPECT_TRUE(report.startsWith("Version: 2.0.3\nException Type: RuntimeException\n\n")) << qPrintable(report);
        EXPECT_TRUE(report.contains("HandleCrash")) << "the stack of the crash road";
        ExpectOfferedAtTheNextStart(report);
    }
}

// No folder can hold a report (here a file stands where the program's logs
// folder belongs, which stops root too): a crash still shows its window, from
// a report handed on in memory, and tells the standard error.
TEST_F(CrashProcess, WithNoFolderForReportsACrashStillShowsItsWindowAndTellsStandardError)
{
    const struct {
        const char* role;
        const char* kind;
    } crashes[] = {
        {"fault", "Exception Type: SIGSEGV @ 0x0\n"},
        {"worker-exception", "Exception Type: C++ exception\n"},
    };
    if (ChildRole() == "window") {
        ShowReportWindow([](wndBugReporter& window) {
            TellTheForm(window);
            window.myBugReporter()->btnCloseQuitFirstPage()->Push();
        });
    }
    if (ChildRole() == "fault") RunChild([] { CrashTestWriteThroughNull(); });
    if (ChildRole() == "worker-exception") RunChild([] { std::thread([] { std::terminate(); }).join(); });

    const QString logs = state.path() + "/com.halverstone.QuillmereII";
    QFile blocker(logs);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const auto& crash : crashes) {
        SCOPED_TRACE(crash.role);
        const ChildResult child = RunTestInChild(crash.role, Environment());
        ASSERT_FALSE(child.TimedOut) << qPrintable(child.Output);
        EXPECT_EQ(
            child.Output.count(QStringLiteral("crash window: Quillmere II has crashed!\ncrash text: ") + crash.kind), 1)
            << qPrintable(child.Output);
        EXPECT_TRUE(child.Output.contains("crash text form: the crash road's")) << qPrintable(child.Output);
        // The dying process's own words: the report with its version line.
        EXPECT_TRUE(child.Output.contains(QStringLiteral("Version: 2.0.3\n") + crash.kind)) << qPrintable(child.Output);
        EXPECT_TRUE(QFileInfo(logs).isFile()) << "nothing was written in its place";
    }
}

// Another user made the reports folder before the player's run: a crash
// writes nothing there (its window shows the report from memory), and the
// folder is left as that user made it.
TEST_F(CrashProcess, AReportsFolderOfAnotherUsersGetsNoReport)
{
    if (ChildRole() == "window") {
        ShowReportWindow([](wndBugReporter& window) {
            TellTheForm(window);
            window.myBugReporter()->btnCloseQuitFirstPage()->Push();
        });
    }
    if (ChildRole() == "fault") RunChild([] { CrashTestWriteThroughNull(); });
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant another user's folder";

    ASSERT_TRUE(QDir().mkpath(Reports()));
    ASSERT_EQ(::chmod(QFile::encodeName(Reports()).constData(), 0777), 0);
    ASSERT_TRUE(GiveTo(Reports(), AnotherUser()));
    const ChildResult child = RunTestInChild("fault", Environment());
    ASSERT_FALSE(child.TimedOut) << qPrintable(child.Output);
    EXPECT_EQ(child.Output.count("crash window: Quillmere II has crashed!\ncrash text: Exception Type: SIGSEGV"), 1)
        << qPrintable(child.Output);
    EXPECT_TRUE(ReportFiles().isEmpty()) << ReportFiles().join(' ').toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(Reports()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0777u);
    EXPECT_EQ(st.st_uid, AnotherUser());
}
