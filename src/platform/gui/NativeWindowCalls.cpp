/*
 * Carries out the native window calls on Qt windows. Each call looks up the handle among the
 * current application's windows and acts on that window's QMainWindow; it does nothing when there
 * is no application or no such window. One Qt implementation sits behind a ReplaceableService, and
 * NativeCalls and SetNativeWindowCalls go through it.
 */
#include "platform/gui/NativeWindowCalls.h"
#include "platform/runtime/ReplaceableService.h"

#include "platform/gui/Window.h"
#include "platform/runtime/Application.h"

#include <QGuiApplication>
#include <QMainWindow>

namespace {

class QtWindowCalls final : public NativeWindowCalls {
public:
    // Only ApplicationActive counts as frontmost; the inactive, hidden and suspended states all
    // answer false.
    bool ApplicationIsFrontmost() override { return QGuiApplication::applicationState() == Qt::ApplicationActive; }

    // Position and size are ignored, and only SWP_SHOWWINDOW and HWND_TOPMOST have an effect, so
    // HWND_NOTOPMOST or any other insertAfter changes nothing.
    void SetWindowPos(qint64 window, qint64 insertAfter, int, int, int, int, unsigned flags) override
    {
        QMainWindow* native = Find(window);
        if (!native) return;
        if (flags & User32::SWP_SHOWWINDOW) native->show();
        // Qt has no top-most band to pass through; joining it means coming forward.
        if (insertAfter == User32::HWND_TOPMOST) native->raise();
    }

    void ShowWindow(qint64 window, int command) override
    {
        QMainWindow* native = Find(window);
        if (!native) return;
        switch (command) {
        case User32::SW_RESTORE:
            // Back to the state before it was minimised, maximised included.
            native->setWindowState(native->windowState() & ~Qt::WindowMinimized);
            native->show();
            break;
        case User32::SW_SHOWNORMAL: native->showNormal(); break;
        case User32::SW_SHOWMAXIMIZED: native->showMaximized(); break;
        // SW_SHOW and every command not listed just show the window in its current state.
        default: native->show(); break;
        }
    }

    void SetForegroundWindow(qint64 window) override
    {
        QMainWindow* native = Find(window);
        if (!native) return;
        native->raise();
        native->activateWindow();
    }

private:
    static QMainWindow* Find(qint64 handle)
    {
        Application* app = Application::Current();
        if (!app) return nullptr;
        WindowPtr window = app->WindowWithHandle(handle);
        return window ? window->NativeWindow() : nullptr;
    }
};

ReplaceableService<NativeWindowCalls> gCalls([]() -> NativeWindowCalls& {
    // Constructed the first time the lambda runs, then kept for the rest of the program.
    static QtWindowCalls qt;
    return qt;
});

} // namespace

NativeWindowCalls& NativeCalls() { return gCalls.Current(); }

NativeWindowCalls* SetNativeWindowCalls(NativeWindowCalls* calls) { return gCalls.Replace(calls); }
