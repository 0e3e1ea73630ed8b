#pragma once
// The framework's tick clock: sixtieths of a second since the program started,
// from a monotonic clock (a change of the wall clock never moves it). Tests
// install a clock of their own instead of waiting.
#include <QtGlobal>

class TickSource {
public:
    virtual ~TickSource() = default;
    virtual qint64 Ticks() = 0;
};

// Installs a source (not owned); nullptr restores the monotonic clock. Answers the previous one.
TickSource* SetTickSource(TickSource* source);

namespace System {
qint64 Ticks();
} // namespace System
