#pragma once
// The two clocks, each standing still until the test moves it and installed
// for as long as it lives: the run-time clock behind System.Ticks and
// System.Microseconds, and the wall clock behind DateTime::Now.
#include "platform/runtime/MonotonicClock.h"
#include "platform/values/DateTime.h"

class ManualClock final : public MonotonicClock {
public:
    explicit ManualClock(qint64 ticks = 1000)
    {
        SetTicks(ticks);
        mPrevious = SetMonotonicClock(this);
    }
    ~ManualClock() override { SetMonotonicClock(mPrevious); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    qint64 Nanoseconds() override { return mNanoseconds; }

    // System.Ticks then reads exactly ticks (not negative): the first
    // nanosecond of that tick.
    void SetTicks(qint64 ticks) { mNanoseconds = (ticks * kNanosecondsPerSecond + 59) / 60; }
    void AddTicks(qint64 ticks) { SetTicks(mNanoseconds * 60 / kNanosecondsPerSecond + ticks); }
    // Whole microseconds keep System.Microseconds' differences exact.
    void AddMicroseconds(qint64 microseconds) { mNanoseconds += microseconds * 1000; }

private:
    static constexpr qint64 kNanosecondsPerSecond = 1'000'000'000;
    qint64 mNanoseconds = 0;
    MonotonicClock* mPrevious = nullptr;
};

class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(const DateTime& start) : Time(start) { mPrevious = SetWallClock(this); }
    ~ManualWallClock() override { SetWallClock(mPrevious); }
    ManualWallClock(const ManualWallClock&) = delete;
    ManualWallClock& operator=(const ManualWallClock&) = delete;

    // What DateTime::Now answers.
    DateTime Time;
    DateTime Now() override { return Time; }

private:
    WallClock* mPrevious = nullptr;
};
