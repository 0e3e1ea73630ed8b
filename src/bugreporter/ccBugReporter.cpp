/*
 * Builds and drives the report panel. It styles the window for the report kind, then checks the
 * e-mail address and the connection and starts a worker that gathers the system profile. A
 * repeating timer polls that worker and serves its interface pauses; once the worker ends, the
 * form is posted and the reply picks the received page or a failure message. Closing or destroying
 * the panel stops the timer and the socket and flags the worker's tool to be killed. Two free
 * helpers read the server's reply and check the ticket link before it is opened.
 */
#include "bugreporter/ccBugReporter.h"

#include "app/App.h"
#include "bugreporter/CrashText.h"
#include "bugreporter/ReportForm.h"
#include "bugreporter/SystemProfile.h"
#include "bugreporter/ThreadSystemReport.h"
#include "core/GlobalLocalization.h"
#include "core/GlobalMethods.h"
#include "core/HTTPSocketTPX.h"
#include "core/MakerWebSite.h"
#include "core/UniversalExtension.h"
#include "platform/contacts/AddressBook.h"
#include "platform/gui/BevelButton.h"
#include "platform/gui/Label.h"
#include "platform/gui/PagePanel.h"
#include "platform/gui/ProgressWheel.h"
#include "platform/gui/PushButton.h"
#include "platform/gui/Window.h"
#include "platform/net/Network.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Host.h"
#include "platform/runtime/Timer.h"
#include "platform/values/LineEndings.h"
#include "ui/controls/forms/CheckboxTPX.h"
#include "ui/controls/forms/TextAreaUndo.h"
#include "ui/controls/forms/TextFieldUndo.h"
#include "ui/graphics/CanvasTPX.h"
#include "ui/graphics/NamedPictures.h"
#include "ui/graphics/PictureTPX.h"
#include "storage/FileDialogs.h"
#include "storage/TextFiles.h"
#include "ui/windows/MsgBox.h"

#include <QUrl>

namespace {

// Wraps the two given pictures in one shared PictureTPX for SetBackdropTPX.
PictureTPXPtr Pair(const PicturePtr& pic, const PicturePtr& pic2x) { return std::make_shared<PictureTPX>(pic, pic2x); }

// Every message of the panel: a bold header, a blank line, the explanation.
void Tell(const QString& header, const QString& explanation)
{
    // Two line ends give the blank line between header and explanation.
    CoreBasicUI::MsgBoxTPX(header + EndOfLine() + EndOfLine() + explanation, false, true, false, nullptr);
}

constexpr int kRepliesShownUpTo = 2000; // characters of a failed reply shown to the user

} // namespace

ccBugReporter::ccBugReporter(Window* owner) : ContainerTPX(owner)
{
    // Geometry is set before the controls exist; resize events reach RepositionControls, which
    // returns early until mBuilt is true.
    SetLeft(32);
    SetTop(32);
    SetWidth(600);
    SetHeight(550);
    SetVisible(false);
    // Controls are built last, after the panel has its size and is hidden.
    _CreateControls0();
}

ccBugReporter::~ccBugReporter()
{
    // The socket's and the timer's events point at this panel; a worker still
    // running a tool is not waited for.
    if (mSocket) mSocket->CloseTPX();
    if (mPoll) mPoll->SetRunMode(Timer::ModeOff);
    // Raising the flag before the member's destructor stops the worker lets that stop kill the
    // tool rather than wait out its time limit.
    if (mThread) mThread->CancelTool();
}

