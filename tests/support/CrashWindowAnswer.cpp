/*
 * A 20 ms timer looks through the application's windows for a visible crash window not yet
 * handled. It draws that window, prints its title and the second line of its crash log to stderr,
 * and answers it. The other two functions make crash windows for reports appear in the test
 * program run again in a role, and show such a window from the command line.
 */
#include "support/CrashWindowAnswer.h"

#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/CrashHooks.h"
#include "bugreporter/CrashReportWindow.h"
#include "bugreporter/ccBugReporter.h"
#include "platform/gui/PushButton.h"
#include "platform/runtime/Application.h"
#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <algorithm>
#include <memory>
#include <vector>

void AnswerCrashWindows(std::function<void(wndBugReporter&)> answer)
{
    // The timer is a child of the application instance, so it lasts as long as that object.
    auto* timer = new QTimer(QCoreApplication::instance());
    // Held weakly: a window made after one has gone may take its address.
    auto seen = std::make_shared<std::vector<std::weak_ptr<wndBugReporter>>>();
    QObject::connect(timer, &QTimer::timeout, [answer, seen] {
        Application* app = Application::Current();
        if (!app) return;
        for (int i = 0; i < app->WindowCount(); ++i) {
            auto crash = std::dynamic_pointer_cast<wndBugReporter>(app->Window(i));
            if (!crash || !crash->Visible()) continue;
            // A window already handled is skipped by comparing each held weak pointer, once
            // locked, with it.
            if (std::any_of(seen->begin(), seen->end(), [&](const auto& w) { return w.lock() == crash; })) continue;
            seen->push_back(crash);
            // Drawn before it counts as seen, whether or not the screen has asked
            // for a paint yet: a paint that fails ends the process here.
            crash->NativeWindow()->grab();
            // section(u'\n', 1, 1) is the log's second line.
            const QString log = crash->myBugReporter()->TheCrashLog;
            std::fprintf(stderr, "crash window: %s\ncrash text: %s\n", qPrintable(crash->Title()),
                         qPrintable(log.section(u'\n', 1, 1)));
            std::fflush(stderr);
            // At most one window is answered per tick: the return leaves the loop after the first
            // new one.
            if (answer)
                answer(*crash);
            else
                crash->myBugReporter()->btnCloseQuitFirstPage()->Push();
            return;
        }
    });
    timer->start(20);
}

void ShowReportCrashWindowsInRole(const QByteArray& role)
{
    // The crash window command is the test program, running the current test alone, with the
    // environment of the role.
    BugReporter::CrashHooks::SetCrashWindowCommand(TestProgram(), {RunningTestFilter()}, ChildEnvironment(role));
}

int ShowCrashReportOfCommandLine()
{
    // Without a report argument, a note goes to stderr and the exit code is 2.
    const std::optional<QString> report = BugReporter::CrashReportArgument(OwnCommandLine());
    if (!report) {
        std::fprintf(stderr, "no report on the command line\n");
        return 2;
    }
    return BugReporter::ShowCrashReport(*report);
}
