// The report panel's controls: one row each, in creation order (which is also
// their stacking order), and the accessors that find them by name.
#include "bugreporter/ccBugReporter.h"

#include "core/HTTPSocketTPX.h"
#include "platform/gui/BevelButton.h"
#include "platform/gui/Label.h"
#include "platform/gui/PagePanel.h"
#include "platform/gui/ProgressWheel.h"
#include "platform/gui/PushButton.h"
#include "platform/gui/Separator.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Timer.h"
#include "ui/controls/forms/CheckboxTPX.h"
#include "ui/controls/forms/TextAreaUndo.h"
#include "ui/controls/forms/TextFieldUndo.h"
#include "ui/graphics/CanvasTPX.h"
#include "ui/windows/ControlPlacement.h"

namespace {

// The pages of panMain.
enum Page { Form, Uploading, Received, CrashLog };

// Decides how Add builds a row. The five label kinds are the ones listed in kLabelStyles, and each
// of the other kinds maps to one control class in Add's switch.
enum class Kind {
    // Labels, by their look (kLabelStyles).
    Headline,
    Help,
    Banner,
    FieldName,
    Title,
    // A CanvasTPX. Only cvsAppIcon and cvsSmile use this kind, and _CreateControls0 binds an Open
    // handler to each of them.
    Canvas,
    Button,
    // A button only some styles show: hidden until ConfigureControls shows it.
    OptionalButton,
    // A BevelButton with a caption. Only btnAutoFill uses it, and its Action and Open handlers are
    // bound after creation.
    Bevel,
    Checkbox,
    // A TextFieldUndo. The row's text becomes the field's hint, not its content.
    Field,
    // A TextAreaUndo. Add ignores row text for this kind, and neither Area row has any.
    Area,
    Separator,
    Wheel,
};

// The look of one label kind, which SetUpLabel applies. A size of 0 is passed to SetFontSize
// unchanged.
struct LabelStyle {
    Kind kind;
    const char* font;
    float size;
    bool bold;
    bool multiline;
    int alignment; // -1: the label's own
};

// LabelStyleOf searches this table linearly, and the first match wins. Each label kind must appear
// here exactly once. A kind left out would reach Add's switch, where no case creates a label.
const LabelStyle kLabelStyles[] = {
    {Kind::Headline, "System", 0, true, true, -1}, {Kind::Help, "SmallSystem", 0, false, true, -1},
    {Kind::Banner, "System", 24, true, false, 2},  {Kind::FieldName, "System", 0, false, false, 3},
    {Kind::Title, "System", 0, false, false, -1},
};

// One control of the panel. _CreateControls0 creates the controls in the order of kControls.
struct ControlRow {
    // The key the accessors look up. It is unique except for lblBigInfo, whose two rows
    // lblBigInfo(index) tells apart by position.
    const char* name;
    Kind kind;
    // The page of panMain that holds the control.
    Page page;
    Bounds bounds;
    Anchors anchors;
    int tabIndex;               // within the page
    const char* text = nullptr; // a label's text, a caption, a field's hint
};

// One row a line; long texts go on to the next.
// clang-format off
const ControlRow kControls[] = {
    {"lblBigBoldInfo", Kind::Headline, Form, {96, 14, 484, 17}, Anchor::TopAcross, 1,
     "Create a technical support ticket."},
    {"lblShortHelp", Kind::Help, Form, {96, 39, 484, 28}, Anchor::TopAcross, 2,
     "Providing as much information as possible can help dramatically reduce the time required to isolate and fix "
     "bugs."},
    {"cvsAppIcon", Kind::Canvas, Form, {20, 14, 64, 64}, Anchor::TopLeft, 0},
    {"btnSubmitReport", Kind::Button, Form, {466, 505, 114, 20}, Anchor::BottomRight, 17, "Send Report"},
    {"arwBusy", Kind::Wheel, Uploading, {284, 210, 32, 32}, Anchor::TopLeft, 0},
    {"lblUploadingReport", Kind::Banner, Uploading, {20, 254, 560, 34}, Anchor::TopAcross, 1, "Uploading report..."},
    {"lblReportReceived", Kind::Banner, Received, {20, 254, 560, 34}, Anchor::TopLeft, 1,
     "Report received. Thank you!"},
    {"cvsSmile", Kind::Canvas, Received, {236, 114, 128, 128}, Anchor::TopLeft, 0},
    {"btnCloseQuitFirstPage", Kind::Button, Form, {96, 505, 80, 20}, Anchor::BottomLeft, 15, "Close"},
    {"btnCloseQuitLastPage", Kind::Button, Received, {260, 332, 80, 20}, Anchor::TopLeft, 3, "Done"},
    {"btnSaveReport", Kind::OptionalButton, Form, {336, 505, 118, 20}, Anchor::BottomRight, 16, "Save Report..."},
    {"btnViewReport", Kind::Button, Received, {228, 300, 144, 20}, Anchor::TopLeft, 2, "View Report Online"},
    // The two field names share their name; lblBigInfo(index) counts them in this order.
    {"lblBigInfo", Kind::FieldName, Form, {96, 99, 53, 17}, Anchor::TopLeft, 3, "Name:"},
    {"lblBigInfo", Kind::FieldName, Form, {96, 133, 53, 17}, Anchor::TopLeft, 5, "E-Mail:"},
    {"txtEMail", Kind::Field, Form, {161, 130, 381, 22}, Anchor::TopAcross, 6, "name@example.com"},
    {"txtName", Kind::Field, Form, {161, 96, 381, 22}, Anchor::TopAcross, 4, "your full name"},
    {"lblSubjectTitle", Kind::Title, Form, {96, 178, 484, 17}, Anchor::TopAcross, 8, "Subject:"},
    {"Separator1", Kind::Separator, Form, {96, 164, 484, 2}, Anchor::TopAcross, 7},
    {"txtNameOfFeature", Kind::Field, Form, {96, 203, 484, 22}, Anchor::TopAcross, 9,
     "a brief description of the problem"},
    {"lblStepsTitle", Kind::Title, Form, {96, 237, 484, 17}, Anchor::TopAcross, 10, "Message:"},
    {"txtReproducing", Kind::Area, Form, {96, 262, 484, 193}, Anchor::Fill, 11},
    {"chkIncludeProfile", Kind::Checkbox, Form, {96, 467, 484, 18}, Anchor::BottomAcross, 14,
     "Attach anonymous system information"},
    {"btnAutoFill", Kind::Bevel, Form, {554, 109, 26, 22}, Anchor::TopRight, 18, "\u270E"},
    {"btnViewCrashLog", Kind::OptionalButton, Form, {201, 505, 123, 20}, Anchor::BottomRight, 19, "View Crash Log"},
    {"txtCrashLog", Kind::Area, CrashLog, {20, 20, 560, 478}, Anchor::Fill, 0},
    {"btnGoBack", Kind::Button, CrashLog, {500, 510, 80, 20}, Anchor::BottomRight, 1, "Go Back"},
    {"btnCopyToClip", Kind::Button, CrashLog, {20, 510, 137, 20}, Anchor::BottomLeft, 2, "Copy to Clipboard"},
};
// clang-format on

QString Text(const char* text) { return QString::fromUtf8(text); }

// Creates a T on the row's page, gives it the row's name, bounds and anchors, and sets its tab
// index. The caller finishes any set-up specific to the kind through the returned pointer.
template <class T>
T* Add(PagePanel& pages, const ControlRow& row)
{
    T* control = pages.AddControlOnPage<T>(row.page);
    Place(*control, row.name, row.bounds, row.anchors);
    control->SetTabIndex(row.tabIndex);
    return control;
}

// The rows without a label style are no labels.
const LabelStyle* LabelStyleOf(Kind kind)
{
    for (const LabelStyle& style : kLabelStyles)
        if (style.kind == kind) return &style;
    return nullptr;
}

// Applies the style and the row's text. Only Banner and FieldName give an alignment, so the other
// label kinds keep the label's default.
void SetUpLabel(Label& label, const LabelStyle& style, const ControlRow& row)
{
    label.SetFontName(QString::fromLatin1(style.font));
    label.SetFontSize(style.size);
    label.SetBold(style.bold);
    label.SetText(Text(row.text));
    label.SetMultiline(style.multiline);
    // Labels only display text: none can be selected, and all are drawn black.
    label.SetSelectable(false);
    label.SetTextColor(Qt::black);
    if (style.alignment >= 0) label.SetTextAlignment(style.alignment);
}

// Every push button gets the System font and is neither the default nor the cancel button.
void SetUpButton(PushButton& button, const ControlRow& row)
{
    button.SetFontName(QStringLiteral("System"));
    button.SetCaption(Text(row.text));
    button.SetDefault(false);
    button.SetCancel(false);
    // This hides btnSaveReport and btnViewCrashLog, the only two OptionalButton rows.
    button.SetVisible(row.kind != Kind::OptionalButton);
}

// Builds one table row. Label kinds take the style path and return early. Every other kind is
// created by its own class in the switch.
void Add(PagePanel& pages, const ControlRow& row)
{
    if (const LabelStyle* style = LabelStyleOf(row.kind)) {
        SetUpLabel(*Add<Label>(pages, row), *style, row);
        return;
    }
    switch (row.kind) {
    // Canvas, Area, Separator and Wheel rows need nothing beyond placement, and any row text they
    // carry is ignored.
    case Kind::Canvas: Add<CanvasTPX>(pages, row); break;
    case Kind::Button:
    case Kind::OptionalButton: SetUpButton(*Add<PushButton>(pages, row), row); break;
    case Kind::Bevel: Add<BevelButton>(pages, row)->SetCaption(Text(row.text)); break;
    case Kind::Checkbox: Add<CheckboxTPX>(pages, row)->SetCaption(Text(row.text)); break;
    // For example, txtName shows "your full name" until the user types into it.
    case Kind::Field: Add<TextFieldUndo>(pages, row)->SetHint(Text(row.text)); break;
    case Kind::Area: Add<TextAreaUndo>(pages, row); break;
    case Kind::Separator: Add<Separator>(pages, row); break;
    case Kind::Wheel: Add<ProgressWheel>(pages, row); break;
    // Only label kinds could reach this case, and they have already returned above.
    default: break;
    }
}

} // namespace

