/*
 * Supplies System::Ticks, in sixtieths of a second, from a replaceable TickSource whose default is
 * one monotonic clock started on first use.
 */
#include "platform/runtime/Ticks.h"

#include "platform/runtime/ReplaceableService.h"

#include <QElapsedTimer>

namespace {

class MonotonicTicks final : public TickSource {
public:
    MonotonicTicks() { mClock.start(); }
    // Multiplying first keeps precision: 1510 ms gives 90 ticks.
    qint64 Ticks() override { return mClock.elapsed() * 60 / 1000; }

private:
    QElapsedTimer mClock;
};

TickSource& RealTicks()
{
    static MonotonicTicks ticks;
    return ticks;
}

ReplaceableService<TickSource> gTicks(RealTicks);

} // namespace

TickSource* SetTickSource(TickSource* source) { return gTicks.Replace(source); }

qint64 System::Ticks() { return gTicks.Current().Ticks(); }
