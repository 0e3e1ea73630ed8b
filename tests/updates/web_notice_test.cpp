// The web-notice check against the local HTTPS server, the notice window's
// id lists, and the twelve-hour tick.
#include "app/App.h"
#include "app/StartupState.h"
#include "platform/gui/Label.h"
#include "platform/gui/PushButton.h"
#include "platform/gui/detail/NativeWidget.h"
#include "platform/system/SystemInfo.h"
#include "platform/values/URLCoding.h"
#include "support/ForbiddenFiles.h"
#include "support/HostilePages.h"
#include "support/ProgramFolderScope.h"
#include "support/OpenWindows.h"
#include "update_fixture.h"
#include "updates/UpdateClients.h"
#include "updates/WebNotices.h"
#include "updates/wndWebNotice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

namespace {

std::vector<std::shared_ptr<wndWebNotice>> NoticeWindows() { return OpenWindowsOf<wndWebNotice>(); }

// Notice("") is a valid notices document with no notice in it, used where a reply must parse but
// show nothing.
QByteArray Notice(const QByteArray& inside) { return "<?xml version=\"1.0\"?><notices>" + inside + "</notices>"; }

QString Pref(const char* key) { return CorePreferences::GetPrefsStrValue(QString::fromLatin1(key)); }
void SetPref(const char* key, const QString& value) { CorePreferences::SetPrefsValue(QString::fromLatin1(key), value); }

// The exact log line written when a 200 body cannot be parsed as XML; the cases compare whole
// lines against it.
const QString kNotParsed = QStringLiteral("WebNotices.PageReceived(); Web Notice XML could not be parsed.");

class WebNoticeTest : public UpdateTest {
protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        CoreWhiteLabel::xWebNoticeChecker = std::make_shared<WebNotices>();
        // Keeps a copy of the original handler so the wrapper still judges the reply before
        // counting it.
        auto judge = CoreWhiteLabel::xWebNoticeChecker->ContentReceived;
        CoreWhiteLabel::xWebNoticeChecker->ContentReceived = [this, judge](HTTPSocketTPX& s, const QString& url,
                                                                           qint64 status, const QString& content) {
            judge(s, url, status, content);
            // Counted only after judging, so once replies rises, any window or log line the reply
            // causes already exists.
            ++replies;
        };
    }
    void TearDown() override
    {
        // Windows close while the checker still exists, so their closing runs with it in place.
        for (const auto& w : NoticeWindows()) w->Close();
        CoreWhiteLabel::xWebNoticeChecker.reset();
        // One test turns debug mode on to get the extra log lines; reset so later tests log
        // normally.
        Startup::CachedDebugMode = false;
        UpdateTest::TearDown();
    }

    // Sends one check and waits until its reply has been judged.
    bool CheckOnce()
    {
        // Compared with the count taken at the start, so CheckOnce works for each case in a loop
        // without resetting replies.
        const int before = replies;
        CoreWhiteLabel::CheckForWebNotices();
        return ProcessEventsUntil([&] { return replies > before; }, 10000);
    }

    int replies = 0;
};

TEST_F(WebNoticeTest, TheRequestNamesTheProductVersionAndSystemAndEndsWithTheTwoFlags)
{
    server.Route("/postback/checkannouncements.php", TestReply::Text(200, Notice("")));
    ASSERT_TRUE(CheckOnce());
    ASSERT_EQ(server.Requests.size(), 1u);
    // The query keeps this order: product, short version (the fixture's 2.0.3), URL-encoded system
    // name and kernel release, then the two flags, each False here.
    EXPECT_EQ(QString::fromLatin1(server.Requests[0].Target),
              QStringLiteral("/postback/checkannouncements.php?productsku=Quillmere%20II&shortversion=2.0.3&osname=")
                  + EncodingToURLMBS(SystemInfo::OSName()) + QStringLiteral("&osversion=")
                  + EncodingToURLMBS(SystemInfo::KernelRelease()) + QStringLiteral("&appstore=False&orbenhall=False"));
    EXPECT_EQ(server.Requests[0].Method, QByteArray("GET"));
}

