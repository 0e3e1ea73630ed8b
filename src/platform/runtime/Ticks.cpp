#include "platform/runtime/Ticks.h"

#include <QElapsedTimer>

namespace System {

namespace {

double RealTicks()
{
    static QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return double(started.elapsed() * 60 / 1000);
}

TicksSource& Source()
{
    static TicksSource source;
    return source;
}

} // namespace

double Ticks() { return Source() ? Source()() : RealTicks(); }

TicksSource SetTicksSource(TicksSource source)
{
    TicksSource previous = Source();
    Source() = std::move(source);
    return previous;
}

} // namespace System
