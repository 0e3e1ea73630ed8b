// What Qt's back end of the window-manager calls does to a window's state.
#include "platform/gui/NativeWindowCalls.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

TEST(NativeWindowCalls, ShowWindowKeepsOrChangesTheStateAsItsCommandSays)
{
    EnsureTestRuntime();
    Application app;
    // The app is registered for the whole test and unregistered at its end, after the window is
    // closed.
    RuntimeRegisterAppObject(&app);
    auto window = Window::New<Window>();
    window->Show();
    NativeWindowCalls& calls = NativeCalls();

    window->Maximize();
    // SW_SHOWMAXIMIZED on a window that is already maximized must leave it so.
    calls.ShowWindow(window->WinHWND(), User32::SW_SHOWMAXIMIZED);
    EXPECT_TRUE(window->IsMaximized());
    // This minimizing after maximizing is what SW_RESTORE must undo.
    window->Minimize();
    calls.ShowWindow(window->WinHWND(), User32::SW_RESTORE);
    EXPECT_TRUE(window->IsMaximized()) << "restored to the state it had before";
    calls.ShowWindow(window->WinHWND(), User32::SW_SHOWNORMAL);
    EXPECT_FALSE(window->IsMaximized()) << "show normal un-maximises";

    window->Hide();
    // The flags say to keep position and size, so the zeros are not a new geometry, and
    // SWP_SHOWWINDOW must make the hidden window visible.
    calls.SetWindowPos(window->WinHWND(), User32::HWND_TOPMOST, 0, 0, 0, 0,
                       User32::SWP_NOSIZE | User32::SWP_NOMOVE | User32::SWP_SHOWWINDOW);
    EXPECT_TRUE(window->Visible());
    calls.SetForegroundWindow(-99); // an unknown handle is ignored

    window->Close();
    RuntimeRegisterAppObject(nullptr);
}
