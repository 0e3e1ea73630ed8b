// The new-version window: its button follows the download, and closing it
// ends the download without a word.
#include "update_fixture.h"

#include "dialogs/LibraryWindows.h"
#include "dialogs/wndPreferences.h"
#include "platform/gui/Label.h"
#include "platform/gui/detail/NativeWidget.h"
#include "platform/gui/ProgressBar.h"
#include "platform/gui/ProgressWheel.h"
#include "platform/gui/PushButton.h"
#include "platform/gui/Separator.h"
#include "platform/gui/SystemColors.h"
#include "support/DesktopFakes.h"
#include "support/TemporaryFolderScope.h"
#include "ui/controls/forms/CheckboxTPX.h"
#include "ui/controls/htmlview/HTMLViewerTPX.h"
#include "updates/ccSoftwareUpdate.h"
#include "updates/wndUpdateAvailable.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <optional>
#include <QFile>

namespace {

TEST_F(UpdateTest, ThePeriodicBoxShowsAndWritesTheStartUpCheck)
{
    const QString key = QStringLiteral("CheckUpdatesAtStartup");
    const struct {
        // An empty optional means nothing is stored, and the box is then ticked just as when true
        // is stored.
        std::optional<bool> stored;
        bool shown;
    } cases[] = {{{}, true}, {true, true}, {false, false}};
    for (const auto& c : cases) {
        // Unstored cases trace as -1.
        SCOPED_TRACE(c.stored ? int(*c.stored) : -1);
        // The third argument is true only for the unstored case, after which the key is absent, as
        // checked below.
        CorePreferences::SetPrefsValue(key, c.stored.value_or(false), !c.stored, QString());
        auto window = Window::New<wndUpdateAvailable>();
        window->Show(QString(), false);
        EXPECT_EQ(window->chkUpdates()->Value(), c.shown);
        EXPECT_EQ(CorePreferences::GetPrefsDictionaryValue(QString())->HasKey(key), c.stored.has_value())
            << "opening writes nothing";
        // Flipping the box writes the opposite value to the store at once.
        window->chkUpdates()->SetValue(!c.shown);
        EXPECT_EQ(CorePreferences::GetPrefsBoolValue(key, QString(), false), !c.shown);
        window->Close();
    }
}

TEST_F(UpdateTest, ThePeriodicBoxAlsoSetsTheOpenPreferencesWindowsBox)
{
    CoreWhiteLabel::ShowPreferencesWindow();
    // The preferences window is open before the update window, so its startup box can be followed.
    std::shared_ptr<wndPreferences> preferences = CoreWhiteLabel::OpenPreferencesWindow();
    ASSERT_TRUE(preferences);
    CheckboxTPX* launchBox = preferences->ccSoftwareUpdate1()->chkSUCheckAtStartup();
    auto window = Window::New<wndUpdateAvailable>();
    window->Show(QString(), false);
    for (bool value : {false, true}) {
        window->chkUpdates()->SetValue(value);
        EXPECT_EQ(launchBox->Value(), value);
        // The default passed is the opposite of the expected value, so a match comes from the
        // store.
        EXPECT_EQ(CorePreferences::GetPrefsBoolValue(QStringLiteral("CheckUpdatesAtStartup"), QString(), !value),
                  value);
    }
    window->Close();
    preferences->Close();
}

TEST_F(UpdateTest, TheNoReminderBoxStoresOrForgetsThePostedVersion)
{
    const QString key = QStringLiteral("SoftwareUpdateIgnoreVersion");
    auto window = Window::New<wndUpdateAvailable>();
    // Set before Show, so ticking has a version to store.
    window->foundVersion = QStringLiteral("2.1");
    window->Show(QString(), false);
    window->chkDoNotRemind()->SetValue(true);
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(key), QStringLiteral("2.1"));
    window->chkDoNotRemind()->SetValue(false);
    // Unticking stores an empty text.
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(key), QString());

    // Set from outside under the guard: nothing is stored.
    window->assigning_values = true;
    window->chkDoNotRemind()->SetValue(true);
    window->assigning_values = false;
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(key), QString());

    // No posted version: ticking forgets like unticking.
    CorePreferences::SetPrefsValue(key, QStringLiteral("2.0"));
    window->foundVersion.clear();
    window->chkDoNotRemind()->SetValue(true);
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(key), QString());
    window->Close();
}

TEST_F(UpdateTest, TheWindowShowsTheDownloadAndItsCloseStopsItSilently)
{
    TemporaryFolderScope temp;
    // A chunked reply that arrives over time, so the download is still running when the window
    // closes.
    server.Route("/Setup.exe", TestReply::Trickle(QByteArray(3000, 'x'), 100, 40));
    auto window = Window::New<wndUpdateAvailable>();
    window->SetDownloadURL(server.URL(QStringLiteral("/Setup.exe")));
    window->Show(QString(), false);
    // Before a download, the progress bar, its label and the wheel are all hidden.
    EXPECT_FALSE(window->progDownload()->Visible());
    EXPECT_FALSE(window->lblDownloadProgress()->Visible());

    EXPECT_FALSE(window->progWheel()->Visible());

    // Pushing starts the download: the caption becomes Stop, and the bar and wheel appear.
    window->btnDownload()->Push();
    EXPECT_EQ(window->btnDownload()->Caption(), QStringLiteral("Stop"));
    EXPECT_TRUE(window->progDownload()->Visible());
    EXPECT_TRUE(window->progWheel()->Visible());
    // Waits, up to the given limit, for the label to report downloading.
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return window->lblDownloadProgress()->Text() == QLatin1String("Downloading..."); }, 10000));
    EXPECT_TRUE(window->lblDownloadProgress()->Visible());
    EXPECT_EQ(window->progDownload()->Maximum(), 0); // chunked: no length announced

    // Closing mid-download.
    window->Close();
    // Events run on so that a late message or a finished file would show up.
    ProcessEventsUntil([] { return false; }, 200);
    EXPECT_TRUE(Messages.isEmpty());
    // No file is left in the temporary folder.
    EXPECT_TRUE(QDir(temp.Path()).entryList(QDir::Files).isEmpty());
    // The download's socket is marked for destruction.
    EXPECT_TRUE(window->Download().Socket().WillBeDestroyed());
}

