// The crash road in this process: the crash text, its debug-log lines, the
// memory reserve, the one crash window of a run, its buttons, and which of its
// ends deal with the crash's report.
#include "bugreporter/BugReporter.h"
#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/CrashReportWindow.h"
#include "bugreporter/ccBugReporter.h"
#include "platform/files/FileOwners.h"
#include "platform/files/FolderItem.h"
#include "platform/gui/Label.h"
#include "platform/gui/PagePanel.h"
#include "ui/controls/forms/TextAreaUndo.h"
#include "platform/gui/PushButton.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Exceptions.h"
#include "support/AppFixture.h"
#include "support/DebugLogCapture.h"
#include "support/DesktopFakes.h"
#include "support/FileContents.h"
#include "support/QtPrinting.h"
#include "support/RecordingHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Each test starts and ends with the bug reporter reset. Only a run's first crash is handled, so
// without the reset a crash from one test would turn away the crashes of the next.
class CrashRoad : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The reset is done here as well as in TearDown. Without it, HandleCrash in this test
        // would show no window and Crash would return an empty text.
        BugReporter::_ResetForTesting();
    }
    void TearDown() override
    {
        // The reset comes before the base tear-down, so no crash state outlives this fixture.
        BugReporter::_ResetForTesting();
        AppFixture::TearDown();
    }

    // Runs the crash road; the crash window is closed at once and kept.
    QString Crash(const QString& kind, const RuntimeException* error, const FolderItemPtr& file = nullptr,
                  const QString& extra = QString())
    {
        // The modal loop answers the window as it is shown, so HandleCrash returns here instead of
        // waiting on the player.
        BugReporter::HandleCrash(kind, error, file, extra);
        // When no window was ever shown, for example because this crash was not the run's first,
        // the result is an empty text.
        if (modal.Shown.empty()) return QString();
        // modal.Shown grows across calls within one test, so the newest window is taken. A window
        // of another type gives a null pointer and an empty text.
        window = std::dynamic_pointer_cast<wndBugReporter>(modal.Shown.back());
        return window ? window->myBugReporter()->TheCrashLog : QString();
    }

    // It records every window shown modally and answers it. Tests replace its Answer to look at
    // the window while it is still open.
    AnsweringModalLoop modal;
    // It keeps the crash window after it closes, so its panel's stored crash text can still be
    // read.
    std::shared_ptr<wndBugReporter> window;
};

} // namespace

TEST_F(CrashRoad, TheCrashTextOfEachRoad)
{
    QTemporaryDir folder;
    const QString crashPath = folder.filePath("Quillmere II_1.crash");
    const struct {
        const char* name;
        std::shared_ptr<RuntimeException> error; // none: a hook's crash
        const char* kind;
        // These are the text's opening lines, from the Begin marker through the empty line before
        // the stack.
        QStringList head;
    } roads[] = {
        {"an exception nobody caught",
         std::make_shared<OutOfBoundsException>(QStringLiteral("index 11"), 7),
         "RuntimeException",
         {"------> Vt Stack: Begin <------", "Exception Type: OutOfBoundsException", "Message: index 11",
          "Error Number: 7", ""}},
        {"an exception without a message",
         std::make_shared<NilObjectException>(QString(), -3),
         "RuntimeException",
         {"------> Vt Stack: Begin <------", "Exception Type: NilObjectException", "Message: ", "Error Number: -3",
          ""}},
        {"an uncaught C++ exception (no exception object)",
         nullptr,
         "C++ exception",
         {"------> Vt Stack: Begin <------", "Exception Type: C++ exception", ""}},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        // The reset runs per road because only a run's first crash shows a window. Without it, the
        // second and third roads would give empty texts.
        BugReporter::_ResetForTesting();
        // A fresh capture per road makes log.Lines hold only this road's entries.
        DebugLogCapture log;
        const QString text = Crash(road.kind, road.error.get());
        QStringList lines = text.split(u'\n');
        EXPECT_EQ(lines.mid(0, road.head.size()), road.head);
        EXPECT_EQ(lines.last(), "------> Vt Stack: End <------") << "no line end after the end marker";
        const QStringList stack = lines.mid(road.head.size(), lines.size() - road.head.size() - 1);
        if (road.error) {
            // With an exception object, its own Stack list appears unchanged, one frame per line.
            EXPECT_EQ(stack, road.error->Stack());
        } else {
            // The stack of the crash road itself stands for the missing exception.
            EXPECT_TRUE(stack.join(u'\n').contains("BugReporter::HandleCrash")) << qPrintable(stack.join(u'\n'));
        }
        // The labelled lines one by one, then the whole text as the last entry.
        QStringList expectedLog = road.head.mid(1);
        // The expected log is the head without its Begin marker, one entry per line, then the
        // whole text. For the first road, four entries (the last one empty) come before the text.
        expectedLog << text;
        EXPECT_EQ(log.Lines, expectedLog);
    }
}

