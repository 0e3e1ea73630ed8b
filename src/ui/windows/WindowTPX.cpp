// The window base's construction, its event handlers, its timers' call-backs
// and its toolbar.
#include "ui/windows/WindowTPX.h"

#include "core/GlobalMethods.h"
#include "platform/graphics/Graphics.h"
#include "platform/gui/Control.h"
#include "platform/gui/SystemColors.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/DebugLog.h"
#include "ui/windows/ControlWalks.h"
#include "ui/windows/WindowMenu.h"
#include "ui/windows/WindowTimers.h"
#include "ui/windows/WindowToolbarInterface.h"

#include <algorithm>

WindowTPX::WindowTPX() { InitializeWindow(); }

WindowTPX::~WindowTPX() = default;

void WindowTPX::InitializeWindow()
{
    // The guard makes the repeated calls from Event_Resized, Event_Resizing and Event_Close
    // harmless: the timers are made once and never replaced.
    if (mHasInitialized) return;
    mHasInitialized = true;
    mResizeWait = std::make_unique<TimerWindowResizeWait>();
    mResizeWait->xInterface = this;
    mNotFullScreen = std::make_unique<TimerWindowWaitNotFullScreen>();
    mNotFullScreen->xInterface = this;
    // The full-screen wait timer starts switched off, with a period of 1.
    mNotFullScreen->SetPeriod(1);
    mNotFullScreen->SetRunMode(Timer::ModeOff);
}

WindowToolbarInterface* WindowTPX::GetToolbarTPX() const
{
    // The count is read again at each step.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* toolbar = dynamic_cast<WindowToolbarInterface*>(ControlAt(i))) return toolbar;
    return nullptr;
}

void WindowTPX::GetWindowRect(qint64& top, qint64& left, qint64& width, qint64& height)
{
    top = Top();
    left = Left();
    width = Width();
    height = Height();
}

void WindowTPX::ActivateDeactivate() { ControlWalks::RedrawForActivation(*this, false); }

void WindowTPX::ResetUndo() { ControlWalks::ResetUndo(*this); }

// --- Call-backs of the timers and the delegate

void WindowTPX::Interface_CloseAsFullScreenExited() { Close(); }

void WindowTPX::Interface_PositioningComplete()
{
    // Logged only when debugging is enabled, before the concrete window's hook runs.
    if (GlobalMethods::DebuggingEnabledTPX()) System::DebugLog(QStringLiteral("WindowTPX.PositioningComplete"));
    OnPositioningComplete();
}

void WindowTPX::Interface_GetWindowRect(qint64& top, qint64& left, qint64& width, qint64& height)
{
    GetWindowRect(top, left, width, height);
}

// --- The framework's events

void WindowTPX::Event_Resized()
{
    OnResized();
    // Called after the hook only to make sure the timers exist; it does nothing when they already
    // do.
    InitializeWindow();
}

void WindowTPX::Event_Resizing()
{
    OnResizing();
    InitializeWindow();
}

void WindowTPX::Event_Moved() { OnMoved(); }

void WindowTPX::Event_Paint(Graphics& g, const QList<QRect>&)
{
    // Each paint walks the controls again to look for a toolbar.
    if (GetToolbarTPX()) {
        // A line along the top edge sets the toolbar apart from the content.
        const Color kept = g.DrawingColor();
        g.SetDrawingColor(SystemColors::DarkTingeColor());
        g.DrawLine(0, 0, g.Width(), 0);
        // The colour is put back so that OnPaint starts with the colour the framework gave.
        g.SetDrawingColor(kept);
    }
    OnPaint(g);
}

void WindowTPX::Event_Activate()
{
    // The menu is rebuilt before mIsActive changes and before OnActivate runs.
    CoreBasicUI::WindowMenuCreate();
    mIsActive = true;
    ActivateDeactivate();
    OnActivate();
}

void WindowTPX::Event_Deactivate()
{
    CoreBasicUI::WindowMenuCreate();
    mIsActive = false;
    ActivateDeactivate();
    OnDeactivate();
}

bool WindowTPX::Event_CancelClose(bool appQuitting) { return OnCancelClose(appQuitting); }

void WindowTPX::Event_Close()
{
    // Show again the floating windows this window hid; the count is read anew at each step.
    if (Application* app = Application::Current()) {
        // A recorded window is shown again only if it is now hidden; a visible one is skipped even
        // when its handle was recorded.
        for (int i = 0; i < app->WindowCount(); ++i) {
            WindowPtr window = app->Window(i);
            if (window->Visible()) continue;
            if (std::find(mHiddenWindowHandles.begin(), mHiddenWindowHandles.end(), window->Handle())
                != mHiddenWindowHandles.end())
                window->Show();
        }
    }
    // Set before the timers stop and before OnClose, so ClosedForSureTPX already reads True inside
    // OnClose.
    mClosedForSure = true;
    // Makes sure the timers exist, so the four calls below have objects to switch off and unlink.
    InitializeWindow();
    // Off first, then unlinked: no run can follow, and no PositioningComplete.
    mResizeWait->SetRunMode(Timer::ModeOff);
    mResizeWait->xInterface = nullptr;
    mNotFullScreen->SetRunMode(Timer::ModeOff);
    mNotFullScreen->xInterface = nullptr;
    CoreBasicUI::WindowMenuCreate();
    OnClose();
}

void WindowTPX::Event_Maximize()
{
    mIsMaximized = true;
    OnMaximize();
}

void WindowTPX::Event_Restore()
{
    mIsMaximized = false;
    OnRestore();
}

void WindowTPX::Event_Open()
{
    const int count = ControlCount();
    for (int i = 0; i < count; ++i) {
        Control* control = ControlAt(i);
        // The control count is read once before the loop. Each control gets the Windows height
        // fix, then the other platform's check, which does nothing here.
        AdjustControlHeightForWin32TPX(control);
        DebugCheckControlHeightsMacTPX(control);
    }
    CoreBasicUI::WindowMenuCreate();
    OnOpen();
}
