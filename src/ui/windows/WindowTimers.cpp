/*
 * Drives the two window timers and the full-screen delegate, each reaching its window only through
 * its xInterface pointer, and throwing NilObjectException when that is unset. The resize wait
 * applies the requested fields, then on each tick reads the window's rectangle. It finishes when
 * every given field matches, or once 5 seconds have passed since it began. Finishing turns the
 * timer off and tells the window that positioning is complete. The full-screen wait polls until
 * the window is no longer full screen, then stops and asks the window to close.
 */
#include "ui/windows/WindowTimers.h"

#include "core/GlobalMethods.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"
#include "ui/windows/WindowTPX.h"

namespace {
// A call through an interface that is not set is a call on nil, as in the framework.
template <class Interface>
Interface& Linked(Interface* target)
{
    if (!target) throw NilObjectException(QStringLiteral("The timer is not linked to a window"));
    return *target;
}
} // namespace

void TimerWindowResizeWait::BeginWaitForSize(WindowTPX& window,
                                             const UniversalExtension::WindowDimensionsTPX& dimensions)
{
    mDestination = dimensions;
    // The start time is recorded before the fields are applied, so the 5-second limit covers the
    // applying as well. Fields of -1 are skipped.
    mStarted = DateTime::Now();
    if (dimensions.height != -1) window.SetHeight(static_cast<int>(dimensions.height));
    if (dimensions.top != -1) window.SetTop(static_cast<int>(dimensions.top));
    if (dimensions.left != -1) window.SetLeft(static_cast<int>(dimensions.left));
    if (dimensions.width != -1) window.SetWidth(static_cast<int>(dimensions.width));
    SetPeriod(1);
    SetRunMode(ModeMultiple);
}

void TimerWindowResizeWait::Event_Action()
{
    const DateTime now = DateTime::Now();
    qint64 top = 0, left = 0, width = 0, height = 0;
    Linked(xInterface).Interface_GetWindowRect(top, left, width, height);
    // The time-out is tested first: a window that arrives late still counts as late.
    if (!(now < mStarted.value_or(now).AddSeconds(5))) {
        if (GlobalMethods::DebuggingEnabledTPX()) {
            auto line = [](const char* what, qint64 desired, qint64 current) {
                System::DebugLog(
                    QStringLiteral("Desired/Current %1: %2/%3").arg(QLatin1String(what)).arg(desired).arg(current));
            };
            System::DebugLog(QStringLiteral("Window did not get to desired position. Showing by default."));
            line("Top", mDestination.top, top);
            line("Left", mDestination.left, left);
            line("Width", mDestination.width, width);
            line("Height", mDestination.height, height);
        }
        FinishUp();
        return;
    }
    // A -1 field never counts as off, so only the fields that were given must match. Any mismatch
    // waits for the next tick.
    auto off = [](qint64 wanted, qint64 current) { return wanted != -1 && wanted != current; };
    if (off(mDestination.top, top) || off(mDestination.left, left) || off(mDestination.width, width)
        || off(mDestination.height, height))
        return;
    FinishUp();
}

void TimerWindowResizeWait::FinishUp()
{
    // The timer is turned off first, so it stops even when xInterface is unset and Linked throws.
    SetRunMode(ModeOff);
    Linked(xInterface).Interface_PositioningComplete();
}

void TimerWindowWaitNotFullScreen::StopTimer()
{
    SetRunMode(ModeOff);
    Linked(xInterface).Interface_CloseAsFullScreenExited();
}

void TimerWindowWaitNotFullScreen::Event_Action()
{
    if (!Linked(xInterface).Interface_IsFullScreen()) StopTimer();
}

void WindowTPX_NSWindowDelegate::Event_windowDidExitFullScreen() { Linked(xInterface).Interface_FullScreenExited(); }

void WindowTPX_NSWindowDelegate::Event_windowDidEnterFullScreen() { Linked(xInterface).Interface_FullScreenEntered(); }
