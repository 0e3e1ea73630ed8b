// The report panel in its styles, the centring of pages 1 and 2, the commands
// that need no server, and the three report windows.
#include "platform/gui/detail/NativeWidget.h"
#include "report_fixture.h"

#include "app/App.h"
#include "app/MenuAccessors.h"
#include "bugreporter/BugReporter.h"
#include "platform/gui/BevelButton.h"
#include "platform/gui/Label.h"
#include "platform/gui/ProgressWheel.h"
#include "support/FileContents.h"
#include "support/QtPrinting.h"
#include "support/TestRuntime.h"
#include "ui/graphics/CanvasTPX.h"
#include "ui/graphics/NamedPictures.h"
#include "ui/graphics/PictureTPX.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWidget>
#include <QDir>
#include <QTemporaryDir>

namespace {

// It adds nothing to ReportTest and only groups these tests under one name.
class ReportPanel : public ReportTest {};

// One style's expected look: its texts, its icon, which buttons are visible, and the close
// button's caption and width.
struct StyleLook {
    qint64 style;
    QString title, headline, subject, steps;
    PicturePtr icon;
    // closeShown is the first page's close button and doneShown the last page's.
    bool closeShown, doneShown, saveShown, viewLogShown;
    QString closeCaption;
    int closeWidth;
};

} // namespace

TEST_F(ReportPanel, EachStyleSetsItsTitleTextsIconAndButtons)
{
    // Style 0 is Contact Support and 1 sends a last run's crash logs. -1 is this run's crash. 2
    // has an empty title but Contact Support's texts. Only -1 shows View Crash Log and the 95-wide
    // Quit Now buttons.
    const StyleLook looks[] = {
        {0, "Contact Support", "Create a technical support ticket.",
         "Subject:", "Message:", picBugReporterContactUs64px(), false, false, false, false, "Close", 80},
        {1, "Submit Crash Logs", "Quillmere II crashed last time it was used.", "Summary of issue:",
         "Steps to reproduce:", picBugReporterSendLogs64px(), false, false, true, false, "Close", 80},
        {-1, "Quillmere II has crashed!", "This program has become unstable and must be closed.", "Summary of issue:",
         "Steps to reproduce:", picBugReporterCrashed64px(), true, true, true, true, "Quit Now", 95},
        {2, "", "Create a technical support ticket.", "Subject:", "Message:", picReportABug(), true, true, false, false,
         "Close", 80},
    };
    for (const StyleLook& look : looks) {
        SCOPED_TRACE(look.style);
        // Every window is given a crash text, so the log area's contents show which styles let it
        // through.
        auto window = Open<wndBugReporterFloating>(look.style, QStringLiteral("the crash text"));
        ccBugReporter* panel = window->myBugReporter();
        EXPECT_EQ(window->Title(), look.title);
        EXPECT_EQ(panel->lblBigBoldInfo()->Text(), look.headline);
        EXPECT_EQ(panel->lblSubjectTitle()->Text(), look.subject);
        EXPECT_EQ(panel->lblStepsTitle()->Text(), look.steps);
        EXPECT_EQ(panel->cvsAppIcon()->BackdropTPX()->Pic, look.icon);
        // The app icon changes with the style, but the received page's picture is the same in
        // every style.
        EXPECT_EQ(panel->cvsSmile()->BackdropTPX()->Pic, picReportReceived128px());
        EXPECT_EQ(panel->btnCloseQuitFirstPage()->Visible(), look.closeShown);
        EXPECT_EQ(panel->btnCloseQuitLastPage()->Visible(), look.doneShown);
        EXPECT_EQ(panel->btnSaveReport()->Visible(), look.saveShown);
        EXPECT_EQ(panel->btnViewCrashLog()->Visible(), look.viewLogShown);
        EXPECT_EQ(panel->btnCloseQuitFirstPage()->Width(), look.closeWidth);
        EXPECT_EQ(panel->btnCloseQuitLastPage()->Width(), look.closeWidth);
        if (look.style == -1) {
            EXPECT_EQ(panel->btnCloseQuitFirstPage()->Caption(), "Quit Now");
            EXPECT_EQ(panel->btnCloseQuitLastPage()->Caption(), "Quit Now");
            // The first page's Quit Now sits at a fixed left, while the last page's one is
            // centred.
            EXPECT_EQ(panel->btnCloseQuitFirstPage()->Left(), 96);
            EXPECT_EQ(panel->btnCloseQuitLastPage()->Left(), 252) << "centred at 252.5, cut toward zero";
        } else {
            EXPECT_EQ(panel->btnCloseQuitLastPage()->Caption(), "Done");
        }
        EXPECT_EQ(panel->txtCrashLog()->Text(), look.style == -1 ? "the crash text" : "")
            << "only the crashed style shows the log";
        EXPECT_FALSE(panel->btnAutoFill()->Visible()) << "no address book here";
        EXPECT_EQ(panel->lblBigInfo(0)->Text(), "Name:");
        EXPECT_EQ(panel->lblBigInfo(1)->Text(), "E-Mail:");
        // Every style opens on page 0.
        EXPECT_EQ(panel->panMain()->Value(), 0);
        // The window is closed per style, so the next Open starts fresh.
        window->Close();
    }
}

