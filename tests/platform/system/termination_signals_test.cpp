// A termination signal ends the program whatever its interface is doing: the
// request runs on the event loop when the loop answers, and the process ends
// by the signal after the grace period when the loop is held.
#include "platform/gui/HTMLViewer.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/TerminationSignals.h"
#include "support/ChildProcess.h"
#include "support/TestRuntime.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <future>
#include <thread>
#include <unistd.h>

namespace {

// The child: installs the request, then sends itself SIGTERM from another
// thread once its interface is either waiting in the event loop or laying out
// a page that takes far longer than the grace period, again and again.
[[noreturn]] void RunChild(bool interfaceHeld)
{
    EnsureTestRuntime();
    TerminationSignals::Install([] {
        std::fprintf(stderr, "request taken\n");
        std::fflush(stderr);
        ::_exit(0);
    });
    std::promise<void> busy;
    std::thread([started = busy.get_future()]() mutable {
        started.wait();
        ::kill(::getpid(), SIGTERM);
    }).detach();
    if (!interfaceHeld) {
        busy.set_value();
        QCoreApplication::exec();
        ::_exit(3);
    }
    auto window = Window::New<Window>();
    auto* viewer = window->AddControl<HTMLViewer>();
    QTextDocument* document = viewer->NativeBrowser()->document();
    // One unbroken line, set past the budget that would break it up.
    const QString page = QString(300000, u'x');
    busy.set_value();
    for (;;) {
        document->setHtml(page);
        document->setTextWidth(400);
        document->documentLayout()->documentSize();
        std::fprintf(stderr, "laid out\n");
    }
}

} // namespace

TEST(TerminationSignals, TheRequestRunsWhenTheLoopAnswersAndTheSignalEndsAHeldProgram)
{
    const struct {
        const char* role;
        bool exited;
        int signal;
        bool requestRan;
    } cases[] = {
        {"answering", true, 0, true},
        {"held", false, SIGTERM, false},
    };
    if (ChildRole() == "answering") RunChild(false);
    if (ChildRole() == "held") RunChild(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        const ChildResult child = RunTestInChild(c.role, {}, 60000);
        ASSERT_FALSE(child.TimedOut) << qPrintable(child.Output);
        EXPECT_EQ(child.Exited, c.exited);
        if (c.exited) {
            EXPECT_EQ(child.ExitCode, 0);
        }
        EXPECT_EQ(child.Signal, c.signal);
        EXPECT_EQ(child.Output.contains("request taken"), c.requestRan) << qPrintable(child.Output);
        EXPECT_FALSE(child.Output.contains("laid out")) << "ended while the first layout was still under way";
    }
}
