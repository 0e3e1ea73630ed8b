#pragma once
// Real crashes in child processes of their own: the fixture the crash
// process tests share (the child's end, the crash window of a report, the
// reports folder of the test and the offer at the next start).
#include "bugreporter/BugReporter.h"
#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/CrashLogOffer.h"
#include "bugreporter/ccBugReporter.h"
#include "platform/runtime/Runtime.h"
#include "support/AppFixture.h"
#include "support/BuildFolder.h"
#include "support/ChildProcess.h"
#include "support/CrashWindowAnswer.h"
#include "support/FileSystemFakes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

class CrashProcess : public AppFixture {
protected:
    // The crash windows find their pictures where the program finds them: in
    // the build's Resources, not beside the test program.
    FixedExecutableFile program{BuildFolder() + "/QuillmereII"};

    // The child's end: the crash hooks installed, a report's crash window
    // shown by this test in the role "window", the crash set off from the
    // event loop, the loop run.
    [[noreturn]] static void RunChild(const std::function<void()>& crash)
    {
        BugReporter::Initialize();
        ShowReportCrashWindowsInRole("window");
        QTimer::singleShot(0, crash);
        std::exit(RuntimeRun());
    }

    // The role "window": the crash window for the report, answered.
    [[noreturn]] static void ShowReportWindow(std::function<void(wndBugReporter&)> answer = nullptr)
    {
        AnswerCrashWindows(std::move(answer));
        std::exit(ShowCrashReportOfCommandLine());
    }

    // Prints whether the window's crash text has the crash road's form: the
    // two markers around the exception line, an empty line and the stack.
    static void TellTheForm(wndBugReporter& window)
    {
        static const QRegularExpression form(
            "^------> Vt Stack: Begin <------\nException Type: [^\n]+\n\n([^\n]+\n)+------> Vt Stack: End <------$");
        const bool formed = form.match(window.myBugReporter()->TheCrashLog).hasMatch();
        std::fprintf(stderr, "crash text form: %s\n", formed ? "the crash road's" : "another");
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

    // The next start offers the report in the floating window, once; its text
    // is the report's, each frame named without its folders.
    void ExpectOfferedAtTheNextStart(const QString& report) const
    {
        const std::shared_ptr<wndBugReporterFloating> offer = CheckCrashLogsUnder(state.path());
        ASSERT_NE(offer, nullptr);
        ExpectTheSameLinesWithoutFolders(report, offer->myBugReporter()->TheCrashLog);
        EXPECT_TRUE(ReportFiles().isEmpty());
        offer->Close();
    }

    // Line for line the report's text, but where the C library named a frame
    // by its module's path: there the module's file name, the function and
    // the offset, with no folder.
    static void ExpectTheSameLinesWithoutFolders(const QString& report, const QString& text)
    {
        static const QRegularExpression written("^.*/([^/]+)\\((.*)([+-]0x[0-9a-f]+)\\) ?\\[0x[0-9a-f]+\\]$");
        const QStringList reportLines = report.split(u'\n'), lines = text.split(u'\n');
        ASSERT_EQ(lines.size(), reportLines.size()) << qPrintable(text);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QRegularExpressionMatch frame = written.match(reportLines.at(i));
            if (!frame.hasMatch()) {
                EXPECT_EQ(lines.at(i), reportLines.at(i));
                continue;
            }
            EXPECT_FALSE(lines.at(i).contains(u'/')) << qPrintable(lines.at(i));
            EXPECT_TRUE(lines.at(i).startsWith(frame.captured(1) + u'('));
            EXPECT_TRUE(lines.at(i).endsWith(frame.captured(3) + u')')) << qPrintable(lines.at(i));
        }
    }

    QTemporaryDir state;
};
