// Every library window in each of its states, shown offscreen: each visible
// label and check box has room for its text as Qt lays it out at the control's
// width, so no line loses its bottom, its end or its last line.
#include "bugreporter/report_fixture.h"
#include "dialogs/LibraryWindows.h"
#include "dialogs/ccDebugSettings.h"
#include "dialogs/wndAbout.h"
#include "dialogs/wndPreferences.h"
#include "dialogs/wndRate.h"
#include "platform/gui/Label.h"
#include "platform/gui/detail/NativeWidget.h"
#include "platform/gui/TabPanel.h"
#include "support/ControlWalker.h"
#include "support/OpenWindows.h"
#include "support/TemporaryFolderScope.h"
#include "ui/windows/MsgBox.h"
#include "ui/windows/MsgBoxHosts.h"
#include "ui/windows/ccMsgBox.h"
#include "updates/wndUpdateAvailable.h"
#include "updates/wndWebNotice.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// The room a control has for its text and the room the text takes.
struct Fit {
    // The control's text, kept for the failure message.
    QString text;
    // room is the box the control gives its text; needed is the size Qt's layout of that text
    // takes within the room's width.
    QSizeF room, needed;
};

// Measures only QLabel and QCheckBox. Any other widget, or either kind with empty text, gives
// nothing, so it is neither counted nor checked.
std::optional<Fit> FitOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text().isEmpty()) return std::nullopt;
        const QRect room = label->contentsRect();
        // The flags mirror how the label draws: its own alignment, tabs expanded, and wrapping
        // when the label wraps.
        const int flags = int(label->alignment()) | Qt::TextExpandTabs | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // The height of 1e6 leaves the text free to grow downward, so the measured height is what
        // the text wants at the room's width, not what it was given.
        QSizeF needed = QFontMetricsF(label->font(), label)
                            .boundingRect(QRectF(0, 0, room.width(), 1e6), flags, label->text())
                            .size();
        // A selectable label lays its text out as a document: what that takes counts too.
        if (label->wordWrap())
            needed.setHeight(std::max(needed.height(), qreal(label->heightForWidth(label->width()))));
        return Fit{label->text(), QSizeF(room.size()), needed};
    }
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        if (box->text().isEmpty()) return std::nullopt;
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        // SE_CheckBoxContents is the part of the box beside its indicator, where the style draws
        // the text.
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        // TextShowMnemonic measures "&Save" as "Save", since the ampersand is not drawn.
        const QSizeF needed = QFontMetricsF(box->font(), box)
                                  .boundingRect(QRectF(room), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                                                box->text())
                                  .size();
        return Fit{box->text(), QSizeF(room.size()), needed};
    }
    return std::nullopt;
}

// A needed size of 17.2 x 100.4 fits a room of 18 x 100: 17.2 rounds up to 18, and 100.4 is within
// the half pixel. A needed size 18.1 high or 100.6 wide would not fit.
bool Fits(const Fit& fit)
{
    // Lines start on whole pixels; half a pixel of a glyph's edge is no loss.
    return std::ceil(fit.needed.height()) <= fit.room.height() && fit.needed.width() <= fit.room.width() + 0.5;
}

class TextFit : public ReportTest {
protected:
    // Every visible label and check box of every shown window that has no room for its text.
    void Check(const QString& state)
    {
        // checked counts calls to Check and controls counts the controls measured. The test's
        // lower bounds on both show the walk really reached windows and their controls.
        ++checked;
        for (int i = 0; i < App()->WindowCount(); ++i) {
            const WindowPtr window = App()->Window(i);
            if (!window->Visible()) continue;
            ForEachControl(*window, [&](Control& control, const QString& path) {
                QWidget* widget = NativeWidgetOf(&control);
                // Only what is on screen is measured: hidden windows, controls with no widget and
                // invisible widgets are skipped.
                if (!widget || !widget->isVisible()) return;
                const std::optional<Fit> fit = FitOf(widget);
                if (!fit) return;
                ++controls;
                // Each misfit becomes one line such as "about box : path "text" takes 210.5 x 34.0
                // in 200 x 17". The needed width and height are given to one decimal.
                if (!Fits(*fit))
                    misfits << QStringLiteral("%1: %2 \"%3\" takes %4 x %5 in %6 x %7")
                                   .arg(state, path, fit->text)
                                   .arg(fit->needed.width(), 0, 'f', 1)
                                   .arg(fit->needed.height(), 0, 'f', 1)
                                   .arg(fit->room.width())
                                   .arg(fit->room.height());
            });
        }
    }

    static void CloseAll()
    {
        std::vector<WindowPtr> open;
        // The windows are collected first and only then closed. If closing drops windows from the
        // application's list, this keeps the indices the first loop reads from shifting.
        for (int i = 0; i < App()->WindowCount(); ++i) open.push_back(App()->Window(i));
        for (const WindowPtr& window : open) window->Close();
    }

    QStringList misfits;
    int checked = 0, controls = 0;
};

// Texts of one and two lines, as header and description.
const QString kOneLine = QStringLiteral("No game data existed in the file \"big.qre\".");
// The texts range from one line, through a blank-line paragraph break, to a long sentence that
// must wrap, plus mixes of these, so boxes are tried at several heights.
const QString kTwoLines = kOneLine + QStringLiteral("\n\nIt has not been loaded.");
const QString kLong = QStringLiteral(
    "This copy of Quillmere II is likely damaged. Please download and install a fresh copy from the Brindlewick "
    "Software, Inc. web site.");