void ccBugReporter::ConfigureControls()
{
    Window* window = TrueWindow();
    // A panel outside a window cannot be titled; the throw comes before any control is changed.
    if (!window) throw NilObjectException(QStringLiteral("The report panel has no window"));
    // Any style other than 0, 1 and -1 leaves the window and controls as built.
    switch (ReporterStyle) {
    case 0:
        window->SetTitle(QStringLiteral("Contact Support"));
        cvsAppIcon()->SetBackdropTPX(Pair(picBugReporterContactUs64px(), picBugReporterContactUs64px2x()));
        // Contact support has no crash log to save and no close-or-quit buttons.
        btnSaveReport()->SetVisible(false);
        btnCloseQuitFirstPage()->SetVisible(false);
        btnCloseQuitLastPage()->SetVisible(false);
        break;
    case 1:
        window->SetTitle(QStringLiteral("Submit Crash Logs"));
        cvsAppIcon()->SetBackdropTPX(Pair(picBugReporterSendLogs64px(), picBugReporterSendLogs64px2x()));
        lblBigBoldInfo()->SetText(QStringLiteral("Quillmere II crashed last time it was used."));
        lblSubjectTitle()->SetText(QStringLiteral("Summary of issue:"));
        lblStepsTitle()->SetText(QStringLiteral("Steps to reproduce:"));
        btnCloseQuitFirstPage()->SetVisible(false);
        btnCloseQuitLastPage()->SetVisible(false);
        btnSaveReport()->SetVisible(true);
        break;
    case -1:
        window->SetTitle(
            GlobalLocalization::LocalizeTPX(QStringLiteral("^0 has crashed!"), {QStringLiteral("Quillmere II")}));
        cvsAppIcon()->SetBackdropTPX(Pair(picBugReporterCrashed64px(), picBugReporterCrashed64px2x()));
        lblBigBoldInfo()->SetText(QStringLiteral("This program has become unstable and must be closed."));
        lblStepsTitle()->SetText(QStringLiteral("Steps to reproduce:"));
        lblSubjectTitle()->SetText(QStringLiteral("Summary of issue:"));
        // btnCloseQuitFirstPage_Action matches this exact caption to end the process, so both
        // buttons must keep it.
        btnCloseQuitFirstPage()->SetCaption(QStringLiteral("Quit Now"));
        btnCloseQuitFirstPage()->SetWidth(95);
        btnCloseQuitLastPage()->SetCaption(QStringLiteral("Quit Now"));
        btnCloseQuitLastPage()->SetWidth(95);
        btnViewCrashLog()->SetVisible(true);
        // The area only shows the stored log: edits there reach the clipboard copy, but never the
        // sent or saved text.
        txtCrashLog()->SetText(TheCrashLog);
        // The last page's button has just changed width, so it is centred again.
        RepositionControls();
        btnSaveReport()->SetVisible(true);
        break;
    default: break;
    }
}

void ccBugReporter::RepositionControls()
{
    if (!mBuilt) return; // the panel takes its size before it has controls
    Control* centred[] = {arwBusy(), lblReportReceived(), cvsSmile(), btnViewReport(), btnCloseQuitLastPage()};
    // Example: panel width 600, control width 100: left = (600 - 100) / 2 = 250; an odd difference
    // is truncated.
    for (Control* control : centred) control->SetLeft(int(double(Width() - control->Width()) / 2.0));
}

void ccBugReporter::cvsAppIcon_Open(CanvasTPX* sender)
{
    sender->SetBackdropTPX(Pair(picReportABug(), picReportABug2x()));
}

void ccBugReporter::cvsSmile_Open(CanvasTPX* sender)
{
    sender->SetBackdropTPX(Pair(picReportReceived128px(), picReportReceived128px2x()));
}

void ccBugReporter::btnSubmitReport_Action(PushButton*)
{
    // Only an empty or whitespace-only address is refused; its form is not checked.
    if (txtEMail()->Text().trimmed().isEmpty()) {
        Tell(QStringLiteral("Sorry, we cannot submit this report as you have not specified an e-mail address, and we "
                            "need it to process this request."),
             QStringLiteral("If we cannot reproduce this issue from the details in the report, we may need to contact "
                            "you for more information. Additionally, without specifying an e-mail address, we would "
                            "not be able to contact you when this bug has been resolved."));
        return;
    }
    // Checked before any page change, so a failure leaves the form showing.
    if (!Network::IsConnected()) {
        Tell(QStringLiteral("Failed to submit report as no internet connection was found."),
             QStringLiteral("Please connect to the internet and try again."));
        return;
    }
    // Page 1 is the uploading page; a fresh worker replaces any earlier one, whose destructor
    // stops and waits for it.
    mIsReporting = true;
    panMain()->SetValue(1);
    mThread = std::make_unique<ThreadSystemReport>();
    // With the box unticked the worker only asks for its one interface update and ends with an
    // empty profile.
    mThread->ObtainProfile = chkIncludeProfile()->Value();
    mThread->Start();
    // Repeats until tmrThreadCheckFinished_Action sees the worker end.
    mPoll->SetRunMode(Timer::ModeMultiple);
}

