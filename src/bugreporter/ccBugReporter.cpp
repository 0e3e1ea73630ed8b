#include "bugreporter/ccBugReporter.h"

#include "app/App.h"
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
#include "platform/gui/Separator.h"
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
#include "ui/windows/ControlPlacement.h"
#include "ui/windows/MsgBox.h"

#include <QUrl>

namespace {

// Places a control of the panel; its tab index counts within its page.
void Apply(Control& control, const char* name, const Bounds& bounds, const Anchors& anchors, int tabIndex)
{
    Place(control, name, bounds, anchors);
    control.SetTabIndex(tabIndex);
}

void SetUpButton(PushButton& button, const char* caption, bool visible)
{
    button.SetFontName(QStringLiteral("System"));
    button.SetCaption(QString::fromUtf8(caption));
    button.SetDefault(false);
    button.SetCancel(false);
    button.SetVisible(visible);
}

void SetUpLabel(Label& label, const char* fontName, float size, bool bold, bool multiline, const char* text)
{
    label.SetFontName(QString::fromLatin1(fontName));
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetText(QString::fromUtf8(text));
    label.SetMultiline(multiline);
    label.SetSelectable(false);
    label.SetTextColor(Qt::black);
}

PictureTPXPtr Pair(PicturePtr pic, PicturePtr pic2x) { return std::make_shared<PictureTPX>(pic, pic2x); }

// Every message of the panel: a bold header, a blank line, the explanation.
void Tell(const QString& header, const QString& explanation)
{
    CoreBasicUI::MsgBoxTPX(header + EndOfLine() + EndOfLine() + explanation, false, true, false, nullptr);
}

constexpr int kRepliesShownUpTo = 2000; // characters of a failed reply shown to the user

} // namespace

ccBugReporter::ccBugReporter(Window* owner) : ContainerTPX(owner)
{
    SetLeft(32);
    SetTop(32);
    SetWidth(600);
    SetHeight(550);
    SetVisible(false);
    _CreateControls0();
}

ccBugReporter::~ccBugReporter()
{
    // The socket's and the timer's events point at this panel; a worker still
    // running a tool is not waited for.
    if (mSocket) mSocket->CloseTPX();
    if (mPoll) mPoll->SetRunMode(Timer::ModeOff);
    if (mThread) mThread->CancelTool();
}

