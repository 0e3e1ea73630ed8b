#include "bugreporter/ccBugReporter.h"

#include "core/GlobalLocalization.h"
#include "platform/gui/Label.h"
#include "platform/gui/PagePanel.h"
#include "platform/gui/PlainTextView.h"
#include "platform/gui/PushButton.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Host.h"
#include "ui/graphics/CanvasTPX.h"
#include "ui/graphics/NamedPictures.h"
#include "ui/graphics/PictureTPX.h"

namespace {

struct Place {
    int left, top, width, height;
    bool lockLeft, lockTop, lockRight, lockBottom;
};

void Apply(Control& control, const char* name, const Place& p)
{
    control.SetName(QString::fromLatin1(name));
    control.SetLeft(p.left);
    control.SetTop(p.top);
    control.SetWidth(p.width);
    control.SetHeight(p.height);
    control.SetLockLeft(p.lockLeft);
    control.SetLockTop(p.lockTop);
    control.SetLockRight(p.lockRight);
    control.SetLockBottom(p.lockBottom);
}

void SetUpButton(PushButton& button, const char* caption, bool visible)
{
    button.SetFontName(QStringLiteral("System"));
    button.SetCaption(QString::fromUtf8(caption));
    button.SetDefault(false);
    button.SetCancel(false);
    button.SetVisible(visible);
}

void SetUpLabel(Label& label, const char* fontName, bool bold, const char* text)
{
    label.SetFontName(QString::fromLatin1(fontName));
    label.SetFontSize(0);
    label.SetBold(bold);
    label.SetText(QString::fromUtf8(text));
    label.SetMultiline(true);
    label.SetSelectable(false);
    label.SetTextColor(Qt::black);
}

PictureTPXPtr Pair(PicturePtr pic, PicturePtr pic2x) { return std::make_shared<PictureTPX>(pic, pic2x); }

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

void ccBugReporter::_CreateControls0()
{
    // Every stored value is applied before any handler is bound.
    auto* pages = AddControl<PagePanel>(4);
    Apply(*pages, "panMain", {0, 0, 600, 550, true, true, true, true});

    auto* headline = pages->AddControlOnPage<Label>(0);
    Apply(*headline, "lblBigBoldInfo", {96, 14, 484, 17, true, true, true, false});
    SetUpLabel(*headline, "System", true, "Create a technical support ticket.");

    auto* help = pages->AddControlOnPage<Label>(0);
    Apply(*help, "lblShortHelp", {96, 39, 484, 28, true, true, true, false});
    SetUpLabel(*help, "SmallSystem", false,
               "Providing as much information as possible can help dramatically reduce the time required to "
               "isolate and fix bugs.");

    auto* icon = pages->AddControlOnPage<CanvasTPX>(0);
    Apply(*icon, "cvsAppIcon", {20, 14, 64, 64, true, true, false, false});

    auto* closeQuit = pages->AddControlOnPage<PushButton>(0);
    Apply(*closeQuit, "btnCloseQuitFirstPage", {96, 505, 80, 20, true, false, false, true});
    SetUpButton(*closeQuit, "Close", true);

    auto* viewLog = pages->AddControlOnPage<PushButton>(0);
    Apply(*viewLog, "btnViewCrashLog", {201, 505, 123, 20, false, false, true, true});
    SetUpButton(*viewLog, "View Crash Log", false);

    auto* log = pages->AddControlOnPage<PlainTextView>(3);
    Apply(*log, "txtCrashLog", {20, 20, 560, 478, true, true, true, true});

    auto* goBack = pages->AddControlOnPage<PushButton>(3);
    Apply(*goBack, "btnGoBack", {500, 510, 80, 20, false, false, true, true});
    SetUpButton(*goBack, "Go Back", true);

    auto* copy = pages->AddControlOnPage<PushButton>(3);
    Apply(*copy, "btnCopyToClip", {20, 510, 137, 20, true, false, false, true});
    SetUpButton(*copy, "Copy to Clipboard", true);

    icon->Open = [this, icon] { cvsAppIcon_Open(icon); };
    closeQuit->Action = [this, closeQuit] { btnCloseQuitFirstPage_Action(closeQuit); };
    viewLog->Action = [this, viewLog] { btnViewCrashLog_Action(viewLog); };
    goBack->Action = [this, goBack] { btnGoBack_Action(goBack); };
    copy->Action = [this, copy] { btnCopyToClip_Action(copy); };
}

template <class T>
T* ccBugReporter::Find(const char* name) const
{
    const QString key = QString::fromLatin1(name);
    Control* control = ControlNamed(key);
    if (!control) {
        if (auto* pages = dynamic_cast<PagePanel*>(ControlNamed(QStringLiteral("panMain"))))
            control = pages->ControlNamed(key);
    }
    if (!control) throw NilObjectException(QStringLiteral("The report panel has no control ") + key);
    T* typed = dynamic_cast<T*>(control);
    if (!typed) throw IllegalCastException(QStringLiteral("The report panel's ") + key + QStringLiteral(" is a ")
                                           + control->ClassName());
    return typed;
}

PagePanel* ccBugReporter::panMain() const { return Find<PagePanel>("panMain"); }
Label* ccBugReporter::lblBigBoldInfo() const { return Find<Label>("lblBigBoldInfo"); }
Label* ccBugReporter::lblShortHelp() const { return Find<Label>("lblShortHelp"); }
CanvasTPX* ccBugReporter::cvsAppIcon() const { return Find<CanvasTPX>("cvsAppIcon"); }
PushButton* ccBugReporter::btnCloseQuitFirstPage() const { return Find<PushButton>("btnCloseQuitFirstPage"); }
PushButton* ccBugReporter::btnViewCrashLog() const { return Find<PushButton>("btnViewCrashLog"); }
PlainTextView* ccBugReporter::txtCrashLog() const { return Find<PlainTextView>("txtCrashLog"); }
PushButton* ccBugReporter::btnGoBack() const { return Find<PushButton>("btnGoBack"); }
PushButton* ccBugReporter::btnCopyToClip() const { return Find<PushButton>("btnCopyToClip"); }

void ccBugReporter::ConfigureControls()
{
    Window* window = TrueWindow();
    if (!window) throw NilObjectException(QStringLiteral("The report panel has no window"));
    switch (ReporterStyle) {
    case 0:
        window->SetTitle(QStringLiteral("Contact Support"));
        cvsAppIcon()->SetBackdropTPX(Pair(picBugReporterContactUs64px(), picBugReporterContactUs64px2x()));
        btnCloseQuitFirstPage()->SetVisible(false);
        break;
    case 1:
        window->SetTitle(QStringLiteral("Submit Crash Logs"));
        cvsAppIcon()->SetBackdropTPX(Pair(picBugReporterSendLogs64px(), picBugReporterSendLogs64px2x()));
        lblBigBoldInfo()->SetText(QStringLiteral("Quillmere II crashed last time it was used."));
        btnCloseQuitFirstPage()->SetVisible(false);
        break;
    case -1:
        window->SetTitle(GlobalLocalization::LocalizeTPX(QStringLiteral("^0 has crashed!"), {QStringLiteral("Quillmere II")}));
        cvsAppIcon()->SetBackdropTPX(Pair(picBugReporterCrashed64px(), picBugReporterCrashed64px2x()));
        lblBigBoldInfo()->SetText(QStringLiteral("This program has become unstable and must be closed."));
        btnCloseQuitFirstPage()->SetCaption(QStringLiteral("Quit Now"));
        btnCloseQuitFirstPage()->SetWidth(95);
        btnViewCrashLog()->SetVisible(true);
        txtCrashLog()->SetText(TheCrashLog);
        break;
    default:
        break;
    }
}

void ccBugReporter::cvsAppIcon_Open(CanvasTPX* sender) { sender->SetBackdropTPX(Pair(picReportABug(), picReportABug2x())); }

void ccBugReporter::btnCloseQuitFirstPage_Action(PushButton* sender)
{
    if (sender->Caption() == QStringLiteral("Quit Now")) Host().ExitProcess(1);
    if (Window* window = TrueWindow()) window->Close();
}

void ccBugReporter::btnViewCrashLog_Action(PushButton*) { panMain()->SetValue(3); }

void ccBugReporter::btnGoBack_Action(PushButton*) { panMain()->SetValue(0); }

void ccBugReporter::btnCopyToClip_Action(PushButton*) { Host().SetClipboardText(txtCrashLog()->Text()); }