// Each left shifts by half the width change, cut toward zero. So 601 gives the same lefts as 600,
// 800 moves each by +100, and 454 moves each by -73.
TEST_F(ReportPanel, PagesOneAndTwoStayCentredAtEveryWidth)
{
    const struct {
        int width;
        int busy, received, smile, viewReport, done;
    } cases[] = {
        {600, 284, 20, 236, 228, 260},
        {601, 284, 20, 236, 228, 260},
        {454, 211, -53, 163, 155, 187},
        {800, 384, 120, 336, 328, 360},
    };
    auto window = Open<wndBugReporterFloating>(1, QStringLiteral("log"));
    // The window is shown before any width is set, so the panel follows each resize.
    window->Show(QString(), true);
    ccBugReporter* panel = window->myBugReporter();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        window->SetWidth(c.width);
        ASSERT_EQ(panel->Width(), c.width) << "the panel keeps all four edges on the window's";
        EXPECT_EQ(panel->arwBusy()->Left(), c.busy);
        EXPECT_EQ(panel->lblReportReceived()->Left(), c.received);
        EXPECT_EQ(panel->cvsSmile()->Left(), c.smile);
        EXPECT_EQ(panel->btnViewReport()->Left(), c.viewReport);
        EXPECT_EQ(panel->btnCloseQuitLastPage()->Left(), c.done);
        EXPECT_EQ(panel->lblUploadingReport()->Left(), 20) << "follows its locks only";
    }
    window->Close();
}

TEST_F(ReportPanel, TheThreeWindowsAndTheHelpMenu)
{
    auto crash = Window::New<wndBugReporter>();
    auto floating = Window::New<wndBugReporterFloating>();
    auto interactive = Window::New<wndBugReporterInteractive>();
    // The crash window is movable modal and fixed in size. The floating one has a 454 by 444
    // minimum, the narrowest width in the centring cases. The interactive one is a resizeable
    // document window with a close box.
    EXPECT_EQ(crash->Type(), Window::TypeMovableModal);
    EXPECT_FALSE(crash->Resizeable());
    EXPECT_EQ(floating->Type(), Window::TypeGlobalFloating);
    EXPECT_EQ(QSize(floating->MinimumWidth(), floating->MinimumHeight()), QSize(454, 444));
    EXPECT_EQ(interactive->Type(), Window::TypeDocument);
    EXPECT_TRUE(interactive->Resizeable() && interactive->HasCloseButton());
    EXPECT_EQ(QSize(interactive->MinimumWidth(), interactive->MinimumHeight()), QSize(600, 550));
    crash->Close();
    floating->Close();
    interactive->Close();

    // The count is taken before, so the two menu choices must show as exactly two more windows.
    const int before = App()->WindowCount();
    EXPECT_TRUE(App()->ChooseMenuItem(HelpReportaBug()));
    // The item is chosen twice. Each choice makes a new window rather than bringing the first one
    // back.
    EXPECT_TRUE(App()->ChooseMenuItem(HelpReportaBug()));
    std::vector<std::shared_ptr<wndBugReporterInteractive>> opened;
    // Windows are picked by type, so other windows already open in the app are not counted.
    for (int i = 0; i < App()->WindowCount(); ++i)
        if (auto w = std::dynamic_pointer_cast<wndBugReporterInteractive>(App()->Window(i))) opened.push_back(w);
    ASSERT_EQ(opened.size(), 2u) << "each choice opens a further window";
    EXPECT_EQ(App()->WindowCount(), before + 2);
    EXPECT_EQ(opened[0]->Title(), "Contact Support");
    EXPECT_TRUE(opened[0]->Visible());
    EXPECT_EQ(opened[0]->myBugReporter()->ReporterStyle, 0);
    opened[0]->myBugReporter()->txtName()->SetText("kept");
    // Closing the second window leaves the name typed in the first one untouched.
    opened[1]->Close();
    EXPECT_EQ(opened[0]->myBugReporter()->txtName()->Text(), "kept");
}

