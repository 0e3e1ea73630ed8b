/*
 * Wraps a QTimer in the modes Off, Single and Multiple. Every change of mode and every restart
 * goes through Arm, which counts it in Settings.
 */
#include "platform/runtime/Timer.h"

#include "platform/runtime/Runtime.h"

#include <QTimer>

Timer::Timer() : mTimer(new QTimer(this))
{
    mTimer->setTimerType(Qt::PreciseTimer);
    connect(mTimer, &QTimer::timeout, this, &Timer::Fire);
}

Timer::~Timer() = default;

void Timer::SetRunMode(int mode)
{
    // Any other value turns the timer off.
    mMode = (mode == ModeSingle || mode == ModeMultiple) ? mode : ModeOff;
    Arm();
}

void Timer::SetPeriod(int milliseconds)
{
    mPeriod = std::max(0, milliseconds);
    // While off, the period is only stored.
    if (mMode != ModeOff) Arm();
}

void Timer::Reset() { Arm(); }

void Timer::Arm()
{
    ++mSettings;
    mTimer->stop();
    if (mMode == ModeOff) return;
    mTimer->setSingleShot(mMode == ModeSingle);
    mTimer->start(mPeriod);
}

void Timer::Fire()
{
    if (mMode == ModeSingle) {
        // Turned off before the action runs, so an action that re-arms the timer keeps that
        // setting.
        mMode = ModeOff;
        mTimer->stop();
    }
    RuntimeCall([this] { Event_Action(); });
}

void Timer::Event_Action()
{
    if (Action) Action();
}
