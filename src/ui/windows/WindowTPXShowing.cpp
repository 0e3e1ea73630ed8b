// Showing windows, bringing them in front of all others, and the window buttons.
#include "ui/windows/WindowTPX.h"

#include "platform/gui/NativeWindowCalls.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Exceptions.h"

#include <vector>

void WindowTPX::Show(const QString&, bool dontBringForward)
{
    // The string argument is unused. The window is raised only when the application is not
    // frontmost and the caller did not pass dontBringForward.
    Window::Show();
    if (!NativeCalls().ApplicationIsFrontmost() && !dontBringForward) Win32BringSelfForemostTPX();
}

void WindowTPX::ShowModal()
{
    // Unlike Show, the raise happens before the framework shows the window, not after.
    if (!NativeCalls().ApplicationIsFrontmost()) Win32BringSelfForemostTPX();
    Window::ShowModal();
}

void WindowTPX::HideFloatingWindows()
{
    // Every floating window, this one and the parent included, hidden or not.
    if (Application* app = Application::Current()) {
        const int count = app->WindowCount();
        // Handles are only ever appended, so a second call adds them again. The flag below is set
        // even when nothing was hidden or there is no application.
        for (int i = count - 1; i >= 0; --i) {
            const WindowPtr window = app->Window(i);
            if (!window->IsFloating()) continue;
            mHiddenWindowHandles.push_back(window->Handle());
            window->Hide();
        }
    }
    mHasHiddenFloaters = true;
}

void WindowTPX::ShowWithin(Window* parent, qint64 placement)
{
    // Floaters are hidden before the parent check, so a null parent still hides them and then
    // throws NilObjectException.
    if (mHideFloatersWhenShowWithin) HideFloatingWindows();
    if (!parent) throw NilObjectException(QStringLiteral("The parent window is nil"));
    Window::ShowWithin(parent->TrueWindow(), placement);
}

void WindowTPX::ShowModalWithin(Window* parent)
{
    // This always hides floaters, whereas ShowWithin does so only when mHideFloatersWhenShowWithin
    // is set.
    HideFloatingWindows();
    if (!parent) throw NilObjectException(QStringLiteral("The parent window is nil"));
    Window::ShowModalWithin(parent->TrueWindow());
}

void WindowTPX::Win32BringSelfForemostTPX()
{
    if (!Visible()) SetVisible(true);
    const qint64 handle = WinHWND();
    NativeWindowCalls& calls = NativeCalls();
    const unsigned flags = User32::SWP_NOSIZE | User32::SWP_NOMOVE | User32::SWP_SHOWWINDOW;
    // Making the window topmost without moving or sizing it lifts it above all windows. Dropping
    // topmost afterwards leaves it at the front of the normal order without pinning it there.
    calls.SetWindowPos(handle, User32::HWND_TOPMOST, 0, 0, 0, 0, flags);
    // "Show normal" would un-maximise a maximised window; it keeps its state.
    if (IsMinimizedTPX())
        calls.ShowWindow(handle, User32::SW_RESTORE);
    else if (IsMaximized())
        calls.ShowWindow(handle, User32::SW_SHOWMAXIMIZED);
    else
        calls.ShowWindow(handle, User32::SW_SHOWNORMAL);
    calls.SetWindowPos(handle, User32::HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    // After the z-order steps, the window is also asked to become the foreground window.
    calls.SetForegroundWindow(handle);
}

void CoreBasicUI::ActivateApplication()
{
    Application* app = Application::Current();
    if (!app) return;
    std::vector<WindowPtr> windows;
    windows.reserve(app->WindowCount());
    // Taking a snapshot first means the raising loop walks a fixed set of windows. Windows that
    // are not WindowTPX are skipped.
    for (int i = 0; i < app->WindowCount(); ++i) windows.push_back(app->Window(i));
    // Back to front, so the frontmost window comes forward last.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (auto* tpx = dynamic_cast<WindowTPX*>(it->get())) tpx->Win32BringSelfForemostTPX();
}

void WindowTPX::MinimizeTPX() { Minimize(); }

void WindowTPX::MaximizeTPX() { Maximize(); }

bool WindowTPX::IsMinimizedTPX() const { return IsMinimized(); }

bool WindowTPX::ResizeableTPX() const { return Resizeable(); }

void WindowTPX::SetResizeableTPX(bool value) { SetResizeable(value); }

bool WindowTPX::HasCloseBoxTPX() const { return CloseButton(); }

void WindowTPX::SetHasCloseBoxTPX(bool) {}

bool WindowTPX::HasMinimizeBoxTPX() const { return HasMinimizeButton(); }

void WindowTPX::SetHasMinimizeBoxTPX(bool value) { SetHasMinimizeButton(value); }

bool WindowTPX::HasMaximizeBoxTPX() const { return HasMaximizeButton(); }

void WindowTPX::SetHasMaximizeBoxTPX(bool value) { SetHasMaximizeButton(value); }