TEST_F(WebNoticeTest, NothingIsSentWithoutAClientWhileBusyOrOffline)
{
    server.Route("/postback/checkannouncements.php", TestReply::Text(200, Notice("")));
    // Each gate is lifted before the next call, so each of the three calls is blocked by exactly
    // one cause.
    CoreWhiteLabel::xWebNoticeChecker->LikelyBusy = true;
    CoreWhiteLabel::CheckForWebNotices();
    CoreWhiteLabel::xWebNoticeChecker->LikelyBusy = false;
    network.Online = false;
    CoreWhiteLabel::CheckForWebNotices();
    network.Online = true;
    // Holding a reference keeps the checker alive while the global is empty, so only the missing
    // client stops this call.
    auto client = CoreWhiteLabel::xWebNoticeChecker;
    CoreWhiteLabel::xWebNoticeChecker.reset();
    CoreWhiteLabel::CheckForWebNotices();
    // Waits the full time on purpose, so a request sent late would still be seen.
    ProcessEventsUntil([] { return false; }, 200);
    EXPECT_TRUE(server.Requests.empty());
}

TEST_F(WebNoticeTest, EachReplyOpensAWindowForItsIdOrNothing)
{
    const struct {
        const char* name;
        TestReply reply;
        std::optional<qint64> id; // none: no window
        QString page;             // what the window's page shows
        // True only for a 200 whose body is not XML; error statuses never reach the parser, and
        // well-formed XML without a notice is not a failure.
        bool parseLine;           // the always-logged parse failure
    } cases[] = {
        // An error page is not read at all, even one that holds a notice.
        {"404 with no XML", TestReply::Text(404, "<html><body>Not found"), {}, {}, false},
        {"500 holding a notice",
         TestReply::Text(500, Notice("<latestnotice><UUID>5</UUID><message>x</message></latestnotice>")),
         {},
         {},
         false},
        {"200 with no XML", TestReply::Text(200, "<html><body>Moved"), {}, {}, true},
        {"empty body", TestReply::Text(200, ""), {}, {}, true},
        {"no notice", TestReply::Text(200, Notice("<other/>")), {}, {}, false},
        {"id 17",
         TestReply::Text(
             200, Notice("<latestnotice><UUID>17</UUID><message>&lt;p&gt;Hello&lt;/p&gt;</message></latestnotice>")),
         17, "Hello", false},
        {"id 12.9", TestReply::Text(200, Notice("<latestnotice><UUID>12.9</UUID><message>x</message></latestnotice>")),
         12, "x", false},
        {"id -3", TestReply::Text(200, Notice("<latestnotice><UUID>-3</UUID><message>x</message></latestnotice>")), -3,
         "x", false},
        {"id abc", TestReply::Text(200, Notice("<latestnotice><UUID>abc</UUID><message>x</message></latestnotice>")), 0,
         "x", false},
        {"empty id", TestReply::Text(200, Notice("<latestnotice><UUID/><message>x</message></latestnotice>")), 0, "x",
         false},
        {"no id", TestReply::Text(200, Notice("<latestnotice><message>x</message></latestnotice>")), 0, "x", false},
        {"no message", TestReply::Text(200, Notice("<latestnotice><UUID>8</UUID></latestnotice>")), 8, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Lines.clear();
        // Without this, the second and third cases that read as id 0 would find 0 already
        // acknowledged and open no window.
        SetPref("WebNoticesAcknowledged", QString()); // each case's closed window acknowledged its id
        server.Route("/postback/checkannouncements.php", c.reply);
        ASSERT_TRUE(CheckOnce());
        EXPECT_EQ(log.Lines.contains(kNotParsed), c.parseLine);
        const auto windows = NoticeWindows();
        if (!c.id) {
            EXPECT_TRUE(windows.empty());
            continue;
        }
        ASSERT_EQ(windows.size(), 1u);
        // The id is read as a number: "12.9" gives 12, "-3" gives -3, and "abc", an empty field or
        // no field give 0.
        EXPECT_EQ(windows[0]->ThisUUID, *c.id);
        // A window still assigning values has not finished filling its controls.
        EXPECT_FALSE(windows[0]->assigning_values);
        EXPECT_TRUE(windows[0]->Visible());
        EXPECT_EQ(windows[0]->htmlMessage()->PlainText().trimmed(), c.page);
        windows[0]->Close();
    }
    // No case may raise a message to the user, not even the unparsable replies.
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(WebNoticeTest, ANoticeIsShownOncePerIdAndNeverAfterItWasDealtWith)
{
    auto& client = *CoreWhiteLabel::xWebNoticeChecker;
    const QString seventeen = QString::fromUtf8(
        Notice("<latestnotice><UUID>17</UUID><message>a</message></latestnotice>"));
    // Debug mode makes each accepted notice log "Showing Notice...", which is how the second,
    // window-less delivery is still seen to pass.
    Startup::CachedDebugMode = true;
    client.PageReceived(seventeen);
    client.PageReceived(seventeen);
    ASSERT_EQ(NoticeWindows().size(), 1u) << "the open window stands for the notice";
    EXPECT_EQ(log.Lines.count(QStringLiteral("WebNotices.PageReceived(); Showing Notice...")), 2);

    client.PageReceived(QString::fromUtf8(Notice("<latestnotice><UUID>6</UUID></latestnotice>")));
    EXPECT_EQ(NoticeWindows().size(), 2u) << "another notice gets a window of its own";

    // Closing both windows acknowledges ids 17 and 6, so the next delivery of 17 is suppressed.
    for (const auto& w : NoticeWindows()) w->Close();
    client.PageReceived(seventeen);
    EXPECT_TRUE(NoticeWindows().empty()) << "closing acknowledged it";

    // Ids the user ignored, and an empty field read as the id 0.
    SetPref("WebNoticesAcknowledged", QStringLiteral("4,,9"));
    SetPref("WebNoticesIgnored", QStringLiteral("30"));
    client.PageReceived(QString::fromUtf8(Notice("<latestnotice><UUID>x</UUID></latestnotice>")));
    client.PageReceived(QString::fromUtf8(Notice("<latestnotice><UUID>30</UUID></latestnotice>")));
    EXPECT_TRUE(NoticeWindows().empty());
}

TEST_F(WebNoticeTest, ClosingAndIgnoringWriteTheIdListsInOrder)
{
    using Action = void (*)(wndWebNotice&);
    const Action done = [](wndWebNotice& w) { w.btnDone()->Push(); };
    const Action later = [](wndWebNotice& w) { w.btnRemindMeLater()->Push(); };
    const Action ignore = [](wndWebNotice& w) { w.btnIgnore()->Push(); };
    const Action closeBox = [](wndWebNotice& w) { w.Close(); };
    const Action fileClose = [](wndWebNotice& w) { w.HandleMenu(QStringLiteral("FileClose")); };
    const struct {
        const char* name;
        qint64 id;
        Action action;
        std::optional<QString> ackBefore, ignBefore;
        QString ackAfter, ignAfter;
    } cases[] = {
        {"done, nothing stored", 42, done, {}, {}, "42", ""},
        {"remind later appends", 9, later, "5,7", {}, "5,7,9", ""},
        {"close box, already listed", 7, closeBox, "5,7", {}, "5,7", ""},
        {"file close rewrites damaged lists", 9, fileClose, "1,,x", {}, "1,0,0,9", ""},
        {"ignore writes both", 4, ignore, {}, "3", "4", "3,4"},
        {"ignore when already ignored", 4, ignore, {}, "4", "4", "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetPref("WebNoticesAcknowledged", QString());
        SetPref("WebNoticesIgnored", QString());
        if (c.ackBefore) SetPref("WebNoticesAcknowledged", *c.ackBefore);
        if (c.ignBefore) SetPref("WebNoticesIgnored", *c.ignBefore);
        auto window = Window::New<wndWebNotice>();
        window->ThisUUID = c.id;
        window->Show(QString(), false);
        c.action(*window);
        // Each of the five actions closes the window, whichever list it writes.
        EXPECT_TRUE(window->IsClosed());
        EXPECT_EQ(Pref("WebNoticesAcknowledged"), c.ackAfter);
        EXPECT_EQ(Pref("WebNoticesIgnored"), c.ignAfter);
    }
}

TEST_F(WebNoticeTest, TheWindowFitsThePageIntoItsFrameAndOffersItsEditCommands)
{
    auto window = Window::New<wndWebNotice>();
    const auto* page = window->htmlMessage();
    // The page's frame, left, top, width and height, is fixed at 21, 43, 658 and 446.
    EXPECT_EQ((std::array{page->Left(), page->Top(), page->Width(), page->Height()}), (std::array{21, 43, 658, 446}));
    EXPECT_EQ(window->MinimumWidth(), 640);
    EXPECT_EQ(window->MinimumHeight(), 550);
    EXPECT_EQ(window->lblBigInfo()->Text(), QStringLiteral("Important notice from Brindlewick Software!"));
    window->htmlMessage()->LoadTemporaryPageTPX(QStringLiteral("<p>Read me</p>"));
    // Clear is not handled by the page; Select All and Copy are, and together put only the text,
    // without markup, on the desktop clipboard.
    EXPECT_FALSE(window->htmlMessage()->HandleMenu(QStringLiteral("EditClear")));
    EXPECT_TRUE(window->htmlMessage()->HandleMenu(QStringLiteral("EditSelectAll")));
    EXPECT_TRUE(window->htmlMessage()->HandleMenu(QStringLiteral("EditCopy")));
    EXPECT_EQ(desktop.Clipboard, QStringLiteral("Read me"));
    window->Close();
}

// The keyboard goes Ignore, Remind Later, the page, Done, and round again;
// Shift+Tab walks it back.
TEST_F(WebNoticeTest, TabWalksIgnoreRemindLaterThePageAndDone)
{
    auto window = Window::New<wndWebNotice>();
    window->Show(QString(), false);
    // Activating the window lets setFocus below take effect, so the Tab presses reach its widgets.
    window->NativeWindow()->activateWindow();
    // The control whose widget, or a widget inside it, has the focus.
    auto focused = []() -> Control* {
        // Walks up the parents because the focus can sit on a widget inside a control, such as the
        // page's inner view.
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (Control* control = ControlOfWidget(w)) return control;
        return nullptr;
    };
    auto press = [](int key) {
        if (QWidget* focus = QApplication::focusWidget()) {
            // Tab carries "\t" as its text and Backtab none.
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier,
                           key == Qt::Key_Tab ? QStringLiteral("\t") : QString());
            QApplication::sendEvent(focus, &down);
        }
    };
    NativeWidgetOf(window->btnIgnore())->setFocus();
    // Focus changes arrive as events, so the check waits for them to be processed.
    ASSERT_TRUE(ProcessEventsUntil([&] { return focused() == window->btnIgnore(); }));

    // The walk starts from Ignore and ends back on it, proving the cycle wraps.
    const std::vector<Control*> order = {window->btnRemindMeLater(), window->htmlMessage(), window->btnDone(),
                                         window->btnIgnore()};
    for (Control* next : order) {
        press(Qt::Key_Tab);
        ASSERT_EQ(focused(), next) << "Tab went to " << (focused() ? focused()->Name().toStdString() : "nothing")
                                   << ", not to " << next->Name().toStdString();
    }
    // From Ignore, Shift+Tab goes back to Done, the last control before it in the cycle.
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused(), window->btnDone());
    window->Close();
}

// The tick: start-up finished × "CheckUpdatesAtStartup" × "WebNoticesCheckDisabled".
TEST_F(WebNoticeTest, TheTwelveHourTickChecksWhatThePreferencesAsk)
{
    server.Route("/postback/versioncheck.php", TestReply::Text(200, Product("2.0.3")));
    server.Route("/postback/checkannouncements.php", TestReply::Text(200, Notice("")));
    const struct {
        bool started, updates, noticesDisabled;
        QStringList sent;
    } cases[] = {
        {false, true, false, {}},
        {true, true, false, {"/postback/versioncheck.php", "/postback/checkannouncements.php"}},
        {true, false, false, {"/postback/checkannouncements.php"}},
        {true, true, true, {"/postback/versioncheck.php"}},
        {true, false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.started << c.updates << c.noticesDisabled);
        server.Requests.clear();
        // While start-up is unfinished nothing is sent, whatever the two preferences say.
        Startup::ApplicationStartupHandled = c.started;
        CorePreferences::SetPrefsValue(QStringLiteral("CheckUpdatesAtStartup"), c.updates, false, QString());
        CorePreferences::SetPrefsValue(QStringLiteral("WebNoticesCheckDisabled"), c.noticesDisabled, false, QString());
        TimerCheckWebGlobal tick;
        tick.Event_Action();
        // Stops once the expected number of requests has arrived; a case expecting none simply
        // waits 200 instead.
        ProcessEventsUntil([&] { return server.Requests.size() >= size_t(c.sent.size()) && c.sent.size() > 0; },
                           c.sent.isEmpty() ? 200 : 10000);
        // A short extra wait catches any request beyond the expected ones.
        ProcessEventsUntil([] { return false; }, 100);
        QStringList sent;
        for (const auto& r : server.Requests) sent << QString::fromLatin1(r.Target).section('?', 0, 0);
        // Sorted descending, so the version check ("v") comes before the notice check ("c")
        // whatever order they were sent in.
        std::sort(sent.begin(), sent.end(), [](const QString& a, const QString& b) { return a > b; });
        EXPECT_EQ(sent, c.sent);
    }
    // Start-up state is global, so it is reset for the tests that follow.
    Startup::ApplicationStartupHandled = false;
}

} // namespace

