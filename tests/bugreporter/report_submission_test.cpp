// Send Report against the local HTTPS server: the checks, the form, the
// replies, transport failures, closing the window while a report is on its
// way, and a crash report received.
#include "report_fixture.h"

#include "bugreporter/CrashReportWindow.h"
#include "core/MakerWebSite.h"
#include "platform/files/FileOwners.h"
#include "platform/files/FolderItem.h"
#include "support/DesktopFakes.h"
#include "support/QtPrinting.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// Drives the bug-report panel end to end against a local HTTPS server whose replies each test
// routes. Each case opens a reporter window, fills it with Fill and presses Send Report through
// Send. It then checks the request the server recorded, the panel's page and ticket link, and the
// messages raised into Messages. The fixture's server, network and Messages outlive one loop pass,
// so cases count requests relative to before or clear Messages first. Keys and Field read the
// decoded form, and kFailed is the prefix of the failure messages checked here.
const QString kFailed = QStringLiteral("Report failed to be submitted!\n\n");

// Keeps the posted order and any repeated names, so comparing with a list checks both which fields
// were sent and their sequence.
QStringList Keys(const QList<QPair<QString, QString>>& form)
{
    QStringList keys;
    for (const auto& pair : form) keys << pair.first;
    return keys;
}

// Returns the first value under the key. The sentinel text lets a check tell a field that is
// absent from one sent empty, as crashlog and systemprofile are in some cases.
QString Field(const QList<QPair<QString, QString>>& form, const QString& key)
{
    for (const auto& pair : form)
        if (pair.first == key) return pair.second;
    return QStringLiteral("<missing>");
}

class ReportSubmission : public ReportTest {
protected:
    // Fills the form, presses Send Report and waits for the panel to settle.
    void Send(ccBugReporter* panel, bool profile = false)
    {
        // The box is set on every send, so a later Send without the flag clears a box an earlier
        // send ticked.
        panel->chkIncludeProfile()->SetValue(profile);
        panel->btnSubmitReport()->Push();
        // IsReporting stays true until the reply or error has been handled. An ASSERT in a helper
        // returns only from the helper, so after a 20000 ms timeout the calling test carries on
        // with the failure already recorded.
        ASSERT_TRUE(ProcessEventsUntil([&] { return !panel->IsReporting(); }, 20000));
    }
    // Sets the four fields a report needs. Callers pass another mail to exercise the address
    // check, or to show the address is posted as typed.
    void Fill(ccBugReporter* panel, const QString& mail = QStringLiteral("ann@example.com"))
    {
        panel->txtName()->SetText(QStringLiteral("Ann Lee"));
        panel->txtEMail()->SetText(mail);
        panel->txtNameOfFeature()->SetText(QStringLiteral("The lamp"));
        panel->txtReproducing()->SetText(QStringLiteral("Click the lamp."));
    }
};

} // namespace

