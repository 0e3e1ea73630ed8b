// The update check against the local server: the request, the outcomes and
// where each one goes.
#include "update_fixture.h"

#include "app/App.h"
#include "platform/gui/Label.h"
#include "platform/system/SystemInfo.h"
#include "platform/values/URLCoding.h"
#include "support/ForbiddenFiles.h"
#include "support/HostilePages.h"
#include "support/ProgramFolderScope.h"
#include "ui/controls/forms/CheckboxTPX.h"
#include "ui/controls/htmlview/HTMLViewerTPX.h"
#include "updates/wndUpdateAvailable.h"

#include <algorithm>

namespace {

// Prefix of the box that an asked check shows; the outcome follows it.
const QString kRun = QStringLiteral("Software Update check has been run.\n\n");
const QString kNotXML = QStringLiteral("Software Update XML could not be parsed.");
const QString kNoProduct = QStringLiteral("Software not found in Software Update XML feed.");
const QString kSame = QStringLiteral("No new software updates were available.");
const QString kOlder = QStringLiteral("This copy is newer than posted on our site!");

// Goes through every window App() holds and keeps those that dynamic_pointer_cast finds to be
// wndUpdateAvailable; the tests use the count to tell whether a check opened an update window.
std::vector<std::shared_ptr<wndUpdateAvailable>> UpdateWindows()
{
    std::vector<std::shared_ptr<wndUpdateAvailable>> found;
    for (int i = 0; i < App()->WindowCount(); ++i)
        if (auto w = std::dynamic_pointer_cast<wndUpdateAvailable>(App()->Window(i))) found.push_back(w);
    return found;
}

TEST_F(UpdateTest, EachReplyEndsInItsOutcomeStoredWithTheTimeOfTheReply)
{
    const struct {
        const char* name;
        TestReply reply;
        QString outcome;
    } cases[] = {
        {"same", TestReply::Text(200, Product("2.0.3.9"), "text/xml"), kSame},
        {"older", TestReply::Text(200, Product("2.0"), "text/xml"), kOlder},
        {"no version", TestReply::Text(200, Product(""), "text/xml"), kOlder},
        {"missing product", TestReply::Text(200, Feed("<other/>"), "text/xml"), kNoProduct},
        {"product as root", TestReply::Text(200, "<quillmereii><version>9</version></quillmereii>", "text/xml"),
         kNoProduct},
        {"not XML", TestReply::Text(200, "<html><body>oops"), kNotXML},
        {"empty", TestReply::Text(200, ""), kNotXML},
    };
    for (const bool silent : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (silent ? " silent" : " asked"));
            server.Route("/postback/versioncheck.php", c.reply);
            Messages.clear();
            page->States.clear();
            // The last check time is cleared before each run, so the check below proves that this
            // reply stored a time of its own.
            CorePreferences::SetPrefsValue(QStringLiteral("SoftwareUpdateLastCheck"), std::optional<DateTime>());
            CoreBasicUI::ShowCheckForUpdates(QString(), silent);
            ASSERT_TRUE(WaitForCheck());
            EXPECT_EQ(LastMessage(), c.outcome);
            EXPECT_TRUE(
                CorePreferences::GetPrefsDateValue(QStringLiteral("SoftwareUpdateLastCheck"), std::nullopt, QString()));
            // The first state sent to the page is the start of the check (0 of 100, shown,
            // "Checking..."), and the last state sets the bar back to 0 of 0 with no text.
            EXPECT_EQ(page->States.front(), (ProgressState{0, 100, true, QStringLiteral("Checking...")}));
            EXPECT_EQ(page->States.back(), (ProgressState{0, 0, false, QString()}));
            if (silent) {
                // A silent check shows no box for any of these outcomes.
                EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QStringLiteral(" | ")).toStdString();
            } else {
                ASSERT_FALSE(Messages.isEmpty());
                // An asked check's last box is kRun followed by the stored outcome.
                EXPECT_EQ(Messages.last(), kRun + c.outcome);
            }
            // None of these outcomes is newer, so no update window may open.
            EXPECT_TRUE(UpdateWindows().empty());
        }
    }
    // A reply that is not XML is logged whole.
    EXPECT_TRUE(log.Lines.contains(QStringLiteral("Failed to parse update feed. Result returned was invalid.")));
    // The body of the non-XML reply is expected as a log line of its own.
    EXPECT_TRUE(log.Lines.contains(QStringLiteral("<html><body>oops")));
}