// Builds the panel in a fixed order: the page panel, every table row, the socket and timer, the
// handlers, and mBuilt last. The accessors used for binding throw NilObjectException for a control
// that does not exist yet, so the row loop must run before any binding.
void ccBugReporter::_CreateControls0()
{
    // Every stored value is applied before any handler is bound.
    auto* pages = AddControl<PagePanel>(4);
    Place(*pages, "panMain", {0, 0, 600, 550}, Anchor::Fill);
    pages->SetTabIndex(0);
    // Creation follows the order of kControls, which is also the stacking order. Tab order within
    // a page comes from tabIndex instead, so txtName (4) comes before txtEMail (6) although it is
    // created after it.
    for (const ControlRow& row : kControls) Add(*pages, row);

    // The report is always sent with the server's certificate checked.
    mSocket = std::make_unique<HTTPSocketTPX>();
    // The flag starts false; SendAsync raises it and lowers it around each asynchronous send.
    mSocket->LikelyBusy = false;
    mPoll = std::make_unique<Timer>();
    mPoll->SetPeriod(25);
    // The poll timer is created switched off and nothing here starts it.
    // tmrThreadCheckFinished_Action can only run after some other code changes the timer's run
    // mode.
    mPoll->SetRunMode(Timer::ModeOff);

    // Each lambda captures this and the control pointer, so every handler receives the control it
    // was bound to.
    CanvasTPX* icon = cvsAppIcon();
    icon->Open = [this, icon] { cvsAppIcon_Open(icon); };
    CanvasTPX* smile = cvsSmile();
    smile->Open = [this, smile] { cvsSmile_Open(smile); };
    BevelButton* autoFill = btnAutoFill();
    autoFill->Action = [this, autoFill] { btnAutoFill_Action(autoFill); };
    autoFill->Open = [this, autoFill] { btnAutoFill_Open(autoFill); };
    // Pairs each of the eight push buttons with its member handler so that one loop can bind them
    // all. A button left out of this list gets no Action here.
    const std::pair<PushButton*, void (ccBugReporter::*)(PushButton*)> buttons[] = {
        {btnSubmitReport(), &ccBugReporter::btnSubmitReport_Action},
        {btnCloseQuitFirstPage(), &ccBugReporter::btnCloseQuitFirstPage_Action},
        {btnCloseQuitLastPage(), &ccBugReporter::btnCloseQuitLastPage_Action},
        {btnSaveReport(), &ccBugReporter::btnSaveReport_Action},
        {btnViewReport(), &ccBugReporter::btnViewReport_Action},
        {btnViewCrashLog(), &ccBugReporter::btnViewCrashLog_Action},
        {btnGoBack(), &ccBugReporter::btnGoBack_Action},
        {btnCopyToClip(), &ccBugReporter::btnCopyToClip_Action},
    };
    // Captured by copy in so many words: clang-tidy's clang (14) cannot capture a structured binding.
    for (const auto& [button, handler] : buttons)
        button->Action = [this, button = button, handler = handler] { (this->*handler)(button); };
    // The handler drops the socket reference and passes the URL, the status and the body, already
    // converted to UTF-8 text, to sktReport_ContentReceived.
    mSocket->ContentReceived = [this](HTTPSocketTPX&, const QString& url, qint64 status, const QString& content) {
        sktReport_ContentReceived(url, status, content);
    };
    mSocket->Error = [this](HTTPSocketTPX&, const RuntimeException& error) { sktReport_Error(error); };
    mPoll->Action = [this] { tmrThreadCheckFinished_Action(); };
    // Becomes true only after every control exists and every handler is bound.
    mBuilt = true;
}

