/*
 * Checks Timer's run modes by setting Action, a period and a mode, then processing events until
 * the action has fired as expected. A further stretch of event processing afterwards shows that no
 * firing follows.
 */
#include "platform/runtime/Timer.h"
#include "support/TestRuntime.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

TEST(Timer, SingleFiresOnceThenTurnsItselfOff)
{
    EnsureTestRuntime();
    Timer timer;
    int fired = 0;
    timer.Action = [&] { ++fired; };
    timer.SetPeriod(10);
    timer.SetRunMode(Timer::ModeSingle);
    ASSERT_TRUE(ProcessEventsUntil([&] { return fired == 1; }));
    EXPECT_EQ(timer.RunMode(), Timer::ModeOff);
    // Spins 60 ms with a predicate that never holds, giving a 10 ms timer that wrongly repeats
    // time to fire again.
    ProcessEventsUntil([] { return false; }, 60);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, MultipleRepeatsUntilTurnedOff)
{
    EnsureTestRuntime();
    Timer timer;
    int fired = 0;
    timer.Action = [&] {
        // Turning the mode off from inside Action must end the repeats; the 40 ms wait below
        // confirms it.
        if (++fired == 3) timer.SetRunMode(Timer::ModeOff);
    };
    timer.SetPeriod(5);
    timer.SetRunMode(Timer::ModeMultiple);
    ASSERT_TRUE(ProcessEventsUntil([&] { return fired == 3; }));
    ProcessEventsUntil([] { return false; }, 40);
    EXPECT_EQ(fired, 3);
}

TEST(Timer, SettingSingleAgainRestartsTheCountdown)
{
    EnsureTestRuntime();
    Timer timer;
    QElapsedTimer clock;
    qint64 firedAt = -1;
    timer.Action = [&] { firedAt = clock.elapsed(); };
    timer.SetPeriod(150);
    clock.start();
    timer.SetRunMode(Timer::ModeSingle);
    ProcessEventsUntil([] { return false; }, 100);
    timer.SetRunMode(Timer::ModeSingle); // restart: fires 150 ms from now, not 50
    ASSERT_TRUE(ProcessEventsUntil([&] { return firedAt >= 0; }, 2000));
    // A countdown kept from the first start would fire near 150 ms; 240 rather than 250 leaves
    // slack for clock granularity.
    EXPECT_GE(firedAt, 240);
}
