/*
 * Reads System::Ticks and System::Microseconds from one replaceable MonotonicClock. By default
 * that clock is a QElapsedTimer started when the real clock is first built.
 */
#include "platform/runtime/MonotonicClock.h"

#include "platform/runtime/ReplaceableService.h"

#include <QElapsedTimer>

namespace {

class ElapsedClock final : public MonotonicClock {
public:
    ElapsedClock() { mClock.start(); }
    qint64 Nanoseconds() override { return mClock.nsecsElapsed(); }

private:
    QElapsedTimer mClock;
};

MonotonicClock& RealClock()
{
    static ElapsedClock clock;
    return clock;
}

ReplaceableService<MonotonicClock> gClock(RealClock);

constexpr qint64 kNanosecondsPerSecond = 1'000'000'000;

} // namespace

MonotonicClock* SetMonotonicClock(MonotonicClock* clock) { return gClock.Replace(clock); }

// Multiplying before dividing keeps whole sixtieths exact: 1,000,000,000 ns gives 60 ticks, while
// 16,666,666 ns gives 999,999,960 / 1e9, which is 0.
qint64 System::Ticks() { return gClock.Current().Nanoseconds() * 60 / kNanosecondsPerSecond; }

double System::Microseconds()
{
    const qint64 whole = gClock.Current().Nanoseconds() / 1000; // whole microseconds, as the framework's clock gives
    return double(whole) + 1.0;
}
