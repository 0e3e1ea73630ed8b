#pragma once
// The call-backs through which a window's own timers and its full-screen
// delegate reach the window. Every WindowTPX implements all three.
#include <QtGlobal>

class TimerWindowResizeWaitInterface {
public:
    virtual ~TimerWindowResizeWaitInterface() = default;
    virtual void Interface_PositioningComplete() = 0;
    virtual void Interface_GetWindowRect(qint64& top, qint64& left, qint64& width, qint64& height) = 0;
};

class TimerWindowWaitNotFullScreenInterface {
public:
    virtual ~TimerWindowWaitNotFullScreenInterface() = default;
    virtual void Interface_CloseAsFullScreenExited() = 0;
    virtual bool Interface_IsFullScreen() = 0;
};

class WindowTPX_NSWindowDelegate_Interface {
public:
    virtual ~WindowTPX_NSWindowDelegate_Interface() = default;
    virtual void Interface_FullScreenExited() = 0;
    virtual void Interface_FullScreenEntered() = 0;
};