TEST_F(ReportSubmission, TheFormCarriesItsFieldsInOrderForEachStyleAndProfileBox)
{
    // One route serves all six sends. The word after success becomes the ticket link checked
    // below.
    server.Route("/postback/bugreporter.php", TestReply::Text(200, "success https://example.com/ticket/7"));
    // This preference must come back inside the base64 XML posted as filedata, which shows the
    // preference store travels with the report.
    CorePreferences::SetPrefsValue(QStringLiteral("ReportProbe"), QStringLiteral("probe value"));
    // The full expected field order. Keys compares the whole list, so an added, dropped or moved
    // field fails every combination.
    const QStringList order = {"reporttype", "appname", "appversion", "sysversion", "systemprofile",    "name",
                               "email",      "subject", "message",    "crashlog",   "contact_us_style", "filedata",
                               "filename"};
    // Style 0 opens with no crash text and the two other styles carry one; with the profile box on
    // and off this makes six sends, each from a new window.
    for (const qint64 style : {0, 1, -1}) {
        for (const bool profile : {false, true}) {
            SCOPED_TRACE(QStringLiteral("style %1, profile %2").arg(style).arg(profile).toStdString());
            auto window = Open<wndBugReporterFloating>(style, style == 0 ? QString() : QStringLiteral("the crash"));
            ccBugReporter* panel = window->myBugReporter();
            Fill(panel);
            // The server keeps every request of the test, so the count taken before the send must
            // grow by exactly one.
            const size_t before = server.Requests.size();
            Send(panel, profile);
            ASSERT_EQ(server.Requests.size(), before + 1);
            const TestRequest& request = server.Requests.back();
            EXPECT_EQ(request.Method, "POST");
            EXPECT_EQ(request.Path, "/postback/bugreporter.php");
            EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
            const auto form = DecodeForm(request.Body);
            EXPECT_EQ(Keys(form), order);
            EXPECT_EQ(Field(form, "reporttype"), "bugreport");
            EXPECT_EQ(Field(form, "appname"), "Quillmere II");
            EXPECT_EQ(Field(form, "appversion"), "2.0.3");
            EXPECT_EQ(Field(form, "name"), "Ann Lee");
            EXPECT_EQ(Field(form, "email"), "ann@example.com");
            EXPECT_EQ(Field(form, "subject"), "The lamp");
            EXPECT_EQ(Field(form, "message"), "Click the lamp.");
            // crashlog is always posted, but empty for style 0, which has no crash text.
            EXPECT_EQ(Field(form, "crashlog"), style == 0 ? "" : "the crash");
            EXPECT_EQ(Field(form, "contact_us_style"), style == 0 ? "y" : "n");
            const QString sent = Field(form, "systemprofile");
            // With the box ticked, the profile runs from the basic section through the detailed
            // one and ends with the tool's single line of output.
            if (profile) {
                EXPECT_TRUE(sent.startsWith("==> Basic Information <==")) << sent.toStdString();
                EXPECT_TRUE(sent.endsWith("==> Detailed Information <==\ntool says hi\n")) << sent.toStdString();
            } else {
                EXPECT_EQ(sent, "");
            }
            // The base64 is wrapped into lines of at most 76 characters, and the lines are joined
            // again before decoding.
            const QStringList base64Lines = Field(form, "filedata").split('\n');
            for (const QString& line : base64Lines) EXPECT_LE(line.size(), 76);
            const QString xml = QString::fromUtf8(QByteArray::fromBase64(base64Lines.join("").toLatin1()));
            // The preference value is stored percent-encoded, so the space arrives as %20.
            EXPECT_TRUE(xml.contains("<ReportProbe datatype=\"String\">probe%20value</ReportProbe>"))
                << xml.toStdString();
            EXPECT_EQ(Field(form, "filename"), "com.halverstone.QuillmereII.xml");
            // Page 2 is where the panel settles after a successful send. The link is the text
            // after success in the reply.
            EXPECT_EQ(panel->panMain()->Value(), 2);
            EXPECT_EQ(panel->SupportTicketLink(), "https://example.com/ticket/7");
            window->Close();
        }
    }
    // None of the six sends raised a message.
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join("|").toStdString();
}

// Whatever crash text a panel holds, the "crashlog" it sends names no folder
// of the player's: each frame is named without its folders, and the home and
// login are written out of every other line.
TEST_F(ReportSubmission, TheSentCrashLogNamesNoFolderOfThePlayers)
{
    server.Route("/postback/bugreporter.php", TestReply::Text(200, "success"));
    // The real home and login go into the crash text, so the check holds on whatever machine and
    // account runs the test.
    const QString home = QDir::homePath();
    const QString login = FileOwners::UserName(::geteuid());
    // A home of "/" would match the start of every path and leave the expected text meaningless.
    ASSERT_GT(home.size(), 1);
    // Frame one sits in a folder named after the login, and frame two in a hidden folder under
    // home. The note line is a plain path. The expected text drops the frames' folders and
    // bracketed addresses, shows _Z5_Mainv as _Main(), and writes the home in the note as ~.
    const QString log = "Version: 2.0.3\nException Type: SIGSEGV @ 0x0\n\n" + home + "/Games (" + login
                        + ")/QuillmereII(_Z5_Mainv+0xd1)[0x5628df655881]\n" + home
                        + "/.local/lib/quillmere2/QuillmereII(+0x24e8f0)[0x5628df7b58f0]\nnote: " + home
                        + "/Saves/a.qre";
    // Only the styles that carry a crash text.
    for (const qint64 style : {1, -1}) {
        SCOPED_TRACE(style);
        auto window = Open<wndBugReporterFloating>(style, log);
        Fill(window->myBugReporter());
        Send(window->myBugReporter());
        EXPECT_EQ(Field(DecodeForm(server.Requests.back().Body), "crashlog"),
                  "Version: 2.0.3\nException Type: SIGSEGV @ 0x0\n\nQuillmereII(_Main()+0xd1)\n"
                  "QuillmereII(+0x24e8f0)\nnote: ~/Saves/a.qre");
        window->Close();
    }
}