TEST_F(CrashRoad, ACrashFileJoinsLineByLineAndIsRemovedEvenWhenUnreadable)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Quillmere II_1.crash");
    // The file mixes line ends: a lone CR, a CRLF, an LF, and none after the last line. Each break
    // gives a separate line of text.
    ASSERT_TRUE(WriteFileContents(path, "one\rtwo\r\nthree\nfour"));
    const IOException error(QStringLiteral("disk gone"), 5);
    // Both a file and extra details are passed, and both follow the end marker in that order.
    const QString text = Crash("RuntimeException", &error, std::make_shared<FolderItem>(path),
                               QStringLiteral("first\nsecond"));
    const QStringList lines = text.split(u'\n');
    // indexOf gives -1 when the end marker is missing, which the assertion turns into a stop
    // instead of a bad slice.
    const qsizetype end = lines.indexOf("------> Vt Stack: End <------");
    ASSERT_GE(end, 0);
    EXPECT_EQ(lines.mid(end + 1), (QStringList{"Crash Peport: Quillmere II_1.crash", "one", "two", "three", "four", "",
                                               "------> Extra Details <------", "first", "second"}));
    // The report file is removed once its text has been taken.
    EXPECT_FALSE(QFile::exists(path));

    // A file that is not there adds its name only.
    BugReporter::_ResetForTesting();
    // For a file that is not there, only the name line follows the marker. No extra is passed, so
    // the text ends with that line.
    const QString missing = Crash("RuntimeException", &error,
                                  std::make_shared<FolderItem>(folder.filePath("gone.crash")));
    EXPECT_TRUE(missing.endsWith("------> Vt Stack: End <------\nCrash Peport: gone.crash"));
}

// The crash window shows the crash text as it may leave the program: a
// message naming the player's home and login names neither, and the frames
// keep their modules and offsets. The debug log, the player's own, keeps the
// text as it was made.
TEST_F(CrashRoad, TheShownTextNamesNoFolderOfThePlayersAndTheDebugLogKeepsIt)
{
    const QString home = QDir::homePath();
    const QString login = FileOwners::UserName(::geteuid());
    ASSERT_GT(home.size(), 1);
    // The message holds both things the shown text must drop: the home folder and a folder named
    // with the login.
    const QString message = "Could not open " + home + "/Games (" + login + ")/a.qre";
    const IOException error(message, 2);
    DebugLogCapture log;
    const QString text = Crash("RuntimeException", &error);
    const QStringList lines = text.split(u'\n');
    EXPECT_EQ(lines.value(2), "Message: Could not open ~/Games (--)/a.qre");
    EXPECT_FALSE(text.contains(home)) << qPrintable(text);
    const QStringList stack = lines.mid(5, lines.size() - 6);
    ASSERT_FALSE(stack.isEmpty());
    EXPECT_EQ(stack, error.Stack()) << "the frames as they were named";
    // The debug log keeps the message unaltered, both as its own labelled line and inside the last
    // entry, which is the whole text.
    EXPECT_TRUE(log.Lines.contains("Message: " + message));
    EXPECT_TRUE(log.Lines.value(log.Lines.size() - 1).contains("Message: " + message));
}

TEST_F(CrashRoad, OnlyTheFirstCrashOfARunIsLoggedAndShown)
{
    DebugLogCapture log;
    const IOException first(QStringLiteral("first"), 1), second(QStringLiteral("second"), 2);
    Crash("RuntimeException", &first);
    // The line count is taken after the first crash, so any line added by the next two calls would
    // show as growth.
    const int linesAfterFirst = log.Lines.size();
    // Both later crashes go straight to HandleCrash, one with an exception object and one without.
    BugReporter::HandleCrash("RuntimeException", &second, nullptr, QString());
    BugReporter::HandleCrash("C++ exception", nullptr, nullptr, QString());
    EXPECT_EQ(modal.Shown.size(), 1u);
    EXPECT_EQ(log.Lines.size(), linesAfterFirst);
    // AppCrashed is set by the first crash and stays set.
    EXPECT_TRUE(BugReporter::AppCrashed);
}

TEST_F(CrashRoad, TheReserveIsHeldUntilTheCrashAndMadeAgainByALaterInitialize)
{
    // Initialize takes the reserve. A second call keeps it held.
    BugReporter::Initialize();
    EXPECT_TRUE(BugReporter::HoldsMemoryReserve());
    BugReporter::Initialize(); // changes nothing
    EXPECT_TRUE(BugReporter::HoldsMemoryReserve());
    bool heldWhileTheWindowShows = true;
    // The answer runs while the window is shown, so it samples the reserve at that moment. It then
    // closes the window so Crash can return.
    modal.Answer = [&](Window& w) {
        heldWhileTheWindowShows = BugReporter::HoldsMemoryReserve();
        w.Close();
    };
    const IOException error(QStringLiteral("x"));
    Crash("RuntimeException", &error);
    EXPECT_FALSE(heldWhileTheWindowShows) << "released before the window is built";
    EXPECT_FALSE(BugReporter::HoldsMemoryReserve());
    // After the crash, a later Initialize makes the reserve again.
    BugReporter::Initialize();
    EXPECT_TRUE(BugReporter::HoldsMemoryReserve());
}