// The keyboard walks Contact Support's first page in the order of its fields,
// name before e-mail, whatever order they were made in; Tab in the message
// moves on instead of typing a tab, and Shift+Tab comes back.
TEST_F(ReportPanel, TabWalksTheFieldsInTheirOrderAndLeavesTheMessage)
{
    auto window = Open<wndBugReporterInteractive>(0);
    ccBugReporter* panel = window->myBugReporter();
    window->Show();
    window->NativeWindow()->activateWindow();
    NativeWidgetOf(panel->txtName())->setFocus();
    // Focus changes arrive through the event loop, so events are processed until Qt reports the
    // name field as focused.
    ASSERT_TRUE(ProcessEventsUntil([&] { return QApplication::focusWidget() == NativeWidgetOf(panel->txtName()); }));
    // It maps the focused Qt widget back to its control, so focus can be compared by control.
    auto focused = [] { return ControlOfWidget(QApplication::focusWidget()); };
    // It sends one key press, carrying the text that key would type, to the focused widget. With
    // no focus it does nothing.
    auto press = [](int key, const QString& text = QString()) {
        if (QWidget* focus = QApplication::focusWidget()) {
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
            QApplication::sendEvent(focus, &down);
        }
    };

    // The expected order after the name field: e-mail, txtNameOfFeature, the message, the
    // include-profile box, then Submit.
    const std::vector<Control*> order = {panel->txtEMail(), panel->txtNameOfFeature(), panel->txtReproducing(),
                                         panel->chkIncludeProfile(), panel->btnSubmitReport()};
    for (Control* next : order) {
        press(Qt::Key_Tab, "\t");
        ASSERT_EQ(focused(), next) << "Tab went to " << (focused() ? focused()->Name().toStdString() : "nothing")
                                   << ", not to " << next->Name().toStdString();
    }

    // Focus goes straight to the message, which gets one letter and then a Tab.
    NativeWidgetOf(panel->txtReproducing())->setFocus();
    press(Qt::Key_A, "a");
    press(Qt::Key_Tab, "\t");
    EXPECT_EQ(panel->txtReproducing()->Text(), "a") << "no tab character in the message";
    EXPECT_EQ(focused(), panel->chkIncludeProfile());
    // Shift+Tab comes back to the message without changing its text.
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused(), panel->txtReproducing());
    EXPECT_EQ(panel->txtReproducing()->Text(), "a");
    window->Close();
}

TEST_F(ReportPanel, DoneAndCloseCloseTheWindowAndQuitNowEndsTheProcess)
{
    // Style 2 shows Close and Done, while -1 shows Quit Now on both pages. Each page's button is
    // pushed in each style.
    for (const qint64 style : {2, -1}) {
        for (const bool lastPage : {false, true}) {
            SCOPED_TRACE(QStringLiteral("style %1 page %2").arg(style).arg(lastPage ? 2 : 0).toStdString());
            auto window = Open<wndBugReporterFloating>(style);
            window->Show(QString(), true);
            ccBugReporter* panel = window->myBugReporter();
            // The page panel is never turned; the chosen page's button is pushed directly.
            PushButton* button = lastPage ? panel->btnCloseQuitLastPage() : panel->btnCloseQuitFirstPage();
            if (style == -1) {
                try {
                    button->Push();
                    ADD_FAILURE() << "Quit Now ends the process";
                } catch (const RecordingHost::ExitRequested& exit) {
                    EXPECT_EQ(exit.code, 1);
                }
                // The exit only threw, so the window is still open and is closed here.
                window->Close();
            } else {
                button->Push();
                // Close and Done both hide the window.
                EXPECT_FALSE(window->Visible());
            }
        }
    }
}