// Every reply here has a status that is no success: redirect, 404, 500 or 503.
TEST_F(UpdateTest, AReplyThatIsNoSuccessEndsAsAConnectionErrorWhateverItHolds)
{
    // Each body would open a window for 2.1 if it were read as the feed.
    const QByteArray newer = Product("2.1");
    const struct {
        const char* name;
        TestReply reply;
    } cases[] = {
        {"redirect",
         [&] {
             // The redirect carries the newer feed as its body, so an update window would appear
             // if a redirect's body were parsed.
             TestReply r = TestReply::Redirect("/elsewhere");
             r.Body = newer;
             return r;
         }()},
        {"not found", TestReply::Text(404, newer, "text/xml")},
        {"server error", TestReply::Text(500, newer, "text/xml")},
        {"unavailable", TestReply::Text(503, "<html><body>Try later</body></html>", "text/html")},
    };
    for (const bool silent : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (silent ? " silent" : " asked"));
            server.Route("/postback/versioncheck.php", c.reply);
            page->States.clear();
            CoreBasicUI::ShowCheckForUpdates(QString(), silent);
            ASSERT_TRUE(WaitForCheck());
            // The expected message is built from the case's own Status, so the redirect case needs
            // no status number written out.
            EXPECT_EQ(LastMessage(), QStringLiteral("Error: The server answered with status %1.").arg(c.reply.Status));
            EXPECT_EQ(page->States.back(), (ProgressState{0, 0, false, QString()}));
            // Nothing in this test sets the last check time, so this shows that a connection error
            // never stores one.
            EXPECT_FALSE(
                CorePreferences::GetPrefsDateValue(QStringLiteral("SoftwareUpdateLastCheck"), std::nullopt, QString()));
            // This holds even for asked checks.
            EXPECT_TRUE(Messages.isEmpty()) << "a connection error is not shown";
            EXPECT_TRUE(UpdateWindows().empty());
        }
    }
    // No parse failure was logged, so none of the bodies reached the feed parser.
    EXPECT_FALSE(log.Contains(QStringLiteral("Failed to parse update feed.")));
}

