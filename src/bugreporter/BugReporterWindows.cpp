#include "bugreporter/BugReporterWindows.h"

#include "bugreporter/BugReporter.h"
#include "bugreporter/ccBugReporter.h"
#include "platform/runtime/Exceptions.h"

BugReporterWindowTPX::BugReporterWindowTPX(const Frame& frame) : mFrame(frame) {}

ccBugReporter* BugReporterWindowTPX::myBugReporter() const
{
    Control* control = ControlNamed(QStringLiteral("myBugReporter"));
    if (!control) throw NilObjectException(QStringLiteral("The window has no report panel"));
    auto* panel = dynamic_cast<ccBugReporter*>(control);
    if (!panel) throw IllegalCastException(QStringLiteral("myBugReporter is a ") + control->ClassName());
    return panel;
}

void BugReporterWindowTPX::Layout()
{
    SetType(mFrame.type);
    SetMinimumWidth(mFrame.minimumWidth);
    SetMinimumHeight(mFrame.minimumHeight);
    SetMaximumWidth(32000);
    SetMaximumHeight(32000);
    SetWidth(600);
    SetHeight(550);
    SetResizeable(mFrame.resizeable);
    SetHasCloseButton(mFrame.resizeable);
    SetHasMinimizeButton(mFrame.resizeable);
    SetHasMaximizeButton(mFrame.resizeable);
    SetHasFullScreenButton(false);
    SetTitle(QString());
    SetDefaultLocation(LocationParentWindowScreen);
    SetHasBackgroundColor(false);
    SetBackgroundColor(Qt::white);
    SetMenuBarVisible(true);
}

void BugReporterWindowTPX::CreateControls() { _CreateControls0(); }

void BugReporterWindowTPX::_CreateControls0()
{
    AddControl<ccBugReporter>()->SetName(QStringLiteral("myBugReporter"));
    ccBugReporter* panel = myBugReporter();
    panel->SetLeft(0);
    panel->SetTop(0);
    panel->SetWidth(600);
    panel->SetHeight(550);
    panel->SetLockLeft(true);
    panel->SetLockTop(true);
    panel->SetLockRight(true);
    panel->SetLockBottom(true);
    panel->SetVisible(true);
    panel->SetEnabled(true);
    panel->TheCrashLog.clear();
    panel->ReporterStyle = 0;
}

wndBugReporter::wndBugReporter() : BugReporterWindowTPX({TypeMovableModal, 454, 444, false}) {}

wndBugReporterFloating::wndBugReporterFloating() : BugReporterWindowTPX({TypeGlobalFloating, 454, 444, true}) {}

wndBugReporterInteractive::wndBugReporterInteractive() : BugReporterWindowTPX({TypeDocument, 600, 550, true}) {}

namespace BugReporter {

void ShowCrashWindow(const QString& crashText, const std::function<void()>& beforeQuit)
{
    auto window = Window::New<wndBugReporter>();
    window->myBugReporter()->TheCrashLog = crashText;
    window->myBugReporter()->ReporterStyle = -1;
    window->myBugReporter()->BeforeQuit = beforeQuit;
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
