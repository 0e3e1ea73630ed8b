/*
 * Drives Thread through its states from the test's own thread. A Run body pauses, sleeps or spins
 * while the test polls ThreadState with events processed, then resumes it or stops it and waits
 * for the end. KillExternalTPX is checked against each stoppable state and against an idle thread.
 * KillExternalActionFor is checked on its own as a table from state to action, with no thread
 * started.
 */
#include "core/GlobalMethods.h"
#include "platform/runtime/Thread.h"
#include "support/TestRuntime.h"

#include <atomic>

#include <gtest/gtest.h>

namespace {
// Spins until the thread reaches the state.
bool ReachesState(const Thread& thread, int state)
{
    // Events are processed while polling so queued work can go on; after 60000 ms it returns
    // false, so a thread that never reaches the state fails the ASSERT instead of hanging the
    // test.
    return ProcessEventsUntil([&] { return thread.ThreadState() == state; }, 60000);
}
} // namespace

TEST(Thread, PausesUntilResumedAndEndsWhenRunReturns)
{
    EnsureTestRuntime();
    Thread thread;
    std::atomic<int> steps{0};
    // steps is atomic because Run writes it on the worker thread while the test reads it here.
    thread.Run = [&](Thread& self) {
        steps = 1;
        self.Pause();
        steps = 2;
    };
    EXPECT_EQ(thread.ThreadState(), Thread::NotRunning);
    thread.Start();
    ASSERT_TRUE(ReachesState(thread, Thread::Paused));
    // Paused was seen while steps is still 1, so the pause holds the body before it can set 2.
    EXPECT_EQ(steps, 1);
    thread.Resume();
    ASSERT_TRUE(thread.WaitUntilEnded(60000));
    EXPECT_EQ(steps, 2);
}

TEST(Thread, KillExternalEndsAThreadInEveryState)
{
    EnsureTestRuntime();
    const struct {
        const char* name;
        int state;
        std::function<void(Thread&)> work;
    } cases[] = {
        {"running", Thread::Running,
         [](Thread& self) {
             // This body never returns by itself, so only the stop can end it.
             for (;;) self.YieldToNext();
         }},
        {"paused", Thread::Paused, [](Thread& self) { self.Pause(); }},
        {"sleeping", Thread::Sleeping, [](Thread& self) { self.Sleep(600000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Thread thread;
        std::atomic<bool> pastTheYieldPoint{false};
        thread.Run = [&](Thread& self) {
            c.work(self);
            pastTheYieldPoint = true; // never reached: the stop unwinds the work
        };
        thread.Start();
        ASSERT_TRUE(ReachesState(thread, c.state));
        GlobalMethods::KillExternalTPX(thread);
        ASSERT_TRUE(thread.WaitUntilEnded(60000));
        EXPECT_EQ(thread.ThreadState(), Thread::NotRunning);
        EXPECT_FALSE(pastTheYieldPoint);
    }
    Thread idle;
    GlobalMethods::KillExternalTPX(idle); // not running: nothing to do
    EXPECT_EQ(idle.ThreadState(), Thread::NotRunning);
}

// A thread waiting on something else is no more the owner's to stop than one
// that has ended; only running, paused and sleeping ones are stopped.
TEST(Thread, KillExternalLeavesAWaitingThreadAlone)
{
    using GlobalMethods::KillExternalAction;
    const struct {
        int state;
        KillExternalAction action;
    } cases[] = {
        {Thread::Running, KillExternalAction::Stop},         {Thread::Waiting, KillExternalAction::Nothing},
        {Thread::Paused, KillExternalAction::ResumeAndStop}, {Thread::Sleeping, KillExternalAction::ResumeAndStop},
        {Thread::NotRunning, KillExternalAction::Nothing},
    };
    // Only running, paused and sleeping states get a stop; paused and sleeping ones must be
    // resumed first.
    for (const auto& c : cases)
        EXPECT_EQ(GlobalMethods::KillExternalActionFor(c.state), c.action) << "state " << c.state;
}
