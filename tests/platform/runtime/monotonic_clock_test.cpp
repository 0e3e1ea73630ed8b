// The run-time clocks: System.Ticks and System.Microseconds are one monotonic
// clock read in two units.
#include "platform/runtime/MonotonicClock.h"
#include "support/ManualClocks.h"

#include <gtest/gtest.h>

TEST(MonotonicClock, TicksAndMicrosecondsAreOneClockInTwoUnits)
{
    const struct {
        qint64 elapsed; // microseconds
        qint64 ticks;
        double microseconds;
    } cases[] = {
        {0, 0, 1},           // the first reading is not 0
        {16'666, 0, 16'667}, // a tick lasts 16,666.67 microseconds
        {16'667, 1, 16'668}, {1'000'000, 60, 1'000'001}, {3'600'000'000, 216'000, 3'600'000'001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        ManualClock clock(0);
        clock.AddMicroseconds(c.elapsed);
        EXPECT_EQ(System::Ticks(), c.ticks);
        EXPECT_EQ(System::Microseconds(), c.microseconds);
    }
}

TEST(MonotonicClock, AHandClockReadsExactlyTheTicksItIsSetTo)
{
    ManualClock clock(0);
    for (qint64 ticks = 0; ticks < 600; ++ticks) {
        clock.SetTicks(ticks);
        ASSERT_EQ(System::Ticks(), ticks);
        clock.AddTicks(7);
        ASSERT_EQ(System::Ticks(), ticks + 7);
    }
}

TEST(MonotonicClock, TheSystemClockNeverReadsZeroNorGoesBack)
{
    double before = System::Microseconds();
    EXPECT_GT(before, 0);
    for (int i = 0; i < 1000; ++i) {
        const qint64 ticks = System::Ticks();
        const double after = System::Microseconds();
        ASSERT_GE(after, before);
        // The tick read between the two lies between them.
        ASSERT_GE(ticks, qint64((before - 1) * 60 / 1e6));
        ASSERT_LE(ticks, qint64(after * 60 / 1e6));
        before = after;
    }
}
