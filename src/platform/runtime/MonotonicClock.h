#pragma once
// The framework's run-time clocks, System.Ticks (sixtieths of a second) and
// System.Microseconds, both read from one monotonic clock that starts with its
// first reading: a change of the wall clock never moves them. Tests install a
// clock of their own instead of waiting.
#include <QtGlobal>

class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    // Nanoseconds since the clock started; never going backwards.
    virtual qint64 Nanoseconds() = 0;
};

// Installs a clock (not owned); nullptr restores the monotonic one. Answers the previous one.
MonotonicClock* SetMonotonicClock(MonotonicClock* clock);

namespace System {
// Whole sixtieths of a second.
qint64 Ticks();
// Whole microseconds, plus one so that the very first reading is not 0.
double Microseconds();
} // namespace System