TEST_F(UpdateTest, AServerThatDripsItsReplyEndsTheCheckAtTheDeadline)
{
    // One "second" is 50 ms, so the idle time-out and the deadline are 3 s,
    // which leaves a busy machine's handshake room before the first byte; a
    // byte every 50 ms then keeps the idle time-out away, and the reply would
    // take 10 s.
    ShortTimeouts shortSeconds(50);
    server.Route("/postback/versioncheck.php", TestReply::Trickle(Product("2.0.3").leftJustified(200, ' '), 1, 50));
    CoreBasicUI::ShowCheckForUpdates(QString(), true);
    ASSERT_TRUE(WaitForCheck());
    // The message counts in the scaled seconds, so 60 of them at 50 ms each make the 3000 ms
    // deadline.
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: The server did not send its whole reply within 60 seconds."));
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(UpdateTest, TheRequestNamesTheProductVersionAndSystem)
{
    server.Route("/postback/versioncheck.php", TestReply::Text(200, Product("2.0.3")));
    CoreBasicUI::ShowCheckForUpdates(QString(), true);
    ASSERT_TRUE(WaitForCheck());
    ASSERT_EQ(server.Requests.size(), 1u);
    // OS name and kernel release go through the same EncodingToURLMBS as the request, so the
    // expected target matches on any machine; the space in the product name becomes %20.
    const QString expected = QStringLiteral(
                                 "/postback/versioncheck.php?fullappname=Quillmere%20II&appversion=2.0.3&sysplatform=")
                             + EncodingToURLMBS(SystemInfo::OSName()) + QStringLiteral("&sysversion=")
                             + EncodingToURLMBS(SystemInfo::KernelRelease()) + QStringLiteral("&type=normal");
    EXPECT_EQ(QString::fromLatin1(server.Requests[0].Target), expected);
    EXPECT_EQ(server.Requests[0].Method, QByteArray("GET"));
}

TEST_F(UpdateTest, ANewerVersionOpensOneFilledWindowAndNoBox)
{
    server.Route("/postback/versioncheck.php",
                 TestReply::Text(200, Product("2.1", "<winpath>http://example.org/Setup.exe</winpath>"
                                                     "<releasenotes><![CDATA[<p>New</p>]]></releasenotes>")));
    // The check is asked for, but a newer version gets its window and no box.
    CoreBasicUI::ShowCheckForUpdates(QString(), false);
    ASSERT_TRUE(WaitForCheck());
    EXPECT_EQ(LastMessage(), QStringLiteral("An update to version 2.1 is available."));
    EXPECT_TRUE(Messages.isEmpty());
    const auto windows = UpdateWindows();
    ASSERT_EQ(windows.size(), 1u);
    const auto& w = windows[0];
    EXPECT_EQ(w->foundVersion, QStringLiteral("2.1"));
    EXPECT_EQ(w->DownloadURL(), QStringLiteral("http://example.org/Setup.exe"));
    // The window passes the found version on to its download.
    EXPECT_EQ(w->Download().Version, QStringLiteral("2.1")) << "for the file's name when the address gives none";
    EXPECT_EQ(w->lblCurrentVersion()->Text(), QStringLiteral("What's new in version 2.1:"));
    EXPECT_EQ(w->lblRequirements()->Text(), QString()); // no requirements: not "--"
    EXPECT_EQ(w->lblMessage()->Text(), QStringLiteral("A new version of Quillmere II is available!"));
    EXPECT_EQ(w->lblThixVersionName()->Text(), QStringLiteral("Installed Version: 2.0.3"));
    // Only "--" is ruled out, because the OS version depends on the machine.
    EXPECT_NE(w->lblInstalledOSVersion()->Text(), QStringLiteral("--"));
    EXPECT_EQ(w->htmlReleaseNotes()->PlainText(), QStringLiteral("New"));
    // 2.1 is not the ignored version, so the do-not-remind box starts unticked.
    EXPECT_FALSE(w->chkDoNotRemind()->Value());
}

TEST_F(UpdateTest, ASkippedVersionIsOfferedOnlyWhenAskedAndOneWindowStandsPerVersion)
{
    // ParsePage is called directly on the shared checker, without a request or a server.
    auto& engine = *CoreBasicUI::xUpdateChecker;
    CorePreferences::SetPrefsValue(QStringLiteral("SoftwareUpdateIgnoreVersion"), QStringLiteral("2.1"));
    // With showAllNotices false, as in a silent check, the skipped 2.1 gives its outcome text but
    // no window.
    engine.showAllNotices = false;
    EXPECT_EQ(engine.ParsePage(QString::fromUtf8(Product("2.1"))),
              QStringLiteral("An update to version 2.1 is available."));
    EXPECT_TRUE(UpdateWindows().empty());
    // The same text compares equal, but only the exact text is skipped.
    engine.ParsePage(QString::fromUtf8(Product("2.1.0")));
    ASSERT_EQ(UpdateWindows().size(), 1u);
    // The window is closed so that the next count starts from none.
    UpdateWindows()[0]->Close();

    // With showAllNotices true, as in an asked check, the skipped version is offered anyway.
    engine.showAllNotices = true;
    engine.ParsePage(QString::fromUtf8(Product("2.1")));
    ASSERT_EQ(UpdateWindows().size(), 1u);
    const auto first = UpdateWindows()[0];
    EXPECT_TRUE(first->chkDoNotRemind()->Value()) << "the skipped version is offered with its box ticked";
    // assigning_values is expected to be false once the window has been filled.
    EXPECT_FALSE(first->assigning_values);
    // The same version again reuses the open window and does not fill it again, so the new
    // requirements never reach the label.
    engine.ParsePage(QString::fromUtf8(Product("2.1", "<requirements_win>More</requirements_win>")));
    ASSERT_EQ(UpdateWindows().size(), 1u);
    EXPECT_EQ(UpdateWindows()[0], first);
    EXPECT_EQ(first->lblRequirements()->Text(), QString()); // untouched

    // A different version takes over the single window, and the ignored version stored in the
    // preferences stays 2.1.
    engine.ParsePage(QString::fromUtf8(Product("2.2")));
    ASSERT_EQ(UpdateWindows().size(), 1u);
    EXPECT_EQ(UpdateWindows()[0]->foundVersion, QStringLiteral("2.2"));
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(QStringLiteral("SoftwareUpdateIgnoreVersion")), QStringLiteral("2.1"));
}