void ccBugReporter::tmrThreadCheckFinished_Action()
{
    // A tick with no worker just stops the polling.
    if (!mThread) {
        mPoll->SetRunMode(Timer::ModeOff);
        return;
    }
    // Each tick answers at most one pending self-pause, redrawing for reason -1, and learns
    // whether the worker has ended.
    const bool ended = ServeThreadPause(*mThread, [this] { Refresh(true); });
    if (!ended) return;
    mPoll->SetRunMode(Timer::ModeOff);
    // Posted only after the worker has ended, so SystemProfileResult is no longer being written.
    PostReport();
}

void ccBugReporter::PostReport()
{
    ReportFormFields fields;
    fields.ReporterStyle = ReporterStyle;
    // An unticked box or a failed gathering sends an empty profile.
    fields.SystemProfile = mThread ? mThread->SystemProfileResult : QString();
    fields.Name = txtName()->Text();
    fields.EMail = txtEMail()->Text();
    fields.Subject = txtNameOfFeature()->Text();
    fields.Message = txtReproducing()->Text();
    fields.CrashLog = BugReporter::AnonymousCrashText(TheCrashLog, BugReporter::PlayerTraces());
    // The form is dereferenced here, so BuildReportForm must yield one.
    mSocket->SetFormData(*BugReporter::BuildReportForm(fields));
    mSocket->Post(ReportURL());
}

QString ccBugReporter::ReportURL()
{
    return QStringLiteral("https://") + CoreWhiteLabel::MakerWebHost() + QStringLiteral("/postback/bugreporter.php");
}

void ccBugReporter::sktReport_ContentReceived(const QString&, qint64 status, const QString& content)
{
    // Either outcome ends reporting; the reply decides which page shows.
    mIsReporting = false;
    // The check and the message below both use this converted text.
    const QString text = UniversalExtension::EnsureUTF8EncodingTPX(content);
    const BugReporter::ReportReply reply = BugReporter::ReadReportReply(status, text);
    if (reply.Success) {
        mSupportTicketLink = reply.TicketLink;
        panMain()->SetValue(2);
        // Answered also runs right before Quit Now ends the process.
        if (Answered) Answered();
        return;
    }
    panMain()->SetValue(0);
    // Example: a 2,500-character reply shows its first 2,000 characters followed by "..."; 2,000
    // or fewer are shown whole.
    QString shown = text.left(kRepliesShownUpTo);
    if (shown.size() < text.size()) shown += QStringLiteral("...");
    Tell(QStringLiteral("Report failed to be submitted!"), shown);
}

void ccBugReporter::sktReport_Error(const RuntimeException& error)
{
    // A transport error also returns to the form page, where the report can be sent again.
    mIsReporting = false;
    panMain()->SetValue(0);
    Tell(QStringLiteral("Report failed to be submitted!"),
         GlobalLocalization::LocalizeTPX(QStringLiteral("Error: ^0"), {error.Message}));
}

void ccBugReporter::Event_Close()
{
    // Stopped first, so no tick polls a worker while it is being torn down.
    mPoll->SetRunMode(Timer::ModeOff);
    if (mThread) {
        // The flag is raised before the kill and the reset, so the worker's stop does not wait on
        // the tool.
        mThread->CancelTool();
        GlobalMethods::KillExternalTPX(*mThread);
        mThread.reset();
    }
    mSocket->CloseTPX();
    if (mPicker) {
        mPicker->Close();
        mPicker.reset();
    }
    mAddressBookCheck.reset();
}

void ccBugReporter::btnCloseQuitFirstPage_Action(PushButton* sender)
{
    // Only the crashed style sets this caption, so only its buttons quit.
    if (sender->Caption() == QStringLiteral("Quit Now")) {
        // Answered runs before the exit, the last point at which it can.
        if (Answered) Answered();
        Host().ExitProcess(1);
    }
    if (Window* window = TrueWindow()) window->Close();
}