TEST_F(UpdateTest, QuitAndInstallClosesTheWindowBeforeTheRestOfTheHandOff)
{
    TemporaryFolderScope temp;
    HomeScope home;
    RecordingSteps steps;
    server.Route("/Setup.exe", TestReply::Text(200, "installer"));
    // Only a weak reference survives the block, so after the push the test can check whether the
    // window was destroyed.
    std::weak_ptr<wndUpdateAvailable> watched;
    {
        auto window = Window::New<wndUpdateAvailable>();
        watched = window;
        window->SetDownloadURL(server.URL(QStringLiteral("/Setup.exe")));
        window->Show(QString(), false);
        window->btnDownload()->Push();
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return window->btnDownload()->Caption() == UpdateDownload::kQuitAndInstall; }, 10000));
        EXPECT_FALSE(window->progWheel()->Visible()) << "the wheel stops once the file is complete";
    }
    // Marks the press so that the steps it causes can be checked by position.
    steps.Calls << QStringLiteral("press");
    watched.lock()->btnDownload()->Push();
    // The push closes and releases the window.
    EXPECT_TRUE(watched.expired()) << "the closed window is gone";
    ASSERT_EQ(steps.Calls.size(), 5);
    EXPECT_EQ(steps.Calls[1], QStringLiteral("save"));
    EXPECT_EQ(steps.Calls[4], QStringLiteral("quit 0"));
    // The installer is saved into the home folder.
    EXPECT_TRUE(QFile::exists(home.Path() + QStringLiteral("/Setup.exe")));
}

// The window opens in the middle of the screen that holds the game's window,
// wherever that one is.
TEST_F(UpdateTest, TheWindowIsCentredOnTheScreenOfTheWindowInFront)
{
    // Two screens side by side, the main one 1920 wide.
    FixedDisplay display;
    display.ScreenList = {FixedDisplay::Make(0, 0, 1920, 1080), FixedDisplay::Make(1920, 0, 1280, 1024)};
    auto game = Window::New<WindowTPX>();
    game->SetWidth(800);
    game->SetHeight(600);
    game->Window::Show();
    // At left 2100, the 800-wide window lies wholly on the second screen, which spans 1920 to
    // 3200.
    game->SetLeft(2100);
    game->SetTop(100);
    auto window = Window::New<wndUpdateAvailable>();
    window->Show(QString(), false);
    EXPECT_EQ(QRect(window->Left(), window->Top(), window->Width(), window->Height()),
              QRect(1920 + (1280 - 650) / 2, (1024 - 650) / 2, 650, 650));
    window->Close();
    game->Close();
}

TEST_F(UpdateTest, TheReleaseNotesAreFramedAndARuleSetsTheBoxesApart)
{
    auto window = Window::New<wndUpdateAvailable>();
    window->Show(QString(), false);
    const struct {
        Control* control;
        const char* name;
        QRect frame;
        bool visible;
    } placed[] = {
        {window->Separator1(), "Separator1", QRect(104, 531, 526, 4), true},
        {window->progWheel(), "progWheel", QRect(76, 612, 16, 16), false},
    };
    // The rule is visible at once, and the wheel stays hidden until a download starts.
    for (const auto& p : placed) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(p.control);
        EXPECT_EQ(p.control->Name(), QLatin1String(p.name));
        EXPECT_EQ(QRect(p.control->Left(), p.control->Top(), p.control->Width(), p.control->Height()), p.frame);
        EXPECT_EQ(p.control->Visible(), p.visible);
    }

    // The frame lies one point outside the view and follows it when the window grows.
    const QColor dark = SystemColors::DarkTingeColor().ToQColor();
    const HTMLViewerTPX* notes = window->htmlReleaseNotes();
    for (const QSize size : {QSize(650, 650), QSize(800, 700)}) {
        SCOPED_TRACE(size.width());
        window->SetWidth(size.width());
        window->SetHeight(size.height());
        // The notes keep a total margin of 124 points: 526 wide at 650, and 676 at 800.
        EXPECT_EQ(notes->Width(), size.width() - 124);
        // The content widget is rendered to an image so the frame's pixels can be read.
        const QImage image = ContentWidgetOf(window.get())->grab().toImage();
        // Left and top lie one point outside the view, and right and bottom lie just past its far
        // edges.
        const int left = notes->Left() - 1, top = notes->Top() - 1;
        const int right = notes->Left() + notes->Width(), bottom = notes->Top() + notes->Height();
        const int midX = (left + right) / 2, midY = (top + bottom) / 2;
        EXPECT_EQ(image.pixelColor(left, midY), dark);
        EXPECT_EQ(image.pixelColor(right, midY), dark);
        EXPECT_EQ(image.pixelColor(midX, top), dark);
        EXPECT_EQ(image.pixelColor(midX, bottom), dark);
        EXPECT_NE(image.pixelColor(left - 2, midY), dark) << "a one-point line, not a band";
    }
    window->Close();
}

} // namespace