TEST_F(ReportSubmission, TextsTravelIntactAndEmptyStepsGetTheirStandIn)
{
    server.Route("/postback/bugreporter.php", TestReply::Text(200, "success"));
    // Each typed text goes into both the subject and the message. Characters form encoding must
    // escape (+ & = % # ?) and multi-byte text must come back unchanged after decoding. A lone
    // space counts as text; only an empty message is replaced.
    const struct {
        QString typed, sent;
    } cases[] = {
        {"a+b & c=d", "a+b & c=d"},
        {QString::fromUtf8("Grüße, 日本 😀"), QString::fromUtf8("Grüße, 日本 😀")},
        {"100% sure?#x", "100% sure?#x"},
        {" ", " "},
        {"", "No information from the user provided."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        auto window = Open<wndBugReporterInteractive>(0);
        ccBugReporter* panel = window->myBugReporter();
        Fill(panel, QStringLiteral("  ann@example.com  "));
        panel->txtNameOfFeature()->SetText(c.typed);
        panel->txtReproducing()->SetText(c.typed);
        Send(panel);
        const auto form = DecodeForm(server.Requests.back().Body);
        EXPECT_EQ(Field(form, "subject"), c.typed);
        EXPECT_EQ(Field(form, "message"), c.sent);
        EXPECT_EQ(Field(form, "email"), "  ann@example.com  ") << "sent as typed";
        window->Close();
    }
}

TEST_F(ReportSubmission, RepliesAreReadForStatusAndTheWordSuccess)
{
    // Success needs an accepted status (200 and 201 pass here, 500 fails even with success in the
    // body) and the word success in any case. The link is the next word after the first success,
    // trimmed of the trailing space and newline, so "twice" yields A. A failure shows kFailed
    // followed by the body.
    const struct {
        const char* name;
        TestReply reply;
        int page;
        QString link;
        QString message;
    } cases[] = {
        {"link", TestReply::Text(200, "ok success https://example.com/t/1 \n"), 2, "https://example.com/t/1", ""},
        {"upper case", TestReply::Text(201, "SUCCESS"), 2, "", ""},
        {"twice", TestReply::Text(200, "success A success B"), 2, "A", ""},
        {"no success", TestReply::Text(200, "<b>database down</b>"), 0, "", kFailed + "<b>database down</b>"},
        {"500 unsuccessful", TestReply::Text(500, "unsuccessful"), 0, "", kFailed + "unsuccessful"},
        {"500 success", TestReply::Text(500, "success"), 0, "", kFailed + "success"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Route("/postback/bugreporter.php", c.reply);
        // Cleared for each case, so a case's expected message is compared alone.
        Messages.clear();
        auto window = Open<wndBugReporterInteractive>(0);
        ccBugReporter* panel = window->myBugReporter();
        Fill(panel);
        Send(panel);
        EXPECT_EQ(panel->panMain()->Value(), c.page);
        EXPECT_EQ(panel->SupportTicketLink(), c.link);
        EXPECT_EQ(Messages.join("|"), c.message);
        // The typed name survives both success and failure.
        EXPECT_EQ(panel->txtName()->Text(), "Ann Lee") << "the form keeps what was typed";
        window->Close();
    }
}

TEST_F(ReportSubmission, ALongFailedReplyIsShownCutShort)
{
    // A 100000-byte body that fails: the message shown must be cut to under 3000 characters and
    // end with "...".
    server.Route("/postback/bugreporter.php", TestReply::Text(200, QByteArray(100000, 'x')));
    auto window = Open<wndBugReporterInteractive>(0);
    Fill(window->myBugReporter());
    Send(window->myBugReporter());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_LT(Messages[0].size(), 3000);
    EXPECT_TRUE(Messages[0].endsWith("..."));
}

TEST_F(ReportSubmission, TransportFailuresLeaveTheFormWithTheError)
{
    // A second server constructed with false, whose certificate the client does not trust. Any
    // request it records would mean a body was sent before the certificate check.
    HttpsTestServer untrusted(false);
    const struct {
        const char* name;
        QString host;
    } cases[] = {
        {"certificate nobody trusts", untrusted.HostAndPort()},
        {"nobody listening", QStringLiteral("127.0.0.1:1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sends in this iteration go to c.host while the scope lives.
        MakerHostScope elsewhere(c.host);
        Messages.clear();
        auto window = Open<wndBugReporterInteractive>(0);
        Fill(window->myBugReporter());
        Send(window->myBugReporter());
        EXPECT_EQ(window->myBugReporter()->panMain()->Value(), 0);
        ASSERT_EQ(Messages.size(), 1);
        // The transport error text follows kFailed after "Error: ", and the form stays on page 0.
        EXPECT_TRUE(Messages[0].startsWith(kFailed + "Error: ")) << Messages[0].toStdString();
        EXPECT_TRUE(untrusted.Requests.empty()) << "nothing is sent to a server that fails the check";
    }
}

TEST_F(ReportSubmission, TheChecksSendNothing)
{
    server.Route("/postback/bugreporter.php", TestReply::Text(200, "success"));
    const struct {
        const char* name;
        QString mail;
        bool online;
        QString message;
    } cases[] = {
        {"no address", "", true, "Sorry, we cannot submit this report as you have not specified an e-mail address"},
        {"blanks", " \t ", true, "Sorry, we cannot submit this report as you have not specified an e-mail address"},
        {"offline", "ann@example.com", false,
         "Failed to submit report as no internet connection was found.\n\n"
         "Please connect to the internet and try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Messages.clear();
        // The faked network reports offline for the third case only.
        network.Online = c.online;
        auto window = Open<wndBugReporterInteractive>(0);
        ccBugReporter* panel = window->myBugReporter();
        Fill(panel, c.mail);
        // Pushed directly rather than through Send, because a refused report never starts
        // reporting and IsReporting would not change.
        panel->btnSubmitReport()->Push();
        // A predicate that never holds simply pumps events for 100 ms, so any work queued by the
        // push gets its chance to run.
        ProcessEventsUntil([] { return false; }, 100);
        EXPECT_EQ(panel->panMain()->Value(), 0);
        // No profiler thread was started for a refused report.
        EXPECT_EQ(panel->xSystemProfilerThread(), nullptr);
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages[0].startsWith(c.message)) << Messages[0].toStdString();
    }
    // After all three cases, the server has still received nothing.
    EXPECT_TRUE(server.Requests.empty());
}

TEST_F(ReportSubmission, AProfileThatFailsStillSendsTheReport)
{
    server.Route("/postback/bugreporter.php", TestReply::Text(200, "success"));
    // Reading the profile input throws, yet the report is still posted, with an empty
    // systemprofile, and the panel reaches the success page.
    FakeProfileInput failing([]() -> ProfileInput { throw std::runtime_error("no /proc here"); });
    auto window = Open<wndBugReporterInteractive>(0);
    Fill(window->myBugReporter());
    Send(window->myBugReporter(), true);
    ASSERT_EQ(server.Requests.size(), 1u);
    EXPECT_EQ(Field(DecodeForm(server.Requests[0].Body), "systemprofile"), "");
    EXPECT_EQ(window->myBugReporter()->panMain()->Value(), 2);
}

TEST_F(ReportSubmission, ClosingTheWindowMidFlightStopsEverything)
{
    // The reply never finishes: the connection stays open after a few bytes.
    TestReply stalled = TestReply::Text(200, "success https://example.com/late");
    // The server sends three bytes of the reply and then keeps the connection open, so the request
    // never completes.
    stalled.StallAfter = 3;
    server.Route("/postback/bugreporter.php", stalled);
    auto window = Open<wndBugReporterInteractive>(0);
    ccBugReporter* panel = window->myBugReporter();
    Fill(panel);
    panel->btnSubmitReport()->Push();
    // Page 1, the sending page, shows as soon as the button is pushed, before any event is
    // processed.
    EXPECT_EQ(panel->panMain()->Value(), 1);
    // Close only once the server has the request, so the close lands while the reply is pending.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !server.Requests.empty(); }, 10000));
    // Closing must drop the profiler thread and switch off the timer that polls for it, at once.
    window->Close();
    EXPECT_EQ(window->myBugReporter()->xSystemProfilerThread(), nullptr);
    EXPECT_EQ(window->myBugReporter()->tmrThreadCheckFinished()->RunMode(), Timer::ModeOff);
    // 300 ms of events after the close: a late reply or error must raise no message.
    ProcessEventsUntil([] { return false; }, 300);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ReportSubmission, ClosingWhileTheProfileIsGatheredStopsTheWorker)
{
    server.Route("/postback/bugreporter.php", TestReply::Text(200, "success"));
    // The tool would run for a minute; closing must not wait for it. It leaves
    // a mark once it runs, so the window closes while the worker waits on it.
    const QTemporaryDir marks;
    const QString started = marks.filePath(QStringLiteral("started"));
    // The shell gets the mark's path as $0, creates the empty file, then replaces itself with a
    // 60-second sleep. The tool's 30000 ms limit is longer than the 200 ms the test waits after
    // closing, so only the close can end it.
    BugReporter::SystemProfileTool() = BugReporter::ProfileTool{
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral(": > \"$0\"; exec sleep 60"), started}, 30000};
    auto window = Open<wndBugReporterInteractive>(0);
    ccBugReporter* panel = window->myBugReporter();
    Fill(panel);
    panel->chkIncludeProfile()->SetValue(true);
    panel->btnSubmitReport()->Push();
    // Waiting for the mark makes the close happen while the worker is blocked on the tool.
    ASSERT_TRUE(ProcessEventsUntil([&] { return QFile::exists(started); }, 60000)) << "the tool never ran";
    window->Close();
    EXPECT_EQ(window->myBugReporter()->xSystemProfilerThread(), nullptr);
    ProcessEventsUntil([] { return false; }, 200);
    // The profile never finished, so the report was never posted.
    EXPECT_TRUE(server.Requests.empty());
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ReportSubmission, AStoreThatCannotBeReadLeavesTheFileOut)
{
    server.Route("/postback/bugreporter.php", TestReply::Text(200, "success"));
    // With the store marked unloaded, the form ends at contact_us_style and carries neither
    // filedata nor filename.
    CorePreferences::PrefsLoaded = false;
    auto window = Open<wndBugReporterInteractive>(0);
    Fill(window->myBugReporter());
    Send(window->myBugReporter());
    ASSERT_EQ(server.Requests.size(), 1u);
    EXPECT_EQ(Keys(DecodeForm(server.Requests[0].Body)),
              (QStringList{"reporttype", "appname", "appversion", "sysversion", "systemprofile", "name", "email",
                           "subject", "message", "crashlog", "contact_us_style"}));
}

TEST_F(ReportSubmission, SendingAgainAfterAFailurePostsANewForm)
{
    // The first send gets 503 and fails; the route is then replaced with a success.
    server.Route("/postback/bugreporter.php", TestReply::Text(503, "busy"));
    auto window = Open<wndBugReporterInteractive>(0);
    ccBugReporter* panel = window->myBugReporter();
    Fill(panel);
    Send(panel);
    EXPECT_EQ(panel->panMain()->Value(), 0);
    server.Route("/postback/bugreporter.php", TestReply::Text(200, "success https://example.com/t/2"));
    panel->txtNameOfFeature()->SetText("second try");
    Send(panel);
    ASSERT_EQ(server.Requests.size(), 2u);
    // The second post carries the edited subject, so the form is built anew from the current
    // fields.
    EXPECT_EQ(Field(DecodeForm(server.Requests[1].Body), "subject"), "second try");
    EXPECT_EQ(panel->panMain()->Value(), 2);
    // Only the first send raised a message.
    EXPECT_EQ(Messages, QStringList{kFailed + "busy"});
}

// A crash report the server received answers the crash window: its report
// file goes at once, while the window still shows. One that failed to go
// leaves the file for the player's next step.
TEST_F(ReportSubmission, AReceivedCrashReportAnswersTheCrashWindow)
{
    const struct {
        const char* name;
        TestReply reply;
        bool answered;
    } cases[] = {
        {"received", TestReply::Text(200, "success"), true},
        {"refused", TestReply::Text(500, "unsuccessful"), false},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath("Quillmere II_1_2.crash");
    // Modal windows shown during ShowCrashWindowOverReport are passed to modal.Answer instead of
    // waiting for input.
    AnsweringModalLoop modal;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Route("/postback/bugreporter.php", c.reply);
        QFile report(path);
        // The empty report file is created again for each case, since the received case deletes
        // it.
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
        report.close();
        bool keptWhileShown = false;
        // A window that is not a reporter is a message the panel raised and is just closed. The
        // reporter is filled and sent, the file is checked while the window still shows, and then
        // closing is requested.
        modal.Answer = [&](Window& shown) {
            auto* crash = dynamic_cast<wndBugReporter*>(&shown);
            if (!crash) {
                shown.Close(); // a message of the panel's
                return;
            }
            ccBugReporter* panel = crash->myBugReporter();
            Fill(panel);
            Send(panel);
            keptWhileShown = QFile::exists(path);
            shown._CloseRequested(true);
        };
        BugReporter::ShowCrashWindowOverReport(QStringLiteral("the crash"), std::make_shared<FolderItem>(path));
        // Received: the file is gone while the window still shows and remains gone. Refused: the
        // file is kept both times.
        EXPECT_NE(keptWhileShown, c.answered);
        EXPECT_NE(QFile::exists(path), c.answered);
    }
}