TEST_F(CrashRoad, TheCrashWindowShowsTheTextAndItsButtonsWork)
{
    // RecordingHost records clipboard writes in Clipboard and turns an exit request into a thrown
    // ExitRequested, which is caught below.
    RecordingHost host;
    // Every check runs inside the answer, while the window is open.
    modal.Answer = [&](Window& shown) {
        auto& w = dynamic_cast<wndBugReporter&>(shown);
        ccBugReporter* panel = w.myBugReporter();
        EXPECT_EQ(w.Title(), "Quillmere II has crashed!");
        EXPECT_EQ(w.Type(), Window::TypeMovableModal);
        EXPECT_FALSE(w.Resizeable());
        EXPECT_FALSE(w.HasCloseButton() || w.HasMinimizeButton() || w.HasMaximizeButton());
        EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(600, 550));
        // -1 is the crashed style. It gives the Quit Now caption at 95 wide and the View Crash Log
        // button.
        EXPECT_EQ(panel->ReporterStyle, -1);
        EXPECT_EQ(panel->lblBigBoldInfo()->Text(), "This program has become unstable and must be closed.");
        EXPECT_EQ(panel->btnCloseQuitFirstPage()->Caption(), "Quit Now");
        EXPECT_EQ(panel->btnCloseQuitFirstPage()->Width(), 95);
        EXPECT_TRUE(panel->btnViewCrashLog()->Visible());
        EXPECT_EQ(panel->txtCrashLog()->Text(), panel->TheCrashLog);
        EXPECT_FALSE(panel->btnCloseQuitFirstPage()->Default() || panel->btnCloseQuitFirstPage()->Cancel());

        // View Crash Log turns the page panel to page 3, where the log area is. Go Back returns it
        // to page 0.
        panel->btnViewCrashLog()->Push();
        EXPECT_EQ(panel->panMain()->Value(), 3);
        panel->txtCrashLog()->SetText("edited by the player");
        // Copy takes the area's current contents, so the player's edit reaches the clipboard
        // rather than TheCrashLog.
        panel->btnCopyToClip()->Push();
        EXPECT_EQ(host.Clipboard, "edited by the player") << "what the area shows, not the stored text";
        panel->btnGoBack()->Push();
        EXPECT_EQ(panel->panMain()->Value(), 0);

        try {
            panel->btnCloseQuitFirstPage()->Push();
            ADD_FAILURE() << "Quit Now ends the process";
        } catch (const RecordingHost::ExitRequested& exit) {
            EXPECT_EQ(exit.code, 1);
        }
        // The exit only threw, so the window is still open and is closed here to let Crash return.
        w.Close();
    };
    const IOException error(QStringLiteral("disk gone"));
    Crash("RuntimeException", &error);
    ASSERT_EQ(modal.Shown.size(), 1u);
}

// The report keeps the crash until the player answers the window: Quit Now,
// or a close of their own. A window the application closes as it quits (on a
// termination signal or a logout) was not answered, and the report waits for
// the next start.
TEST_F(CrashRoad, TheReportGoesOnlyWhenThePlayerAnswersTheWindow)
{
    RecordingHost host;
    QTemporaryDir folder;
    // The report is rewritten for each answer, so every case starts with the file present.
    const QString path = folder.filePath("Quillmere II_1_2.crash");
    const struct {
        const char* name;
        std::function<void(Window&)> answer;
        bool answered;
    } answers[] = {
        {"Quit Now",
         [](Window& w) { dynamic_cast<wndBugReporter&>(w).myBugReporter()->btnCloseQuitFirstPage()->Push(); }, true},
        {"closed by the player", [](Window& w) { w.Close(); }, true},
        {"closed by the platform's quit", [](Window& w) { w._CloseRequested(true); }, false},
        // Last: the application stays in its quit. As a logout asks it to.
        {"the session's end",
         [](Window&) {
             // A Quit event is sent straight to the application, as at a session's end. The
             // application then stays in its quit, which is why this case comes last.
             QEvent quit(QEvent::Quit);
             QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
         },
         false},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        ASSERT_TRUE(WriteFileContents(path, "Version: 2.0.3\n"));
        modal.Answer = a.answer;
        // Quit Now throws ExitRequested out of the show. It is caught so the file check still
        // runs.
        try {
            BugReporter::ShowCrashWindowOverReport(QStringLiteral("the crash"), std::make_shared<FolderItem>(path));
        } catch (const RecordingHost::ExitRequested&) {
        }
        // The file is gone exactly when the player answered: its presence must differ from
        // answered.
        EXPECT_NE(QFile::exists(path), a.answered);
    }
}