void ccBugReporter::_CreateControls0()
{
    // Every stored value is applied before any handler is bound.
    auto* pages = AddControl<PagePanel>(4);
    Apply(*pages, "panMain", {0, 0, 600, 550}, Anchor::Fill, 0);

    auto* headline = pages->AddControlOnPage<Label>(0);
    Apply(*headline, "lblBigBoldInfo", {96, 14, 484, 17}, Anchor::TopAcross, 1);
    SetUpLabel(*headline, "System", 0, true, true, "Create a technical support ticket.");

    auto* help = pages->AddControlOnPage<Label>(0);
    Apply(*help, "lblShortHelp", {96, 39, 484, 28}, Anchor::TopAcross, 2);
    SetUpLabel(*help, "SmallSystem", 0, false, true,
               "Providing as much information as possible can help dramatically reduce the time required to "
               "isolate and fix bugs.");

    auto* icon = pages->AddControlOnPage<CanvasTPX>(0);
    Apply(*icon, "cvsAppIcon", {20, 14, 64, 64}, Anchor::TopLeft, 0);

    auto* submit = pages->AddControlOnPage<PushButton>(0);
    Apply(*submit, "btnSubmitReport", {466, 505, 114, 20}, Anchor::BottomRight, 17);
    SetUpButton(*submit, "Send Report", true);

    auto* busy = pages->AddControlOnPage<ProgressWheel>(1);
    Apply(*busy, "arwBusy", {284, 210, 32, 32}, Anchor::TopLeft, 0);

    auto* uploading = pages->AddControlOnPage<Label>(1);
    Apply(*uploading, "lblUploadingReport", {20, 254, 560, 34}, Anchor::TopAcross, 1);
    SetUpLabel(*uploading, "System", 24, true, false, "Uploading report...");
    uploading->SetTextAlignment(2);

    auto* received = pages->AddControlOnPage<Label>(2);
    Apply(*received, "lblReportReceived", {20, 254, 560, 34}, Anchor::TopLeft, 1);
    SetUpLabel(*received, "System", 24, true, false, "Report received. Thank you!");
    received->SetTextAlignment(2);

    auto* smile = pages->AddControlOnPage<CanvasTPX>(2);
    Apply(*smile, "cvsSmile", {236, 114, 128, 128}, Anchor::TopLeft, 0);

    auto* closeQuit = pages->AddControlOnPage<PushButton>(0);
    Apply(*closeQuit, "btnCloseQuitFirstPage", {96, 505, 80, 20}, Anchor::BottomLeft, 15);
    SetUpButton(*closeQuit, "Close", true);

    auto* done = pages->AddControlOnPage<PushButton>(2);
    Apply(*done, "btnCloseQuitLastPage", {260, 332, 80, 20}, Anchor::TopLeft, 3);
    SetUpButton(*done, "Done", true);

    auto* save = pages->AddControlOnPage<PushButton>(0);
    Apply(*save, "btnSaveReport", {336, 505, 118, 20}, Anchor::BottomRight, 16);
    SetUpButton(*save, "Save Report...", false);

    auto* viewReport = pages->AddControlOnPage<PushButton>(2);
    Apply(*viewReport, "btnViewReport", {228, 300, 144, 20}, Anchor::TopLeft, 2);
    SetUpButton(*viewReport, "View Report Online", true);

    auto* nameLabel = pages->AddControlOnPage<Label>(0);
    Apply(*nameLabel, "lblBigInfo", {96, 99, 53, 17}, Anchor::TopLeft, 3);
    SetUpLabel(*nameLabel, "System", 0, false, false, "Name:");
    nameLabel->SetTextAlignment(3);

    auto* mailLabel = pages->AddControlOnPage<Label>(0);
    Apply(*mailLabel, "lblBigInfo", {96, 133, 53, 17}, Anchor::TopLeft, 5);
    SetUpLabel(*mailLabel, "System", 0, false, false, "E-Mail:");
    mailLabel->SetTextAlignment(3);

    auto* mail = pages->AddControlOnPage<TextFieldUndo>(0);
    Apply(*mail, "txtEMail", {161, 130, 381, 22}, Anchor::TopAcross, 6);
    mail->SetHint(QStringLiteral("name@example.com"));

    auto* name = pages->AddControlOnPage<TextFieldUndo>(0);
    Apply(*name, "txtName", {161, 96, 381, 22}, Anchor::TopAcross, 4);
    name->SetHint(QStringLiteral("your full name"));

    auto* subjectTitle = pages->AddControlOnPage<Label>(0);
    Apply(*subjectTitle, "lblSubjectTitle", {96, 178, 484, 17}, Anchor::TopAcross, 8);
    SetUpLabel(*subjectTitle, "System", 0, false, false, "Subject:");

    auto* rule = pages->AddControlOnPage<Separator>(0);
    Apply(*rule, "Separator1", {96, 164, 484, 2}, Anchor::TopAcross, 7);

    auto* subject = pages->AddControlOnPage<TextFieldUndo>(0);
    Apply(*subject, "txtNameOfFeature", {96, 203, 484, 22}, Anchor::TopAcross, 9);
    subject->SetHint(QStringLiteral("a brief description of the problem"));

    auto* stepsTitle = pages->AddControlOnPage<Label>(0);
    Apply(*stepsTitle, "lblStepsTitle", {96, 237, 484, 17}, Anchor::TopAcross, 10);
    SetUpLabel(*stepsTitle, "System", 0, false, false, "Message:");

    auto* steps = pages->AddControlOnPage<TextAreaUndo>(0);
    Apply(*steps, "txtReproducing", {96, 262, 484, 193}, Anchor::Fill, 11);

    auto* profile = pages->AddControlOnPage<CheckboxTPX>(0);
    Apply(*profile, "chkIncludeProfile", {96, 467, 484, 18}, Anchor::BottomAcross, 14);
    profile->SetCaption(QStringLiteral("Attach anonymous system information"));

    auto* autoFill = pages->AddControlOnPage<BevelButton>(0);
    Apply(*autoFill, "btnAutoFill", {554, 109, 26, 22}, Anchor::TopRight, 18);
    autoFill->SetCaption(QString(QChar(0x270E)));

    auto* viewLog = pages->AddControlOnPage<PushButton>(0);
    Apply(*viewLog, "btnViewCrashLog", {201, 505, 123, 20}, Anchor::BottomRight, 19);
    SetUpButton(*viewLog, "View Crash Log", false);

    auto* log = pages->AddControlOnPage<TextAreaUndo>(3);
    Apply(*log, "txtCrashLog", {20, 20, 560, 478}, Anchor::Fill, 0);

    auto* goBack = pages->AddControlOnPage<PushButton>(3);
    Apply(*goBack, "btnGoBack", {500, 510, 80, 20}, Anchor::BottomRight, 1);
    SetUpButton(*goBack, "Go Back", true);

    auto* copy = pages->AddControlOnPage<PushButton>(3);
    Apply(*copy, "btnCopyToClip", {20, 510, 137, 20}, Anchor::BottomLeft, 2);
    SetUpButton(*copy, "Copy to Clipboard", true);

    // The report is always sent with the server's certificate checked.
    mSocket = std::make_unique<HTTPSocketTPX>();
    mSocket->LikelyBusy = false;
    mPoll = std::make_unique<Timer>();
    mPoll->SetPeriod(25);
    mPoll->SetRunMode(Timer::ModeOff);

    icon->Open = [this, icon] { cvsAppIcon_Open(icon); };
    submit->Action = [this, submit] { btnSubmitReport_Action(submit); };
    smile->Open = [this, smile] { cvsSmile_Open(smile); };
    closeQuit->Action = [this, closeQuit] { btnCloseQuitFirstPage_Action(closeQuit); };
    done->Action = [this, done] { btnCloseQuitLastPage_Action(done); };
    save->Action = [this, save] { btnSaveReport_Action(save); };
    viewReport->Action = [this, viewReport] { btnViewReport_Action(viewReport); };
    autoFill->Action = [this, autoFill] { btnAutoFill_Action(autoFill); };
    autoFill->Open = [this, autoFill] { btnAutoFill_Open(autoFill); };
    viewLog->Action = [this, viewLog] { btnViewCrashLog_Action(viewLog); };
    goBack->Action = [this, goBack] { btnGoBack_Action(goBack); };
    copy->Action = [this, copy] { btnCopyToClip_Action(copy); };
    mSocket->ContentReceived = [this](HTTPSocketTPX&, const QString& url, qint64 status, const QString& content) {
        sktReport_ContentReceived(url, status, content);
    };
    mSocket->Error = [this](HTTPSocketTPX&, const RuntimeException& error) { sktReport_Error(error); };
    mPoll->Action = [this] { tmrThreadCheckFinished_Action(); };
    mBuilt = true;
}

