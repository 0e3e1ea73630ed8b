// Real crashes, each in a child process of its own: the crash window of an
// exception nobody caught and of an uncaught C++ exception, the report file a
// fatal signal leaves, and the offer of that report at the next start.
#include "app/App.h"
#include "bugreporter/BugReporter.h"
#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/CrashLogOffer.h"
#include "bugreporter/ccBugReporter.h"
#include "platform/files/FolderItem.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Runtime.h"
#include "support/AppFixture.h"
#include "support/BuildFolder.h"
#include "support/ChildProcess.h"
#include "support/CrashWindowAnswer.h"
#include "support/QtPrinting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <thread>

namespace {

class CrashProcess : public AppFixture {
protected:
    // The crash windows find their pictures where the program finds them: in
    // the build's Resources, not beside the test program.
    void SetUp() override
    {
        AppFixture::SetUp();
        SetExecutableFileForTesting(BuildFolder() + "/QuillmereII");
    }
    void TearDown() override
    {
        SetExecutableFileForTesting(QString());
        AppFixture::TearDown();
    }

    // The child's end: the crash hooks installed, the crash set off from the
    // event loop, the loop run.
    [[noreturn]] static void RunChild(const std::function<void()>& crash)
    {
        BugReporter::Initialize();
        QTimer::singleShot(0, crash);
        std::exit(RuntimeRun());
    }

    QList<QPair<QByteArray, QByteArray>> Environment() const
    {
        return {{"XDG_STATE_HOME", QFile::encodeName(state.path())}};
    }
    QString Reports() const { return state.path() + "/com.halverstone.QuillmereII/DiagnosticReports"; }
    QStringList ReportFiles() const { return QDir(Reports()).entryList(QDir::Files); }
    QString OnlyReport() const
    {
        const QStringList files = ReportFiles();
        if (files.size() != 1) return QString();
        QFile file(Reports() + '/' + files.first());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir state;
};

} // namespace

// Outside the unnamed namespace, so that the report's stack can name them.
int CrashTestRecurse(int depth)
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return CrashTestRecurse(depth + 1) + frame[0];
}

void CrashTestWriteThroughNull() { *static_cast<volatile int*>(nullptr) = 1; }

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
    EXPECT_TRUE(child.Output.contains("crash window: Quillmere II has crashed!\ncrash text: Exception Type: C++ exception"))
        << qPrintable(child.Output);
}

TEST_F(CrashProcess, AnUncaughtCppExceptionOnAWorkerThreadLeavesAReportAndEndsWithOne)
{
    if (ChildRole() == "child") {
        AnswerCrashWindows();
        RunChild([] { std::thread([] { std::terminate(); }).join(); });
    }
    const ChildResult child = RunTestInChild("child", Environment());
    ASSERT_FALSE(child.TimedOut) << qPrintable(child.Output);
    EXPECT_EQ(child.ExitCode, 1) << qPrintable(child.Output);
    EXPECT_FALSE(child.Output.contains("crash window:")) << "no window from another thread";
    EXPECT_TRUE(OnlyReport().startsWith("Version: 2.0.3\nException Type: C++ exception\n\n")) << qPrintable(OnlyReport());
}

TEST_F(CrashProcess, AFatalSignalLeavesAReportTheProcessDiesOfItAndTheNextStartOffersIt)
{
    const struct {
        const char* role;
        const char* kind;
    } faults[] = {
        {"null", "Exception Type: SIGSEGV @ 0x0\n"},
        {"overflow", "Exception Type: SIGSEGV @ 0x"}, // the handler needs its own stack here
        {"abort", "Exception Type: SIGABRT\n"},
    };
    if (ChildRole() == "null") RunChild([] { CrashTestWriteThroughNull(); });
    if (ChildRole() == "overflow") RunChild([] { CrashTestRecurse(0); });
    if (ChildRole() == "abort") RunChild([] { std::abort(); });

    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.role);
        QDir(Reports()).removeRecursively();
        const ChildResult child = RunTestInChild(fault.role, Environment());
        ASSERT_FALSE(child.TimedOut) << qPrintable(child.Output);
        EXPECT_FALSE(child.Exited);
        EXPECT_EQ(child.Signal, QByteArray(fault.kind).contains("SIGABRT") ? SIGABRT : SIGSEGV)
            << qPrintable(child.Output);
        const QString report = OnlyReport();
        EXPECT_TRUE(report.startsWith(QStringLiteral("Version: 2.0.3\n") + fault.kind)) << qPrintable(report);
        EXPECT_TRUE(ReportFiles().value(0).startsWith("Quillmere II_"));
        if (QByteArray(fault.role) != "abort")
            EXPECT_TRUE(report.contains("CrashTest")) << "the stack names the faulting function\n" << qPrintable(report);
    }

    // The next start offers the last one in the floating window, once.
    const QString report = OnlyReport();
    const std::shared_ptr<wndBugReporterFloating> offer = CheckCrashLogsUnder(state.path());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->myBugReporter()->TheCrashLog, report);
    EXPECT_TRUE(ReportFiles().isEmpty());
}
