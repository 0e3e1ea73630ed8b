#pragma once
// The framework's fine clock: microseconds from a monotonic clock, never 0
// once the program runs and never going backwards. Tests install a clock of
// their own instead of waiting.
class MicrosecondSource {
public:
    virtual ~MicrosecondSource() = default;
    virtual double Microseconds() = 0;
};

// Installs a source (not owned); nullptr restores the monotonic clock. Answers the previous one.
MicrosecondSource* SetMicrosecondSource(MicrosecondSource* source);

namespace System {
double Microseconds();
} // namespace System