const QString kBoxTexts[] = {
    kOneLine,
    kTwoLines,
    kLong,
    kOneLine + QStringLiteral("\n\n") + kLong,
    kOneLine + QStringLiteral("\n\nIt has not been loaded.\nThe file may be damaged, quite large or of a query type."),
};

template <class Host>
void OpenBox(const QString& text)
{
    auto host = Window::New<Host>();
    // Fills the host's message box container with the text before Show, so the window is laid out
    // with that text.
    CoreBasicUI::MsgBoxTPX_Setup(host->ctnMsgBox(), text, false);
    host->Show(QString(), false);
}

// Checks the windows shown, naming the step of the state.
using Step = std::function<void(const QString&)>;

// A window that has one state.
template <class W>
void ShowNew(const Step& check)
{
    Window::New<W>()->Show(QString(), false);
    // The step is empty: such windows have one state, named by the state's name alone.
    check(QString());
}

void EachPage(PagePanel* pages, const Step& check)
{
    for (int page = 0; page < pages->PageCount(); ++page) {
        // Selecting a page by index makes it the visible one, so the check sees its controls; the
        // step names the page as "tab N".
        pages->SetValue(page);
        check(QStringLiteral("tab %1").arg(page));
    }
}

} // namespace

TEST_F(TextFit, EveryLabelAndCheckBoxOfEveryLibraryWindowHasRoomForItsText)
{
    TemporaryFolderScope temp;
    // The download that the update window starts in the "new version" state is served from this
    // route, with a trickled reply.
    server.Route("/Setup.exe", TestReply::Trickle(QByteArray(3000, 'x'), 100, 40));
    const struct {
        const char* name;
        std::function<void(const Step&)> run;
    } states[] = {
        {"message box",
         [](const Step& check) {
             // Each text is shown first as a document box and then as a modal one. The modal
             // step's check still sees the document box, and both are closed before the next text.
             for (const QString& text : kBoxTexts) {
                 OpenBox<wndMsgBox>(text);
                 check(QStringLiteral("document: ") + text);
                 OpenBox<wndMsgBoxModal>(text);
                 check(QStringLiteral("modal: ") + text);
                 CloseAll();
             }
         }},
        {"message box as a sheet",
         [](const Step& check) {
             CoreBasicUI::ShowAboutWindow();
             auto parent = OpenWindowsOf<wndAbout>().front();
             for (const QString& text : kBoxTexts) {
                 // Each box is shown as a sheet on the about window. No sheet is closed between
                 // texts; they are closed only by CloseAll after the state.
                 CoreBasicUI::MsgBoxTPX(text, false, false, true, parent.get());
                 check(text);
             }
         }},
        {"preferences",
         [](const Step& check) {
             CoreWhiteLabel::ShowPreferencesWindow();
             auto window = CoreWhiteLabel::OpenPreferencesWindow();
             // For the general and update panes, the window title after switching names the step.
             // The debug pane is then walked tab by tab.
             for (int pane : {wndPreferences::GeneralPane, wndPreferences::SoftwareUpdatePane}) {
                 window->ChangeTitle(pane, false);
                 check(window->Title());
             }
             window->ChangeTitle(wndPreferences::DebugPane, false);
             EachPage(window->ccDebugSettings1()->tabAdvanced(),
                      [&](const QString& tab) { check(QStringLiteral("Debug ") + tab); });
         }},
        {"about box",
         [](const Step& check) {
             CoreBasicUI::ShowAboutWindow();
             check(QString());
         }},
        {"rating prompt", ShowNew<wndRate>},
        {"new version",
         [this](const Step& check) {
             auto window = Window::New<wndUpdateAvailable>();
             window->SetDownloadURL(server.URL(QStringLiteral("/Setup.exe")));
             window->Show(QString(), false);
             check(QStringLiteral("offered"));
             window->btnDownload()->Push();
             // Waits up to 10000 ms for the progress label to show after Download is pushed.
             // ASSERT_TRUE returns only from this lambda, so a failure ends this state but not the
             // test.
             ASSERT_TRUE(ProcessEventsUntil([&] { return window->lblDownloadProgress()->Visible(); }, 10000));
             check(QStringLiteral("downloading"));
         }},
        {"web notice", ShowNew<wndWebNotice>},
        {"report panel",
         [this](const Step& check) {
             // Each of three styles opens its own reporter window, which is walked page by page
             // and closed before the next style.
             for (qint64 style : {0, 1, -1}) {
                 auto window = Open<wndBugReporterInteractive>(style, QStringLiteral("the crash text"));
                 window->Show(QString(), true);
                 EachPage(window->myBugReporter()->panMain(),
                          [&](const QString& page) { check(QStringLiteral("style %1 %2").arg(style).arg(page)); });
                 window->Close();
             }
         }},
        {"crash window",
         [this](const Step& check) {
             auto window = Open<wndBugReporter>(-1, QStringLiteral("the crash text"));
             window->Show(QString(), true);
             // check is passed straight through, so the steps are named "tab N".
             EachPage(window->myBugReporter()->panMain(), check);
         }},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        // Each step is prefixed with the state's name, and SCOPED_TRACE names the state in any
        // assertion failure raised inside. CloseAll after each state lets the next one start with
        // no windows left over.
        state.run([&](const QString& step) { Check(QString::fromLatin1(state.name) + u' ' + step); });
        CloseAll();
    }
    // These floors catch a walk that found nothing, which would leave misfits empty and let the
    // test pass.
    EXPECT_GT(checked, 30);
    EXPECT_GT(controls, 120) << "the walk reached the controls";
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join(u'\n').toStdString();
}
