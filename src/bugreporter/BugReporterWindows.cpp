/*
 * Three window kinds share a base that hosts one ccBugReporter panel, named "myBugReporter", which
 * it finds again by that name. Each free function makes its window and sets the panel's crash text
 * and style (-1 for the crash window, 1 for the floating offer, 0 for the interactive one). The
 * crash window also gets the answered callback. Each then calls ConfigureControls and shows the
 * window. Only ShowCrashWindow waits, through ShowModal.
 */
#include "bugreporter/BugReporterWindows.h"

#include "bugreporter/BugReporter.h"
#include "bugreporter/ccBugReporter.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Exceptions.h"

// A resizeable report window has every title-bar button, a fixed one none.
BugReporterWindowTPX::BugReporterWindowTPX(const Frame& frame)
    : mHost{.type = frame.type,
            .width = 600,
            .height = 550,
            .minimumWidth = frame.minimumWidth,
            .minimumHeight = frame.minimumHeight,
            .resizeable = frame.resizeable,
            .closeButton = frame.resizeable,
            .minimizeButton = frame.resizeable,
            .maximizeButton = frame.resizeable}
{
}

ccBugReporter* BugReporterWindowTPX::myBugReporter() const
{
    // A missing panel raises NilObjectException, and a control of another class raises
    // IllegalCastException naming that class.
    Control* control = ControlNamed(QStringLiteral("myBugReporter"));
    if (!control) throw NilObjectException(QStringLiteral("The window has no report panel"));
    auto* panel = dynamic_cast<ccBugReporter*>(control);
    if (!panel) throw IllegalCastException(QStringLiteral("myBugReporter is a ") + control->ClassName());
    return panel;
}

void BugReporterWindowTPX::Layout() { ApplyPanelHostLayout(*this, mHost); }

void BugReporterWindowTPX::CreateControls() { _CreateControls0(); }

void BugReporterWindowTPX::_CreateControls0()
{
    // The panel starts with no crash text and style 0; the free functions change both afterwards.
    ccBugReporter* panel = AddHostedPanel<ccBugReporter>(*this, "myBugReporter", mHost);
    panel->TheCrashLog.clear();
    panel->ReporterStyle = 0;
}

wndBugReporter::wndBugReporter() : BugReporterWindowTPX({TypeMovableModal, 454, 444, false}) {}

bool wndBugReporter::OnCancelClose(bool appQuitting)
{
    // The application closes its windows as it quits, some as if by hand.
    const Application* app = Application::Current();
    // The app's own quitting state counts as well as the argument, because windows closed during a
    // quit may arrive as if closed by hand.
    const bool quitting = appQuitting || (app && app->IsQuitting());
    // Answered runs only when it was set and the close is not part of a quit.
    if (!quitting && myBugReporter()->Answered) myBugReporter()->Answered();
    return false;
}

wndBugReporterFloating::wndBugReporterFloating() : BugReporterWindowTPX({TypeGlobalFloating, 454, 444, true}) {}

wndBugReporterInteractive::wndBugReporterInteractive() : BugReporterWindowTPX({TypeDocument, 600, 550, true}) {}

namespace BugReporter {

void ShowCrashWindow(const QString& crashText, const std::function<void()>& answered)
{
    auto window = Window::New<wndBugReporter>();
    // Every panel field is set before ConfigureControls, so the controls are built from these
    // values.
    window->myBugReporter()->TheCrashLog = crashText;
    window->myBugReporter()->ReporterStyle = -1;
    window->myBugReporter()->Answered = answered;
    window->myBugReporter()->ConfigureControls();
    window->ShowModal();
}

void OfferCrashLog(const QString& crashLog)
{
    auto window = Window::New<wndBugReporterFloating>();
    window->myBugReporter()->TheCrashLog = crashLog;
    window->myBugReporter()->ReporterStyle = 1;
    window->myBugReporter()->ConfigureControls();
    window->Show(QString(), false);
}

void ShowInteractiveBugReporter()
{
    auto window = Window::New<wndBugReporterInteractive>();
    window->myBugReporter()->TheCrashLog.clear();
    window->myBugReporter()->ReporterStyle = 0;
    window->myBugReporter()->ConfigureControls();
    window->Show(QString(), false);
}

} // namespace BugReporter