template <class T>
T* ccBugReporter::Find(const QString& key) const
{
    Control* control = ControlNamed(key);
    if (!control) {
        if (auto* pages = dynamic_cast<PagePanel*>(ControlNamed(QStringLiteral("panMain"))))
            control = pages->ControlNamed(key);
    }
    if (!control) throw NilObjectException(QStringLiteral("The report panel has no control ") + key);
    T* typed = dynamic_cast<T*>(control);
    if (!typed)
        throw IllegalCastException(QStringLiteral("The report panel's ") + key + QStringLiteral(" is a ")
                                   + control->ClassName());
    return typed;
}

#define QM_ACCESSOR(Type, Name) \
    Type* ccBugReporter::Name() const { return Find<Type>(QStringLiteral(#Name)); }
QM_ACCESSOR(PagePanel, panMain)
QM_ACCESSOR(Label, lblBigBoldInfo)
QM_ACCESSOR(Label, lblShortHelp)
QM_ACCESSOR(CanvasTPX, cvsAppIcon)
QM_ACCESSOR(PushButton, btnSubmitReport)
QM_ACCESSOR(ProgressWheel, arwBusy)
QM_ACCESSOR(Label, lblUploadingReport)
QM_ACCESSOR(Label, lblReportReceived)
QM_ACCESSOR(CanvasTPX, cvsSmile)
QM_ACCESSOR(PushButton, btnCloseQuitFirstPage)
QM_ACCESSOR(PushButton, btnCloseQuitLastPage)
QM_ACCESSOR(PushButton, btnSaveReport)
QM_ACCESSOR(PushButton, btnViewReport)
QM_ACCESSOR(TextFieldUndo, txtEMail)
QM_ACCESSOR(TextFieldUndo, txtName)
QM_ACCESSOR(Label, lblSubjectTitle)
QM_ACCESSOR(Separator, Separator1)
QM_ACCESSOR(TextFieldUndo, txtNameOfFeature)
QM_ACCESSOR(Label, lblStepsTitle)
QM_ACCESSOR(TextAreaUndo, txtReproducing)
QM_ACCESSOR(CheckboxTPX, chkIncludeProfile)
QM_ACCESSOR(BevelButton, btnAutoFill)
QM_ACCESSOR(PushButton, btnViewCrashLog)
QM_ACCESSOR(TextAreaUndo, txtCrashLog)
QM_ACCESSOR(PushButton, btnGoBack)
QM_ACCESSOR(PushButton, btnCopyToClip)
#undef QM_ACCESSOR

Label* ccBugReporter::lblBigInfo(int index) const
{
    // The two field labels share their name; the index counts them in creation order.
    const ControlList& controls = panMain()->Controls();
    int seen = 0;
    for (int i = 0; i < controls.Count(); ++i) {
        Control* control = controls.At(i);
        if (control->Name().compare(QStringLiteral("lblBigInfo"), Qt::CaseInsensitive) != 0) continue;
        if (seen++ != index) continue;
        auto* label = dynamic_cast<Label*>(control);
        if (!label)
            throw IllegalCastException(QStringLiteral("The report panel's lblBigInfo is a ") + control->ClassName());
        return label;
    }
    throw NilObjectException(QStringLiteral("The report panel has no lblBigInfo(%1)").arg(index));
}

void ccBugReporter::ConfigureControls()
{
    Window* window = TrueWindow();
    if (!window) throw NilObjectException(QStringLiteral("The report panel has no window"));
    switch (ReporterStyle) {
    case 0:
        window->SetTitle(QStringLiteral("Contact Support"));
        cvsAppIcon()->SetBackdropTPX(Pair(picBugReporterContactUs64px(), picBugReporterContactUs64px2x()));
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
        btnCloseQuitFirstPage()->SetCaption(QStringLiteral("Quit Now"));
        btnCloseQuitFirstPage()->SetWidth(95);
        btnCloseQuitLastPage()->SetCaption(QStringLiteral("Quit Now"));
        btnCloseQuitLastPage()->SetWidth(95);
        btnViewCrashLog()->SetVisible(true);
        txtCrashLog()->SetText(TheCrashLog);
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
    if (txtEMail()->Text().trimmed().isEmpty()) {
        Tell(QStringLiteral("Sorry, we cannot submit this report as you have not specified an e-mail address, and we "
                            "need it to process this request."),
             QStringLiteral("If we cannot reproduce this issue from the details in the report, we may need to contact "
                            "you for more information. Additionally, without specifying an e-mail address, we would "
                            "not be able to contact you when this bug has been resolved."));
        return;
    }
    if (!Network::IsConnected()) {
        Tell(QStringLiteral("Failed to submit report as no internet connection was found."),
             QStringLiteral("Please connect to the internet and try again."));
        return;
    }
    mIsReporting = true;
    panMain()->SetValue(1);
    mThread = std::make_unique<ThreadSystemReport>();
    mThread->ObtainProfile = chkIncludeProfile()->Value();
    mThread->Start();
    mPoll->SetRunMode(Timer::ModeMultiple);
}

void ccBugReporter::tmrThreadCheckFinished_Action()
{
    if (!mThread) {
        mPoll->SetRunMode(Timer::ModeOff);
        return;
    }
    const bool ended = ServeThreadPause(*mThread, [this] { Refresh(true); });
    if (!ended) return;
    mPoll->SetRunMode(Timer::ModeOff);
    PostReport();
}

void ccBugReporter::PostReport()
{
    ReportFormFields fields;
    fields.ReporterStyle = ReporterStyle;
    fields.SystemProfile = mThread ? mThread->SystemProfileResult : QString();
    fields.Name = txtName()->Text();
    fields.EMail = txtEMail()->Text();
    fields.Subject = txtNameOfFeature()->Text();
    fields.Message = txtReproducing()->Text();
    fields.CrashLog = TheCrashLog;
    mSocket->SetFormData(*BugReporter::BuildReportForm(fields));
    mSocket->Post(ReportURL());
}

QString ccBugReporter::ReportURL()
{
    return QStringLiteral("https://") + CoreWhiteLabel::MakerWebHost() + QStringLiteral("/postback/bugreporter.php");
}

void ccBugReporter::sktReport_ContentReceived(const QString&, qint64 status, const QString& content)
{
    mIsReporting = false;
    const QString text = UniversalExtension::EnsureUTF8EncodingTPX(content);
    const BugReporter::ReportReply reply = BugReporter::ReadReportReply(status, text);
    if (reply.Success) {
        mSupportTicketLink = reply.TicketLink;
        panMain()->SetValue(2);
        return;
    }
    panMain()->SetValue(0);
    QString shown = text.left(kRepliesShownUpTo);
    if (shown.size() < text.size()) shown += QStringLiteral("...");
    Tell(QStringLiteral("Report failed to be submitted!"), shown);
}

void ccBugReporter::sktReport_Error(const RuntimeException& error)
{
    mIsReporting = false;
    panMain()->SetValue(0);
    Tell(QStringLiteral("Report failed to be submitted!"),
         GlobalLocalization::LocalizeTPX(QStringLiteral("Error: ^0"), {error.Message}));
}

void ccBugReporter::Event_Close()
{
    mPoll->SetRunMode(Timer::ModeOff);
    if (mThread) {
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
    if (sender->Caption() == QStringLiteral("Quit Now")) {
        if (BeforeQuit) BeforeQuit();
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
    if (!file) return;
    // The stored crash text, not the area's: edits there are not saved.
    const QString content = BugReporter::GetSystemProfile(false, false) + EndOfLine() + EndOfLine() + TheCrashLog;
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
    if (mPicker) return;
    mPicker = std::make_unique<CNContactPickerTPX>();
    mPicker->xInterface = this;
    mPicker->showRelativeToRect(QRectF(0, 0, 200, 300), sender, CNContactPickerMBS::MaxXEdge);
}

void ccBugReporter::btnAutoFill_Open(BevelButton* sender)
{
    sender->SetVisible(false);
    // Asked without waiting: the answer comes while the panel already shows.
    mAddressBookCheck = AddressBook::CheckReachable([this, sender](bool reachable) {
        mAddressBookCheck.reset();
        if (reachable) sender->SetVisible(true);
    });
}

void ccBugReporter::ContactSelected(const CNContactMBSPtr& contact)
{
    txtEMail()->SetText(GlobalMethods::FirstEMailTPX(contact));
    txtName()->SetText(GlobalMethods::DisplayNameTPX(contact));
}

void ccBugReporter::ContactPickerClosed() { mPicker.reset(); }

void ccBugReporter::btnViewCrashLog_Action(PushButton*) { panMain()->SetValue(3); }

void ccBugReporter::btnGoBack_Action(PushButton*) { panMain()->SetValue(0); }

void ccBugReporter::btnCopyToClip_Action(PushButton*) { Host().SetClipboardText(txtCrashLog()->Text()); }

namespace BugReporter {

ReportReply ReadReportReply(qint64 status, const QString& content)
{
    ReportReply reply;
    const int at = content.indexOf(QStringLiteral("success"), 0, Qt::CaseInsensitive);
    if (at < 0 || !IsSuccessStatus(status)) return reply;
    reply.Success = true;
    const int from = at + 7;
    const int next = content.indexOf(QStringLiteral("success"), from, Qt::CaseInsensitive);
    reply.TicketLink = content.mid(from, next < 0 ? -1 : next - from).trimmed();
    return reply;
}

bool IsOpenableTicketLink(const QString& link)
{
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

} // namespace BugReporter
