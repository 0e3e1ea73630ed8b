#pragma once
// The framework's tick counter: sixtieths of a second since the program
// started. Tests replace the clock to step it by hand.
#include <QtGlobal>
#include <functional>

namespace System {

double Ticks();

using TicksSource = std::function<double()>;
// Replaces the clock; an empty function restores the real one. Answers the previous clock.
TicksSource SetTicksSource(TicksSource source);

} // namespace System
