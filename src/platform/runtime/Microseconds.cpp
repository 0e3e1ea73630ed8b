/*
 * Supplies System::Microseconds from a replaceable source. By default that source is a
 * QElapsedTimer started when the real source is first built.
 */
#include "platform/runtime/Microseconds.h"

#include "platform/runtime/ReplaceableService.h"

#include <QElapsedTimer>

namespace {

class MonotonicMicroseconds final : public MicrosecondSource {
public:
    // Readings count from this object's construction, which happens the first time
    // RealMicroseconds runs.
    MonotonicMicroseconds() { mClock.start(); }
    // One added so that the very first reading is not 0.
    double Microseconds() override { return double(mClock.nsecsElapsed() / 1000) + 1.0; }

private:
    QElapsedTimer mClock;
};

MicrosecondSource& RealMicroseconds()
{
    static MonotonicMicroseconds clock;
    return clock;
}

ReplaceableService<MicrosecondSource> gMicroseconds(RealMicroseconds);

} // namespace

MicrosecondSource* SetMicrosecondSource(MicrosecondSource* source) { return gMicroseconds.Replace(source); }

double System::Microseconds() { return gMicroseconds.Current().Microseconds(); }