void ccBugReporter::btnSaveReport_Action(PushButton*)
{
    const QString suggested = GlobalLocalization::LocalizeTPX(
                                  QStringLiteral("Crash log for ^0"),
                                  {QStringLiteral("Quillmere II (") + ::App()->ShortVersion() + QLatin1Char(')')})
                              + QStringLiteral(".txt");
    const FolderItemPtr file = FolderItemExtension::GetSaveFileTPX(QString(), QString(), suggested, nullptr);
    // A cancelled dialog saves nothing.
    if (!file) return;
    // The stored crash text, not the area's: edits there are not saved.
    const QString content = BugReporter::GetSystemProfile(false, false) + EndOfLine() + EndOfLine()
                            + BugReporter::AnonymousCrashText(TheCrashLog, BugReporter::PlayerTraces());
    // Only a failed save is reported; a successful one stays silent.
    if (!FolderItemExtension::SaveInfoToFileTPX(file, content, true))
        CoreBasicUI::MsgBoxTPX(QStringLiteral("Failed to save crash report!"), false, true, false, nullptr);
}

void ccBugReporter::btnViewReport_Action(PushButton*)
{
    // The link comes from the server's reply: only a web address is handed on.
    if (BugReporter::IsOpenableTicketLink(mSupportTicketLink)) Host().ShowURL(mSupportTicketLink);
}

void ccBugReporter::btnAutoFill_Action(BevelButton* sender)
{
    // One picker at a time; a click while it is open does nothing.
    if (mPicker) return;
    mPicker = std::make_unique<CNContactPickerTPX>();
    // The panel, which implements ContactSelected and ContactPickerClosed, is set as the picker's
    // interface.
    mPicker->xInterface = this;
    mPicker->showRelativeToRect(QRectF(0, 0, 200, 300), sender, CNContactPickerMBS::MaxXEdge);
}

void ccBugReporter::btnAutoFill_Open(BevelButton* sender)
{
    // Hidden until the check answers, so the button never shows where no address book is
    // reachable.
    sender->SetVisible(false);
    // Asked without waiting: the answer comes while the panel already shows.
    mAddressBookCheck = AddressBook::CheckReachable([this, sender](bool reachable) {
        // The request is released inside its own callback, once it has answered.
        mAddressBookCheck.reset();
        if (reachable) sender->SetVisible(true);
    });
}

void ccBugReporter::ContactSelected(const CNContactMBSPtr& contact)
{
    // Overwrites whatever was typed in both fields.
    txtEMail()->SetText(GlobalMethods::FirstEMailTPX(contact));
    txtName()->SetText(GlobalMethods::DisplayNameTPX(contact));
}

void ccBugReporter::ContactPickerClosed() { mPicker.reset(); }

// Page 3 is the crash log; Go Back returns to page 0, the form.
void ccBugReporter::btnViewCrashLog_Action(PushButton*) { panMain()->SetValue(3); }

void ccBugReporter::btnGoBack_Action(PushButton*) { panMain()->SetValue(0); }

void ccBugReporter::btnCopyToClip_Action(PushButton*) { Host().SetClipboardText(txtCrashLog()->Text()); }

namespace BugReporter {

ReportReply ReadReportReply(qint64 status, const QString& content)
{
    ReportReply reply;
    // Example: status 200 and "result: Success ticket-42 SUCCESS" give a success with the link
    // "ticket-42".
    const int at = content.indexOf(QStringLiteral("success"), 0, Qt::CaseInsensitive);
    // No "success", or a status IsSuccessStatus rejects, leaves the default reply: failed, no
    // link.
    if (at < 0 || !IsSuccessStatus(status)) return reply;
    reply.Success = true;
    // 7 is the length of "success".
    const int from = at + 7;
    const int next = content.indexOf(QStringLiteral("success"), from, Qt::CaseInsensitive);
    // Without a second "success" the link runs to the end of the text.
    reply.TicketLink = content.mid(from, next < 0 ? -1 : next - from).trimmed();
    return reply;
}

bool IsOpenableTicketLink(const QString& link)
{
    // StrictMode turns a malformed address into an invalid URL instead of repairing it.
    const QUrl url(link, QUrl::StrictMode);
    // Lower-cased, so "HTTPS" and "Http" are accepted too.
    const QString scheme = url.scheme().toLower();
    // The host is required, so "https:" alone or "http:/path" is refused.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

} // namespace BugReporter
