// Quitting, the end of the crash road and the application's menu commands.
#include "app/App.h"
#include "app/MenuAccessors.h"
#include "app/MenuBarMain.h"
#include "app/Startup.h"
#include "app/startup_fixture.h"
#include "bugreporter/BugReporter.h"
#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/ccBugReporter.h"
#include "support/DesktopFakes.h"
#include "support/TestRuntime.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Runtime.h"
#include "storage/CorePreferences.h"
#include "support/OpenWindows.h"
#include "support/RecordingHost.h"
#include "ui/windows/WindowTPX.h"

#include "updates/wndVersionHistory.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

QStringList gCloses;

// A window of the library that refuses to close while refuse is set.
class StubbornWindow : public WindowTPX {
public:
    bool refuse = true;
    QString name = QStringLiteral("stubborn");
    bool OnCancelClose(bool) override
    {
        gCloses << name;
        return refuse;
    }
};

// A plain framework window that closes another one when it closes.
class PlainWindow : public Window {
public:
    std::weak_ptr<Window> alsoClose;
    bool Event_CancelClose(bool) override
    {
        gCloses << QStringLiteral("plain");
        return false;
    }
    void Event_Close() override
    {
        if (auto other = alsoClose.lock()) other->Close();
    }
};

} // namespace

class ShutDown : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        gCloses.clear();
        CorePreferences::Load();
    }
    static QString LastVersion() { return CorePreferences::GetPrefsStrValue(QStringLiteral("LastVersion")); }
};

TEST_F(ShutDown, ARefusingWindowGetsASecondCloseAndThePreferencesAreSaved)
{
    auto stubborn = Window::New<StubbornWindow>();
    auto plain = Window::New<PlainWindow>(); // in front: index 0
    stubborn->SetChanged(true);
    App()->PerformAlmostQuit();
    // From the last index to the first: the stubborn window twice, the plain one once.
    EXPECT_EQ(gCloses, (QStringList{"stubborn", "stubborn", "plain"}));
    EXPECT_FALSE(stubborn->IsClosed());
    EXPECT_FALSE(stubborn->Changed());
    EXPECT_TRUE(plain->IsClosed());
    EXPECT_EQ(LastVersion(), QStringLiteral("2.0.3"));
    stubborn->refuse = false;
    stubborn->Close();
}

TEST_F(ShutDown, AWindowThatClosesAnotherDoesNotUpsetTheWalk)
{
    auto first = Window::New<StubbornWindow>();
    first->refuse = false;
    first->name = QStringLiteral("first");
    auto closer = Window::New<PlainWindow>();
    auto last = Window::New<StubbornWindow>();
    last->refuse = false;
    last->name = QStringLiteral("last");
    // Index 0 is `last`; the walk starts at `first`, then `closer`, whose
    // close takes `last` along before the walk reaches it.
    closer->alsoClose = last;
    App()->PerformAlmostQuit();
    EXPECT_EQ(gCloses, (QStringList{"first", "plain", "last"}));
    EXPECT_EQ(App()->WindowCount(), 0);
}

TEST_F(ShutDown, QuitWithoutSavingSkipsOnlyTheLastSave)
{
    App()->QuitWithoutSaving = true;
    App()->PerformAlmostQuit();
    EXPECT_EQ(LastVersion(), QString());
    EXPECT_FALSE(App()->Event_CancelClose()) << "the application never refuses to quit";
    EXPECT_EQ(LastVersion(), QStringLiteral("2.0.3"));
}

TEST_F(ShutDown, AnUnhandledExceptionIsReportedOnceAndEndsTheProcessWithOne)
{
    RecordingHost host;
    DebugLogCapture log;
    AnsweringModalLoop crashWindows; // closes each one
    for (int run = 0; run < 2; ++run) {
        try {
            RuntimeCall([] { throw OutOfBoundsException("index 11", 7); });
            FAIL() << "the process should have ended";
        } catch (const RecordingHost::ExitRequested& exit) {
            EXPECT_EQ(exit.code, 1);
        }
    }
    ASSERT_EQ(crashWindows.Shown.size(), 1u) << "only the first crash of a run is shown";
    auto* shown = dynamic_cast<wndBugReporter*>(crashWindows.Shown[0].get());
    ASSERT_NE(shown, nullptr);
    const QString text = shown->myBugReporter()->TheCrashLog;
    EXPECT_TRUE(text.contains("Exception Type: OutOfBoundsException"));
    EXPECT_TRUE(text.contains("Message: index 11"));
    EXPECT_TRUE(log.Contains("Error Number: 7"));
}

class MenuCommands : public StartupTest {};

TEST_F(MenuCommands, OpenGameAsksForASavedGameAndCancellingDoesNothing)
{
    RecordingHost host;
    Startup::ApplicationStartupHandled = true;
    EXPECT_TRUE(App()->ChooseMenuItem(FileOpen()));
    ASSERT_EQ(host.Dialogs.size(), 1u);
    EXPECT_EQ(host.Dialogs[0].Title, QStringLiteral("Choose a Game Save"));
    EXPECT_EQ(host.Dialogs[0].PromptText, QString());
    EXPECT_EQ(host.Dialogs[0].InitialFolder, QString());
    EXPECT_EQ(host.Dialogs[0].Filter, QStringLiteral(".qre")) << "saved games only";
    EXPECT_TRUE(boxes.Messages.isEmpty());
    EXPECT_TRUE(host.PlainMessages.isEmpty());
    EXPECT_EQ(App()->WindowCount(), 0);

    // A chosen file takes the road of the application's OpenDocument event.
    WriteFile("broken.qre", "not a game");
    host.DialogAnswers.push_back(ProgramFolder() + "/broken.qre");
    EXPECT_TRUE(App()->ChooseMenuItem(FileOpen()));
    EXPECT_FALSE(boxes.Messages.isEmpty()) << "the reader reports a file that holds no game";
}

