#pragma once
// The report panel, 600 x 550, in one of three styles: 0 contact support, 1
// submit the crash log of an earlier run, -1 crashed. Its page panel panMain
// has four pages: 0 the form, 1 uploading, 2 received, 3 the crash log.
//
// This build carries what the crash window and the offer of an earlier crash
// log need: on page 0 the icon, the headline, the help text, the close-or-quit
// button and View Crash Log; on page 3 the crash log with Go Back and Copy to
// Clipboard. The sender's fields, the profile checkbox, Send Report, Save
// Report... and pages 1 and 2 come with the report submission.
#include "ui/windows/ContainerTPX.h"

class CanvasTPX;
class Label;
class PagePanel;
class PlainTextView;
class PushButton;

class ccBugReporter : public ContainerTPX {
public:
    explicit ccBugReporter(Window* owner);

    // The crash text of this report; set by every opener before ConfigureControls.
    QString TheCrashLog;
    // 0 contact support, 1 submit crash logs, -1 crashed.
    qint64 ReporterStyle = 0;

    // Gives the window its title and the panel its texts, icon and buttons for
    // the style. Runs once, on a freshly built panel, before the window shows.
    void ConfigureControls();

    // The controls, looked up by name; a control of another class under the
    // name raises IllegalCastException, a missing one NilObjectException.
    PagePanel* panMain() const;
    Label* lblBigBoldInfo() const;
    Label* lblShortHelp() const;
    CanvasTPX* cvsAppIcon() const;
    PushButton* btnCloseQuitFirstPage() const;
    PushButton* btnViewCrashLog() const;
    PlainTextView* txtCrashLog() const;
    PushButton* btnGoBack() const;
    PushButton* btnCopyToClip() const;

    // The buttons' handlers.
    void cvsAppIcon_Open(CanvasTPX* sender);
    // "Quit Now" ends the process at once with exit code 1; any other caption
    // closes the window.
    void btnCloseQuitFirstPage_Action(PushButton* sender);
    void btnViewCrashLog_Action(PushButton* sender);
    void btnGoBack_Action(PushButton* sender);
    // Copies what the crash-log area shows, edits included.
    void btnCopyToClip_Action(PushButton* sender);

private:
    void _CreateControls0();
    template <class T>
    T* Find(const char* name) const;
};
