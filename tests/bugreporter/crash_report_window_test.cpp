// The process a crashed run starts for its crash window: which command line
// names a report, and that nothing but a report of our own is shown or removed.
#include "bugreporter/BugReporter.h"
#include "bugreporter/CrashReportWindow.h"
#include "platform/runtime/Application.h"
#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/ccBugReporter.h"
#include "support/AppFixture.h"
#include "support/DebugLogCapture.h"
#include "support/DesktopFakes.h"
#include "support/QtPrinting.h"
#include "platform/files/FileOwners.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <sys/mman.h>
#include <unistd.h>

TEST(CrashReportArgument, TheReportIsTheArgumentAfterTheOption)
{
    const struct {
        QStringList arguments;
        std::optional<QString> report;
    } cases[] = {
        {{"QuillmereII", "--crash-report", "/s/Quillmere II_1_2.crash"}, "/s/Quillmere II_1_2.crash"},
        {{"test", "--gtest_filter=A.B", "--crash-report", "/r"}, "/r"},
        {{"QuillmereII", "--crash-report"}, std::nullopt},
        {{"QuillmereII", "/s/Quillmere II_1_2.crash"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(' ')));
        EXPECT_EQ(BugReporter::CrashReportArgument(c.arguments), c.report);
    }
}

namespace {

class CrashReportWindowTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        saved = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
        reports = state.path() + "/com.halverstone.QuillmereII/DiagnosticReports";
        QDir().mkpath(reports + "/sub");
    }
    void TearDown() override
    {
        qputenv("XDG_STATE_HOME", saved);
        BugReporter::_ResetForTesting();
        AppFixture::TearDown();
    }
    static void Write(const QString& path,
                      const QByteArray& contents = "Version: 2.0.3\nException Type: SIGSEGV @ 0x0\n\n")
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QTemporaryDir state;
    QByteArray saved;
    QString reports;
};

} // namespace

TEST_F(CrashReportWindowTest, APathThatIsNoReportOfOursShowsNothingAndStays)
{
    const QString elsewhere = state.path() + "/Quillmere II_1_2.crash";
    Write(elsewhere);
    Write(reports + "/notes.txt");
    Write(reports + "/sub/Quillmere II_3_4.crash");
    ASSERT_TRUE(QFile::link(elsewhere, reports + "/Quillmere II_5_6.crash"));
    const struct {
        const char* name;
        QString path, kept;
    } cases[] = {
        {"outside the reports folder", elsewhere, elsewhere},
        {"not named after the program", reports + "/notes.txt", reports + "/notes.txt"},
        {"in a folder inside it", reports + "/sub/Quillmere II_3_4.crash", reports + "/sub/Quillmere II_3_4.crash"},
        {"a link to a file elsewhere", reports + "/Quillmere II_5_6.crash", elsewhere},
        {"missing", reports + "/Quillmere II_7_8.crash", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BugReporter::ShowCrashReport(c.path), 1);
        EXPECT_EQ(Application::Current()->WindowCount(), 0) << "no window";
        if (!c.kept.isEmpty()) {
            EXPECT_TRUE(QFile::exists(c.kept));
        }
        EXPECT_TRUE(BugReporter::AppCrashed) << "a crash of this process would show no second window";
    }
    EXPECT_TRUE(QFileInfo(reports + "/Quillmere II_5_6.crash").isSymLink());
}

// A second name of a file elsewhere, made by a hard link in the reports
// folder, is not our report: nothing shown, neither name removed.
TEST_F(CrashReportWindowTest, AHardLinkToAFileElsewhereIsNotShown)
{
    // Answered here, not by a timer that would outlive the test and close
    // the crash windows of later ones.
    AnsweringModalLoop modal;
    const QString elsewhere = state.path() + "/precious.txt";
    Write(elsewhere);
    const QString link = reports + "/Quillmere II_9_9.crash";
    ASSERT_EQ(::link(QFile::encodeName(elsewhere).constData(), QFile::encodeName(link).constData()), 0);

    EXPECT_EQ(BugReporter::ShowCrashReport(link), 1);
    EXPECT_TRUE(modal.Shown.empty());
    EXPECT_TRUE(QFile::exists(link));
    EXPECT_TRUE(QFile::exists(elsewhere));

    // The same file under its one name is a report and is shown.
    ASSERT_TRUE(QFile::remove(elsewhere));
    EXPECT_EQ(BugReporter::ShowCrashReport(link), 1);
    EXPECT_EQ(modal.Shown.size(), 1u);
    EXPECT_FALSE(QFile::exists(link));
}

