// Work that waits for the next frame: it runs once a window has painted, in
// the order it was given, and at its limit when no window paints.
#include "platform/gui/NextFrame.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

class PaintCountingWindow : public Window {
public:
    void Event_Paint(Graphics&, const QList<QRect>&) override { ++Paints; }
    int Paints = 0;
};

class NextFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureTestRuntime();
        RuntimeRegisterAppObject(&app);
    }
    void TearDown() override
    {
        while (app.WindowCount() > 0) app.Window(0)->_CloseRequested(true);
        RuntimeRegisterAppObject(nullptr);
    }
    Application app;
};

constexpr int kNever = 600000; // a limit no test reaches

} // namespace

TEST_F(NextFrame, ActionsRunAfterAWindowHasPaintedInTheirOrder)
{
    auto window = Window::New<PaintCountingWindow>();
    QStringList ran;
    CallAfterNextFrame([&] { ran << QStringLiteral("first after %1 paints").arg(window->Paints > 0); }, kNever);
    CallAfterNextFrame([&] { ran << QStringLiteral("second"); }, kNever);
    EXPECT_TRUE(ran.isEmpty()) << "nothing runs while it is being given";
    window->Show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return ran.size() == 2; }, 30000));
    EXPECT_EQ(ran, (QStringList{"first after 1 paints", "second"}));
}

TEST_F(NextFrame, WithoutAFrameAnActionRunsAtItsLimitOnce)
{
    int runs = 0;
    CallAfterNextFrame([&] { ++runs; }, 1);
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return runs > 0; }, 30000));
    // A window painting afterwards does not run it again.
    auto window = Window::New<PaintCountingWindow>();
    window->Show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return window->Paints > 0; }, 30000));
    int later = 0;
    CallAfterNextFrame([&] { ++later; }, kNever);
    window->Refresh();
    ASSERT_TRUE(ProcessEventsUntil([&] { return later > 0; }, 30000));
    EXPECT_EQ(runs, 1);
}
