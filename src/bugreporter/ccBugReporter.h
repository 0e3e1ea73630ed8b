#pragma once
// The report panel, 600 x 550, in one of three styles: 0 contact support, 1
// submit the crash log of an earlier run, -1 crashed. Its page panel panMain
// has four pages: 0 the form, 1 uploading, 2 received, 3 the crash log.
//
// Send Report checks the e-mail address and the network, gathers the system
// profile on a worker (when the box is ticked), then posts the form to the
// maker's server and shows the received page or the failure.
#include "bugreporter/CNContactPickerTPX.h"
#include "ui/windows/ContainerTPX.h"

#include <QString>
#include <functional>
#include <memory>

class BevelButton;
class CanvasTPX;
class CheckboxTPX;
class HTTPSocketTPX;
class Label;
class PagePanel;
class ProgressWheel;
class PushButton;
class RuntimeException;
class Separator;
class TextAreaUndo;
class TextFieldUndo;
class ThreadSystemReport;
class Timer;
namespace AddressBook {
class Request;
}

class ccBugReporter : public ContainerTPX, public CNContactPickerInterfaceTPX {
public:
    explicit ccBugReporter(Window* owner);
    ~ccBugReporter() override;

    // The crash text of this report; set by every opener before ConfigureControls.
    // Sent and saved as AnonymousCrashText gives it.
    QString TheCrashLog;
    // 0 contact support, 1 submit crash logs, -1 crashed.
    qint64 ReporterStyle = 0;
    // Runs, when set, when the player answers the crash window: right before
    // "Quit Now" ends the process, and once the report has been received.
    std::function<void()> Answered;

    // Gives the window its title and the panel its texts, icon and buttons for
    // the style. Runs once, on a freshly built panel, before the window shows.
    void ConfigureControls();
    // Centres the busy wheel and the four controls of the received page.
    void RepositionControls();

    bool IsReporting() const { return mIsReporting; }
    QString SupportTicketLink() const { return mSupportTicketLink; }
    ThreadSystemReport* xSystemProfilerThread() const { return mThread.get(); }
    // The contact picker while it is open.
    CNContactPickerTPX* xPicker() const { return mPicker.get(); }

    // The controls, looked up by name; a control of another class under the
    // name raises IllegalCastException, a missing one NilObjectException.
    PagePanel* panMain() const;
    Label* lblBigBoldInfo() const;
    Label* lblShortHelp() const;
    CanvasTPX* cvsAppIcon() const;
    PushButton* btnSubmitReport() const;
    ProgressWheel* arwBusy() const;
    Label* lblUploadingReport() const;
    Label* lblReportReceived() const;
    CanvasTPX* cvsSmile() const;
    PushButton* btnCloseQuitFirstPage() const;
    PushButton* btnCloseQuitLastPage() const;
    PushButton* btnSaveReport() const;
    PushButton* btnViewReport() const;
    Label* lblBigInfo(int index) const;
    TextFieldUndo* txtEMail() const;
    TextFieldUndo* txtName() const;
    Label* lblSubjectTitle() const;
    Separator* Separator1() const;
    TextFieldUndo* txtNameOfFeature() const;
    Label* lblStepsTitle() const;
    TextAreaUndo* txtReproducing() const;
    CheckboxTPX* chkIncludeProfile() const;
    BevelButton* btnAutoFill() const;
    PushButton* btnViewCrashLog() const;
    TextAreaUndo* txtCrashLog() const;
    PushButton* btnGoBack() const;
    PushButton* btnCopyToClip() const;
    HTTPSocketTPX* sktReport() const { return mSocket.get(); }
    Timer* tmrThreadCheckFinished() const { return mPoll.get(); }

    // The handlers.
    void cvsAppIcon_Open(CanvasTPX* sender);
    void cvsSmile_Open(CanvasTPX* sender);
    void btnSubmitReport_Action(PushButton* sender);
    // "Quit Now" ends the process at once with exit code 1; any other caption
    // closes the window. Both close-or-quit buttons share it.
    void btnCloseQuitFirstPage_Action(PushButton* sender);
    void btnCloseQuitLastPage_Action(PushButton* sender) { btnCloseQuitFirstPage_Action(sender); }
    void btnSaveReport_Action(PushButton* sender);
    void btnViewReport_Action(PushButton* sender);
    // Opens the contact picker beside the button, unless one is open.
    void btnAutoFill_Action(BevelButton* sender);
    // Hides the button, then shows it again once an address book answers.
    void btnAutoFill_Open(BevelButton* sender);
    void btnViewCrashLog_Action(PushButton* sender);
    void btnGoBack_Action(PushButton* sender);
    // Copies what the crash-log area shows, edits included.
    void btnCopyToClip_Action(PushButton* sender);
    void sktReport_ContentReceived(const QString& url, qint64 status, const QString& content);
    void sktReport_Error(const RuntimeException& error);
    void tmrThreadCheckFinished_Action();

    // Stops the poll, the worker and the connection, and closes the contact
    // picker: no event of this report reaches the panel afterwards.
    void Event_Close() override;

    // The picker's owner: a picked contact overwrites the e-mail address and
    // the name; a closed picker is let go.
    void ContactSelected(const CNContactMBSPtr& contact) override;
    void ContactPickerClosed() override;

    // The address the form goes to: https://, the maker's host, the path.
    static QString ReportURL();

protected:
    void OnResized() override { RepositionControls(); }
    void OnResizing() override { RepositionControls(); }

private:
    void _CreateControls0();
    void PostReport();
    template <class T>
    T* Find(const QString& name) const;

    bool mBuilt = false;
    bool mIsReporting = false;
    QString mSupportTicketLink;
    std::unique_ptr<ThreadSystemReport> mThread;
    std::unique_ptr<HTTPSocketTPX> mSocket;
    std::unique_ptr<Timer> mPoll;
    std::unique_ptr<CNContactPickerTPX> mPicker;
    std::unique_ptr<AddressBook::Request> mAddressBookCheck;
};

namespace BugReporter {

// A reply of the report server: a success needs a 2xx status and the word
// "success" (any letter case); the ticket link is the trimmed text after the
// first "success", up to the next one.
struct ReportReply {
    bool Success = false;
    QString TicketLink;
};
ReportReply ReadReportReply(qint64 status, const QString& content);

// Whether a link from a reply may be opened: an http or https address with a host.
bool IsOpenableTicketLink(const QString& link);

} // namespace BugReporter
