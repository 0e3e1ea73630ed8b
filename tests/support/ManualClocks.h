#pragma once
// The two clocks, each standing still until the test moves it and installed
// for as long as it lives: the run-time clock behind System.Ticks and
// System.Microseconds, and the wall clock behind DateTime::Now.
#include "platform/runtime/MonotonicClock.h"
#include "platform/values/DateTime.h"
#include "support/StandInScope.h"

class ManualClock final : public MonotonicClock {
public:
    // At the given tick before the program can read it.
    explicit ManualClock(qint64 ticks = 1000) : mNanoseconds(TicksInNanoseconds(ticks)) {}

    qint64 Nanoseconds() override { return mNanoseconds; }

    // System.Ticks then reads exactly ticks (not negative): the first
    // nanosecond of that tick.
    void SetTicks(qint64 ticks) { mNanoseconds = TicksInNanoseconds(ticks); }
    void AddTicks(qint64 ticks) { SetTicks(mNanoseconds * 60 / kNanosecondsPerSecond + ticks); }
    // Whole microseconds keep System.Microseconds' differences exact.
    void AddMicroseconds(qint64 microseconds) { mNanoseconds += microseconds * 1000; }

private:
    static constexpr qint64 kNanosecondsPerSecond = 1'000'000'000;
    static qint64 TicksInNanoseconds(qint64 ticks) { return (ticks * kNanosecondsPerSecond + 59) / 60; }
    qint64 mNanoseconds = 0;
    StandInScope<MonotonicClock, SetMonotonicClock> mInstalled{this};
};

class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(const DateTime& start) : Time(start) {}

    // What DateTime::Now answers.
    DateTime Time;
    DateTime Now() override { return Time; }

private:
    StandInScope<WallClock, SetWallClock> mInstalled{this};
};