// Finds a control by name, first among the window's own controls and then inside panMain. It
// checks the control's type. Every failure throws, so an accessor never returns null.
template <class T>
T* ccBugReporter::Find(const QString& key) const
{
    Control* control = ControlNamed(key);
    if (!control) {
        // The table rows were added to panMain's pages, so a key the window does not know is
        // looked up there.
        if (auto* pages = dynamic_cast<PagePanel*>(ControlNamed(QStringLiteral("panMain"))))
            control = pages->ControlNamed(key);
    }
    if (!control) throw NilObjectException(QStringLiteral("The report panel has no control ") + key);
    // A control of the wrong class throws IllegalCastException naming the class that was found.
    // For example, Find<Label> on a PushButton's name does this.
    T* typed = dynamic_cast<T*>(control);
    if (!typed)
        throw IllegalCastException(QStringLiteral("The report panel's ") + key + QStringLiteral(" is a ")
                                   + control->ClassName());
    return typed;
}

// Defines one const accessor per name, using the name as text for the lookup key. Each accessor's
// name must therefore equal its row's name in kControls, or the name panMain is given in
// _CreateControls0.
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
    // Counts controls whose name matches, ignoring letter case, in the panel's list order. Index 0
    // is the "Name:" label and index 1 the "E-Mail:" label.
    int seen = 0;
    for (int i = 0; i < controls.Count(); ++i) {
        Control* control = controls.At(i);
        if (control->Name().compare(QStringLiteral("lblBigInfo"), Qt::CaseInsensitive) != 0) continue;
        // The post-increment counts a match before the test. For index 1, the first match compares
        // 0 to 1 and is skipped (seen becomes 1). The second match compares 1 to 1 and is
        // returned.
        if (seen++ != index) continue;
        auto* label = dynamic_cast<Label*>(control);
        if (!label)
            throw IllegalCastException(QStringLiteral("The report panel's lblBigInfo is a ") + control->ClassName());
        return label;
    }
    // Reached by a negative index, or by an index beyond the matches found, such as 2.
    throw NilObjectException(QStringLiteral("The report panel has no lblBigInfo(%1)").arg(index));
}