// A report holds the crash's facts; the window shows the crash text made from
// them, in the form of the crash road in a running process, each frame named
// without its folders; the debug log's last entry is the crash text as made.
TEST_F(CrashReportWindowTest, AReportIsShownAsACrashText)
{
    AnsweringModalLoop modal;
    const QString begin = QStringLiteral("------> Vt Stack: Begin <------\n");
    const QString end = QStringLiteral("------> Vt Stack: End <------");
    const struct {
        const char* name;
        QByteArray report;
        QString text;
        QString logged;
    } cases[] = {
        {"a fault",
         "Version: 2.0.3\nException Type: SIGSEGV @ 0x10\n\n/opt/q/QuillmereII(+0x1f) [0x5]\nlibc.so.6(+0x2) [0x7]\n",
         begin + "Exception Type: SIGSEGV @ 0x10\n\nQuillmereII(+0x1f)\nlibc.so.6(+0x2)\n" + end,
         begin + "Exception Type: SIGSEGV @ 0x10\n\n/opt/q/QuillmereII(+0x1f) [0x5]\nlibc.so.6(+0x2) [0x7]\n" + end},
        {"no stack", "Version: 2.0.3\nException Type: C++ exception\n\n",
         begin + "Exception Type: C++ exception\n\n" + end, begin + "Exception Type: C++ exception\n\n" + end},
        {"no version line", "Exception Type: SIGBUS @ 0x0\n\nframe\n",
         begin + "Exception Type: SIGBUS @ 0x0\n\nframe\n" + end,
         begin + "Exception Type: SIGBUS @ 0x0\n\nframe\n" + end},
        {"not of that form", "Version: 2.0.3\nsomething else\n", "Version: 2.0.3\nsomething else\n",
         "Version: 2.0.3\nsomething else\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = reports + "/Quillmere II_1_2.crash";
        Write(path, c.report);
        modal.Shown.clear();
        DebugLogCapture log;
        EXPECT_EQ(BugReporter::ShowCrashReport(path), 1);
        ASSERT_EQ(modal.Shown.size(), 1u);
        const auto window = std::dynamic_pointer_cast<wndBugReporter>(modal.Shown.back());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->myBugReporter()->TheCrashLog, c.text);
        EXPECT_EQ(log.Lines.value(log.Lines.size() - 1), c.logged);
        EXPECT_FALSE(QFile::exists(path)) << "the window dealt with it";
    }
}

// A fatal signal's report as the C library writes its lines, from a program
// in the player's home, in a folder named after them: the crash window names
// neither, whether the report came as a file or in memory.
TEST_F(CrashReportWindowTest, TheCrashWindowNamesNoFolderOfThePlayers)
{
    AnsweringModalLoop modal;
    const QString home = QDir::homePath();
    const QString login = FileOwners::UserName(::geteuid());
    ASSERT_GT(home.size(), 1);
    const QString program = home + "/Games (" + login + ")/QuillmereII";
    const QByteArray report =
        ("Version: 2.0.3\nException Type: SIGSEGV @ 0x0\n\n" + program
         + "(_Z25CrashTestWriteThroughNullv+0x4)[0x55d0c0ffee14]\n" + program
         + "(+0x24e8f0)[0x55d0c10398f0]\n/lib/x86_64-linux-gnu/libc.so.6(+0x27249)[0x7f0e1c227249]\n")
            .toUtf8();
    const QString shown = "------> Vt Stack: Begin <------\nException Type: SIGSEGV @ 0x0\n\n"
                          "QuillmereII(CrashTestWriteThroughNull()+0x4)\nQuillmereII(+0x24e8f0)\n"
                          "libc.so.6(+0x27249)\n------> Vt Stack: End <------";
    for (const bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "in memory" : "a file");
        modal.Shown.clear();
        if (inMemory) {
            // As the dying process hands it on: a file in memory as the standard input.
            const int memory = ::memfd_create("report", 0);
            ASSERT_GE(memory, 0);
            ASSERT_EQ(::write(memory, report.constData(), size_t(report.size())), report.size());
            const int savedInput = ::dup(STDIN_FILENO);
            ::dup2(memory, STDIN_FILENO);
            ::close(memory);
            BugReporter::ShowCrashReport("-");
            ::dup2(savedInput, STDIN_FILENO);
            ::close(savedInput);
        } else {
            const QString path = reports + "/Quillmere II_1_2.crash";
            Write(path, report);
            BugReporter::ShowCrashReport(path);
        }
        ASSERT_EQ(modal.Shown.size(), 1u);
        const auto window = std::dynamic_pointer_cast<wndBugReporter>(modal.Shown.back());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->myBugReporter()->TheCrashLog, shown);
    }
}