TEST_F(MenuCommands, MusicItemsPlayTheirTrackAndReportAMissingFile)
{
    EXPECT_TRUE(App()->ChooseMenuItem(MusicAbyss()));
    // The track is looked for once the sound system has started, after the
    // next frame, on the way back through the event loop.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !boxes.Messages.isEmpty(); }, 10000));
    ASSERT_EQ(boxes.Messages.size(), 1);
    EXPECT_TRUE(boxes.Messages[0].startsWith("Cannot find the music file: Abyss.mp3"));
    EXPECT_TRUE(App()->ChooseMenuItem(MusicStop())) << "stopping nothing is still handled";
    EXPECT_EQ(boxes.Messages.size(), 1);
}

TEST_F(MenuCommands, TheMenuUpdateEnablesWhatThisBuildCanDo)
{
    App()->UpdateMenuItems();
    for (const MenuItemPtr& item :
         {FileNewGame(), FileOpen(), MusicAbyss(), MusicAction(), MusicCityscape(), MusicCredits(), MusicDunes(),
          MusicMomar(), MusicSpooky(), MusicStop(), HelpAbout(), HelpHelp(), HelpReleaseNotes(), HelpCheckForUpdates(),
          HelpReportaBug(), WindowBringAlltoFront(), EditPreferences()})
        EXPECT_TRUE(item->Enabled()) << item->Name().toStdString();
}

namespace {
std::vector<std::shared_ptr<wndVersionHistory>> VersionHistoryWindows() { return OpenWindowsOf<wndVersionHistory>(); }
} // namespace

TEST_F(MenuCommands, VersionHistoryShowsTheReleaseNotesInOneWindowOrSaysTheyAreMissing)
{
    const QString missing =
        "Failed to locate the version history for this product.\n\nPlease redownload and install this "
        "application. If the problem persists, please contact Brindlewick Software, Inc..";
    EXPECT_TRUE(App()->ChooseMenuItem(HelpReleaseNotes()));
    EXPECT_EQ(boxes.Messages, QStringList{missing});
    EXPECT_TRUE(VersionHistoryWindows().empty());

    // Beside the program only, then in Resources too: Resources wins.
    WriteFile("versionhistory.html", "<html><body>beside</body></html>");
    EXPECT_TRUE(App()->ChooseMenuItem(HelpReleaseNotes()));
    ASSERT_EQ(VersionHistoryWindows().size(), 1u);
    auto first = VersionHistoryWindows()[0];
    EXPECT_EQ(first->htmlMessage()->PlainText(), "beside");
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(first->Title(), "Version History");
    first->Close();

    WriteFile("Resources/versionhistory.html", "<html><body>\xc3\xa9 resources</body></html>");
    EXPECT_TRUE(App()->ChooseMenuItem(HelpReleaseNotes()));
    ASSERT_EQ(VersionHistoryWindows().size(), 1u);
    auto open = VersionHistoryWindows()[0];
    EXPECT_EQ(open->htmlMessage()->PlainText(), QString::fromUtf8("\xc3\xa9 resources"));

    // Asked again: the open window comes forward with the page it holds.
    WriteFile("Resources/versionhistory.html", "<html><body>changed</body></html>");
    EXPECT_TRUE(App()->ChooseMenuItem(HelpReleaseNotes()));
    ASSERT_EQ(VersionHistoryWindows().size(), 1u);
    EXPECT_EQ(VersionHistoryWindows()[0], open);
    EXPECT_EQ(open->htmlMessage()->PlainText(), QString::fromUtf8("\xc3\xa9 resources"));

    // Closed, the next request reads the file again.
    open->Close();
    EXPECT_TRUE(App()->ChooseMenuItem(HelpReleaseNotes()));
    ASSERT_EQ(VersionHistoryWindows().size(), 1u);
    EXPECT_EQ(VersionHistoryWindows()[0]->htmlMessage()->PlainText(), "changed");

    // The file gone while a window is open: the message, and the window stays.
    QFile::remove(ProgramFolder() + "/Resources/versionhistory.html");
    QFile::remove(ProgramFolder() + "/versionhistory.html");
    boxes.Messages.clear();
    EXPECT_TRUE(App()->ChooseMenuItem(HelpReleaseNotes()));
    EXPECT_EQ(boxes.Messages, QStringList{missing});
    EXPECT_EQ(VersionHistoryWindows().size(), 1u);
    VersionHistoryWindows()[0]->Close();

    // Something by that name that is no readable page: an empty window, no error.
    QDir(ProgramFolder()).mkpath("Resources/versionhistory.html");
    EXPECT_NO_THROW(App()->ChooseMenuItem(HelpReleaseNotes()));
    ASSERT_EQ(VersionHistoryWindows().size(), 1u);
    EXPECT_EQ(VersionHistoryWindows()[0]->htmlMessage()->PlainText(), QString());
    EXPECT_EQ(boxes.Messages, QStringList{missing});
    VersionHistoryWindows()[0]->Close();
}

namespace {
// A window whose close quits the application, as closing the game window does.
class QuittingWindow : public Window {
public:
    void Event_Close() override { Application::Current()->Quit(); }
};
} // namespace

TEST_F(ShutDown, AQuitFromAWindowsOwnCloseGoesThrough)
{
    auto other = Window::New<StubbornWindow>();
    other->refuse = false;
    auto quitting = Window::New<QuittingWindow>();
    EXPECT_TRUE(quitting->Close());
    EXPECT_TRUE(App()->IsQuitting()) << "the closing window did not count as refusing";
    EXPECT_TRUE(other->IsClosed());
    EXPECT_EQ(App()->WindowCount(), 0);
}