TEST_F(UpdateTest, ACheckThatCannotRunSaysWhyOnlyWhenItShould)
{
    // Offline, an asked check is refused before any progress state is sent or any request is made.
    network.Online = false;
    CoreBasicUI::ShowCheckForUpdates(QString(), false);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Cannot check for updates without an internet connection.\n\n"
                                                   "Please connect to the internet and try again.")});
    EXPECT_TRUE(page->States.empty());
    EXPECT_TRUE(server.Requests.empty());

    network.Online = true;
    Messages.clear();
    // While the checker reports itself busy, a silent check returns without a word, and only an
    // asked one explains why.
    CoreBasicUI::xUpdateChecker->LikelyBusy = true;
    CoreBasicUI::ShowCheckForUpdates(QString(), true);
    EXPECT_TRUE(Messages.isEmpty());
    CoreBasicUI::ShowCheckForUpdates(QString(), false);
    EXPECT_EQ(Messages, QStringList{QStringLiteral(
                            "Cannot check for updates while another update checking process is still active.")});

    Messages.clear();
    // With no checker at all, even a silent call shows the damaged-copy box, and still nothing is
    // requested or shown as progress.
    CoreBasicUI::xUpdateChecker.reset();
    CoreBasicUI::ShowCheckForUpdates(QString(), true);
    EXPECT_EQ(Messages,
              QStringList{QStringLiteral("Cannot check for updates as this copy of Quillmere II is damaged.\n\n"
                                         "Please redownload this product from our web site.")});
    EXPECT_TRUE(server.Requests.empty());
    EXPECT_TRUE(page->States.empty());
}

TEST_F(UpdateTest, AFailedConnectionStoresTheErrorAndKeepsTheLastCheckTime)
{
    // The server is made without trust, so the connection is expected to fail; MakerHostScope
    // points the check's host at it.
    HttpsTestServer untrusted(false);
    MakerHostScope elsewhere(untrusted.HostAndPort());
    network.Online = false; // a silent check goes ahead offline
    CoreBasicUI::ShowCheckForUpdates(QString(), true);
    ASSERT_TRUE(WaitForCheck());
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("Error: "))) << LastMessage().toStdString();
    EXPECT_FALSE(
        CorePreferences::GetPrefsDateValue(QStringLiteral("SoftwareUpdateLastCheck"), std::nullopt, QString()));
    EXPECT_TRUE(Messages.isEmpty());
    // No request reached the untrusted server.
    EXPECT_TRUE(untrusted.Requests.empty());
}

TEST_F(UpdateTest, ProgressIsAShareOfTheTotalAndReachesEveryOpenPage)
{
    auto& engine = *CoreBasicUI::xUpdateChecker;
    // One page reports its window closed, and one is added after the fixture's page, so the
    // fan-out must skip the first and reach both of the others.
    auto closed = std::make_shared<RecordingPage>();
    closed->WindowOpen = false;
    auto later = std::make_shared<RecordingPage>();
    CoreWhiteLabel::xUpdateGUIs = {closed, page, later};
    // 29 bytes of a total of 100 are expected to give 28, so the share is never rounded up past
    // what has arrived.
    engine.ReceivingProgressed(engine, 0, 100, QByteArray(29, 'x'));
    // A total of 0 gives both value and maximum 0, which leaves the bar without an amount.
    engine.ReceivingProgressed(engine, 10, 0, QByteArray(5, 'x'));
    const std::vector<ProgressState> expected{{28, 100, true, QStringLiteral("Checking...")},
                                              {0, 0, true, QStringLiteral("Checking...")}};
    EXPECT_EQ(page->States, expected);
    EXPECT_EQ(later->States, expected);
    EXPECT_TRUE(closed->States.empty());
    // Delivering progress removed the closed page and left the other two.
    EXPECT_EQ(CoreWhiteLabel::xUpdateGUIs.size(), 2u);
}

} // namespace

#include "app/Startup.h"
#include "app/StartupState.h"
#include "app/StartupOptionsTPX.h"

namespace {

TEST_F(UpdateTest, StartUpMakesTheClientAndTheLastStepChecksSilently)
{
    // With no checker, StandardInitialize_ConfigureSU must create one, which the next assert
    // requires.
    CoreBasicUI::xUpdateChecker.reset();
    Startup::xStartupOptions = std::make_shared<StartupOptionsTPX>();
    Startup::StandardInitialize_ConfigureSU();
    ASSERT_TRUE(CoreBasicUI::xUpdateChecker);
    server.Route("/postback/versioncheck.php", TestReply::Text(200, Product("2.0.3")));
    // Finalize starts the check: it ends in the same-version outcome with showAllNotices false and
    // no box.
    Startup::Finalize();
    ASSERT_TRUE(WaitForCheck());
    EXPECT_EQ(LastMessage(), kSame);
    EXPECT_FALSE(CoreBasicUI::xUpdateChecker->showAllNotices);
    EXPECT_TRUE(Messages.isEmpty());
    // The startup state is reset so later tests do not start already finalized.
    Startup::_ResetForTesting();
}

} // namespace

