// A crash of the player's program started from a folder of theirs: what the
// crash window and the next start's offer show names no folder of theirs.
#include "bugreporter/CrashProcessFixture.h"
#include "platform/files/FileOwners.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// In the crash process tests: a write through a null pointer.
void CrashTestWriteThroughNull();

// The player's program in their home, in a folder named after them: the C
// library names the program by the name it was started by. The crash window
// and the next start's offer name neither the home nor the login, and every
// frame keeps its module and offset.
TEST_F(CrashProcess, ACrashInAFolderOfThePlayersNamesNoFolderOfTheirs)
{
    if (ChildRole() == "window") {
        ShowReportWindow([](wndBugReporter& window) {
            for (const QString& line : window.myBugReporter()->TheCrashLog.split(u'\n'))
                std::fprintf(stderr, "shown: %s\n", qPrintable(line));
            std::_Exit(0); // unanswered: the report waits for the next start
        });
    }
    if (ChildRole() == "fault") RunChild([] { CrashTestWriteThroughNull(); });

    const QString home = QDir::homePath();
    const QString login = FileOwners::UserName(::geteuid());
    ASSERT_GT(home.size(), 1);
    const QString program = home + "/Games (" + login + ")/QuillmereII";
    const ChildResult child = RunTestInChild("fault", Environment(), 60000, QFile::encodeName(program));
    ASSERT_FALSE(child.TimedOut) << qPrintable(child.Output);
    EXPECT_EQ(child.Signal, SIGSEGV) << qPrintable(child.Output);
    const QString report = OnlyReport();
    ASSERT_TRUE(report.contains(program + "(_Z25CrashTestWriteThroughNullv+0x"))
        << "as the C library names it: " << qPrintable(report);

    QStringList shown;
    for (const QString& line : child.Output.split(u'\n'))
        if (line.startsWith("shown: ")) shown << line.mid(7);
    const QString offered = [&] {
        const std::shared_ptr<wndBugReporterFloating> offer = CheckCrashLogsUnder(state.path());
        return offer ? offer->myBugReporter()->TheCrashLog : QString();
    }();
    for (const QString& text : {shown.join(u'\n'), offered}) {
        EXPECT_TRUE(text.contains("\nQuillmereII(CrashTestWriteThroughNull()+0x")) << qPrintable(text);
        EXPECT_FALSE(text.contains(home) || text.contains("Games") || text.contains("(" + login + ")"))
            << qPrintable(text);
    }
    ExpectTheSameLinesWithoutFolders(report, offered);
}