TEST_F(WebNoticeTest, ANoticeNamingLocalFilesIsShownWithoutOpeningAny)
{
    const ProgramFolderScope program;
    ForbiddenFiles forbidden(program.Resources());
    const QString page = "<p>Shown</p>" + forbidden.PageMarkup();
    server.Route("/postback/checkannouncements.php",
                 TestReply::Text(200, Notice("<latestnotice><UUID>31</UUID><message>" + page.toHtmlEscaped().toUtf8()
                                             + "</message></latestnotice>")));
    ASSERT_TRUE(CheckOnce());
    const auto windows = NoticeWindows();
    ASSERT_EQ(windows.size(), 1u);
    // Layout and drawing are when the page would load the resources it names, so they must run
    // before the opened-files check.
    LayOutAndDraw(*windows[0]->htmlMessage());
    EXPECT_EQ(forbidden.Opened(), QStringList());
    EXPECT_TRUE(windows[0]->htmlMessage()->PlainText().startsWith("Shown"));
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(WebNoticeTest, ANoticeOverThePageBudgetIsNotShownAndTheLogSaysWhy)
{
    std::vector<HostilePage> cases = HostilePages();
    cases.insert(cases.end(),
                 {
                     {"nesting", QString("<div>").repeated(50000) + "x", "elements nest deeper than 256"},
                     {"size", QString(300 * 1024, u'x'), "the page is 307200 bytes, more than 262144"},
                     {"nested tables", QString("<table><tr><td>").repeated(20) + "x", "tables nest deeper than 6"},
                 });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Lines.clear();
        server.Route("/postback/checkannouncements.php",
                     TestReply::Text(200, Notice("<latestnotice><UUID>41</UUID><message>"
                                                 + c.page.toHtmlEscaped().toUtf8() + "</message></latestnotice>")));
        ASSERT_TRUE(CheckOnce());
        EXPECT_TRUE(NoticeWindows().empty());
        const QString said = QStringLiteral("WebNotices.PageReceived(); The notice cannot be shown: ");
        EXPECT_TRUE(std::any_of(log.Lines.begin(), log.Lines.end(), [&](const QString& line) {
            // The log line must start with the refusal prefix and contain the case's reason; on
            // failure the first 400 characters of the log are shown.
            return line.startsWith(said) && line.contains(QString::fromUtf8(c.refusal));
        })) << log.Lines.join('\n').left(400).toStdString();
    }
    EXPECT_TRUE(Messages.isEmpty());
    // No refused notice was ever shown, so none was acknowledged.
    EXPECT_EQ(Pref("WebNoticesAcknowledged"), QString()) << "a notice never shown was not dealt with";
}
