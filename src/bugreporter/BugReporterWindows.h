#pragma once
// The windows that hold the report panel myBugReporter, which fills them: the
// crash window (a movable modal dialog of 600 x 550 without close, minimize
// or maximize buttons) and the floating window of a crash log found at
// start-up (above the windows of every application, resizeable down to
// 454 x 444). Both bind the window base's nine standard menu commands.
#include "ui/windows/PanelHost.h"

#include <functional>

class ccBugReporter;

class BugReporterWindowTPX : public WindowTPX {
public:
    ccBugReporter* myBugReporter() const;

    void Layout() override;
    void CreateControls() override;

protected:
    struct Frame {
        int type;
        int minimumWidth, minimumHeight;
        bool resizeable; // and the close, minimize and maximize buttons
    };
    explicit BugReporterWindowTPX(const Frame& frame);

private:
    void _CreateControls0();
    PanelHostFrame mHost;
};

class wndBugReporter : public BugReporterWindowTPX {
public:
    wndBugReporter();

protected:
    // A close by the player answers the window; the application's quit does not.
    bool OnCancelClose(bool appQuitting) override;
};

class wndBugReporterFloating : public BugReporterWindowTPX {
public:
    wndBugReporterFloating();
};

// The document window of Help > "Contact Support...": resizeable, never
// smaller than 600 x 550.
class wndBugReporterInteractive : public BugReporterWindowTPX {
public:
    wndBugReporterInteractive();
};

namespace BugReporter {

// The crash window with the crash text, shown modally; returns once it has
// closed. answered, when given, runs when the player answers the window:
// before "Quit Now" ends the process, once the report has been received, and
// when the player closes the window. A window closed by the application's
// quit (a termination signal, a logout) was not answered.
void ShowCrashWindow(const QString& crashText, const std::function<void()>& answered = {});
// The floating window offering a crash log of an earlier run; does not wait.
void OfferCrashLog(const QString& crashLog);

} // namespace BugReporter