TEST_F(ReportPanel, ViewReportOnlineOpensOnlyAWebAddress)
{
    // Each reply is the word success followed by the address to open. Only http and https
    // addresses are opened. A file, javascript or relative address, or no address at all, opens
    // nothing.
    const struct {
        const char* reply;
        QStringList opened;
    } cases[] = {
        {"success https://example.com/ticket?id=7", {"https://example.com/ticket?id=7"}},
        {"success http://example.com/t", {"http://example.com/t"}},
        {"success file:///etc/passwd", {}},
        {"success javascript:alert(1)", {}},
        {"success /relative/ticket", {}},
        {"success", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // The fixture's server answers the report's post with this case's reply.
        server.Route("/postback/bugreporter.php", TestReply::Text(200, c.reply));
        // The list is cleared per case, so OpenedURLs holds only this case's openings.
        desktop.OpenedURLs.clear();
        auto window = Open<wndBugReporterInteractive>(0);
        ccBugReporter* panel = window->myBugReporter();
        panel->txtEMail()->SetText("ann@example.com");
        panel->btnSubmitReport()->Push();
        // The post is answered through the event loop. Page 2, where View Report is, must be
        // reached within 20 seconds.
        ASSERT_TRUE(ProcessEventsUntil([&] { return panel->panMain()->Value() == 2; }, 20000));
        panel->btnViewReport()->Push();
        EXPECT_EQ(desktop.OpenedURLs, c.opened);
        window->Close();
    }
}

TEST_F(ReportPanel, SaveReportWritesTheShortProfileAndTheStoredCrashText)
{
    QTemporaryDir folder;
    const QString chosen = folder.filePath("report.txt");
    {
        // An older, longer file sits at the chosen path. The save must replace it whole, leaving
        // none of its tail after the new text.
        QFile old(chosen);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older, longer file that is replaced as a whole ....................");
    }
    const QString home = QDir::homePath();
    ASSERT_GT(home.size(), 1);
    const struct {
        QString crashLog;
        QString saved; // after the profile and an empty line
    } logs[] = {
        {"Exception Type: SIGSEGV\nline two", "Exception Type: SIGSEGV\nline two"},
        {"", ""},
        // The crash text as it may leave the program: no folder of the player's.
        {"Exception Type: SIGSEGV @ 0x0\n\n" + home + "/bin/QuillmereII(+0x1f)[0x5]\nline " + home + "/a.qre",
         "Exception Type: SIGSEGV @ 0x0\n\nQuillmereII(+0x1f)\nline ~/a.qre"},
    };
    for (const auto& [crashLog, expected] : logs) {
        SCOPED_TRACE(crashLog.toStdString());
        // The window gets the stored crash text, and the area is then edited, so the check shows
        // that the save writes the stored text and not the area's.
        auto window = Open<wndBugReporterFloating>(-1, crashLog);
        ccBugReporter* panel = window->myBugReporter();
        panel->txtCrashLog()->SetText("edited in the area");
        // The save dialog's next answer is the chosen path.
        desktop.DialogAnswers.push_back(chosen);
        panel->btnSaveReport()->Push();
        ASSERT_FALSE(desktop.Dialogs.empty());
        EXPECT_EQ(desktop.Dialogs.back().kind, FileDialogRequest::Kind::SaveFile);
        EXPECT_EQ(desktop.Dialogs.back().SuggestedFileName, "Crash log for Quillmere II (2.0.3).txt");
        const QString saved = QString::fromUtf8(ReadFileContents(chosen));
        // The two false arguments give the short profile, which starts with Basic Information and
        // has no Detailed Information, as the next two checks confirm.
        const QString profile = BugReporter::GetSystemProfile(false, false);
        // The saved text is the profile, one empty line, then the crash text with the player's
        // folders taken out and the bracketed addresses dropped.
        EXPECT_EQ(saved, profile + "\n\n" + expected);
        EXPECT_TRUE(saved.startsWith("==> Basic Information <=="));
        EXPECT_FALSE(saved.contains("Detailed Information"));
        window->Close();
    }
    // None of the successful saves says anything.
    EXPECT_TRUE(Messages.isEmpty());

    // Cancelled: nothing written, nothing said. Unwritable: the write's own
    // message, then ours.
    auto window = Open<wndBugReporterFloating>(1, QStringLiteral("log"));
    // nullopt answers the dialog as cancelled.
    desktop.DialogAnswers.push_back(std::nullopt);
    window->myBugReporter()->btnSaveReport()->Push();
    EXPECT_TRUE(Messages.isEmpty());
    // A path inside a folder that does not exist makes the write fail.
    desktop.DialogAnswers.push_back(folder.filePath("no such folder/report.txt"));
    window->myBugReporter()->btnSaveReport()->Push();
    ASSERT_FALSE(Messages.isEmpty());
    // Our message comes last, so at least one earlier message, the write's own, must come before
    // it.
    EXPECT_EQ(Messages.back(), "Failed to save crash report!");
    EXPECT_GE(Messages.size(), 2);
}
