#pragma once
// The two timers every WindowTPX owns, and the full-screen delegate of the
// other platform, which nothing creates here.
//
// TimerWindowResizeWait applies an asked-for rectangle to the window, then
// polls every millisecond until the window is there, or 5 seconds have
// passed, and tells the window that positioning is complete.
// TimerWindowWaitNotFullScreen waits for the window to leave full screen and
// then closes it; nothing starts it on this platform.
#include "platform/runtime/Timer.h"
#include "platform/values/DateTime.h"
#include "ui/windows/WindowDimensionsTPX.h"
#include "ui/windows/WindowInterfaces.h"

#include <optional>

class WindowTPX;

class TimerWindowResizeWait : public Timer {
public:
    // The window it serves; cut when the window closes.
    TimerWindowResizeWaitInterface* xInterface = nullptr;

    // Applies the given fields (height, top, left, width, in this order) and starts the wait.
    virtual void BeginWaitForSize(WindowTPX& window, const UniversalExtension::WindowDimensionsTPX& dimensions);
    // Ends the wait and reports completion to the window.
    virtual void FinishUp();
    void Event_Action() override;

    UniversalExtension::WindowDimensionsTPX DestinationDimensions() const { return mDestination; }

private:
    std::optional<DateTime> mStarted;
    UniversalExtension::WindowDimensionsTPX mDestination;
};

class TimerWindowWaitNotFullScreen : public Timer {
public:
    TimerWindowWaitNotFullScreenInterface* xInterface = nullptr;

    // Turns the timer off and closes the window.
    virtual void StopTimer();
    void Event_Action() override;
};

class WindowTPX_NSWindowDelegate {
public:
    virtual ~WindowTPX_NSWindowDelegate() = default;
    WindowTPX_NSWindowDelegate_Interface* xInterface = nullptr;
    virtual void Event_windowDidExitFullScreen();
    virtual void Event_windowDidEnterFullScreen();
};
