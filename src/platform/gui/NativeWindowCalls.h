#pragma once
// The window-manager calls that bring a window in front of all others, named
// after the Windows functions that do it (user32 SetWindowPos, ShowWindow and
// SetForegroundWindow) and addressed by the window's Handle, and whether the
// application is the frontmost one. Qt's back end raises and activates the
// window; tests install a recorder. A call the system cannot make raises
// FunctionNotFoundException naming the function and its library.
#include <QtGlobal>

namespace User32 {
constexpr qint64 HWND_TOPMOST = -1;
constexpr qint64 HWND_NOTOPMOST = -2;
constexpr unsigned SWP_NOSIZE = 0x1;
constexpr unsigned SWP_NOMOVE = 0x2;
constexpr unsigned SWP_SHOWWINDOW = 0x40;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_RESTORE = 9;
} // namespace User32

class NativeWindowCalls {
public:
    virtual ~NativeWindowCalls() = default;
    virtual bool ApplicationIsFrontmost() = 0;
    virtual void SetWindowPos(qint64 window, qint64 insertAfter, int x, int y, int width, int height,
                              unsigned flags) = 0;
    virtual void ShowWindow(qint64 window, int command) = 0;
    virtual void SetForegroundWindow(qint64 window) = 0;
};

// The calls in use: Qt's unless a test installed others.
NativeWindowCalls& NativeCalls();
// Installs calls (not owned); nullptr restores Qt's. Answers the previous ones.
NativeWindowCalls* SetNativeWindowCalls(NativeWindowCalls* calls);