#include "app/MenuAccessors.h"
#include "updates/UpdateClients.h"

namespace {

TEST_F(UpdateTest, HelpCheckForUpdatesAsksAndTheTwelveHourTickChecksSilently)
{
    network.Online = false;
    // The menu command asks, so being offline is told in a box.
    EXPECT_TRUE(App()->ChooseMenuItem(HelpCheckForUpdates()));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Cannot check for updates without an internet connection.\n\n"
                                                   "Please connect to the internet and try again.")});

    server.Route("/postback/versioncheck.php", TestReply::Text(200, Product("2.0")));
    TimerCheckWebGlobal tick;
    // ApplicationStartupHandled is still false here, so the tick makes no request.
    tick.Event_Action(); // before start-up has finished: nothing
    EXPECT_TRUE(server.Requests.empty());
    Startup::ApplicationStartupHandled = true;
    tick.Event_Action();
    ASSERT_TRUE(WaitForCheck());
    EXPECT_EQ(LastMessage(), kOlder);
    // The single box is the earlier offline one, so the tick's check was silent.
    EXPECT_EQ(Messages.size(), 1);
    // With checking at startup turned off, a further tick sends no request; the count stays at the
    // one already made.
    CorePreferences::SetPrefsValue(QStringLiteral("CheckUpdatesAtStartup"), false, false, QString());
    tick.Event_Action();
    EXPECT_EQ(server.Requests.size(), 1u);
    Startup::_ResetForTesting();
}

} // namespace

TEST_F(UpdateTest, ReleaseNotesNamingLocalFilesAreShownWithoutOpeningAny)
{
    // ProgramFolderScope and ForbiddenFiles set up files under the resources folder and record any
    // that is opened; the release notes refer to them.
    const ProgramFolderScope program;
    ForbiddenFiles forbidden(program.Resources());
    server.Route("/postback/versioncheck.php",
                 TestReply::Text(200, Product("2.1", "<releasenotes><![CDATA[<p>New</p>"
                                                         + forbidden.PageMarkup().toUtf8() + "]]></releasenotes>")));
    CoreBasicUI::ShowCheckForUpdates(QString(), false);
    ASSERT_TRUE(WaitForCheck());
    const auto windows = UpdateWindows();
    ASSERT_EQ(windows.size(), 1u);
    // Laying out and drawing the notes is what would load anything they refer to.
    LayOutAndDraw(*windows[0]->htmlReleaseNotes());
    EXPECT_EQ(forbidden.Opened(), QStringList());
    EXPECT_TRUE(windows[0]->htmlReleaseNotes()->PlainText().startsWith("New"));
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(UpdateTest, ReleaseNotesOverThePageBudgetGiveWayToAShortPlainText)
{
    std::vector<HostilePage> cases = HostilePages();
    // 5000 nested <b> elements go past the limit of 256 named in the expected refusal.
    cases.push_back({"nesting", QString("<b>").repeated(5000), "elements nest deeper than 256"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Windows from the previous case are closed so that each case counts only its own window.
        for (const auto& w : UpdateWindows()) w->Close();
        page->States.clear();
        log.Lines.clear();
        server.Route(
            "/postback/versioncheck.php",
            TestReply::Text(200, Product("2.1", "<releasenotes><![CDATA[" + c.page.toUtf8() + "]]></releasenotes>")));
        CoreBasicUI::ShowCheckForUpdates(QString(), false);
        ASSERT_TRUE(WaitForCheck());
        const auto windows = UpdateWindows();
        ASSERT_EQ(windows.size(), 1u);
        // Every case replaces the notes with the same short plain text, whatever the page held.
        EXPECT_EQ(windows[0]->htmlReleaseNotes()->PlainText(),
                  "The release notes of this version cannot be shown here.");
        const QString said = QStringLiteral("The release notes cannot be shown: ");
        // The log must give the reason, with the case's refusal text after the fixed prefix; on
        // failure the first 400 characters of the log are printed.
        EXPECT_TRUE(std::any_of(log.Lines.begin(), log.Lines.end(), [&](const QString& line) {
            return line.startsWith(said) && line.contains(QString::fromUtf8(c.refusal));
        })) << log.Lines.join('\n').left(400).toStdString();
    }
    EXPECT_TRUE(Messages.isEmpty());
}
