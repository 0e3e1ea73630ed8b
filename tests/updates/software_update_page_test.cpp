// The Software Update page follows a running check and shows the stored outcome.
#include "update_fixture.h"

#include "core/ExtensionDate.h"
#include "platform/gui/Label.h"
#include "platform/gui/Window.h"
#include "platform/gui/ProgressBar.h"
#include "platform/gui/PushButton.h"
#include "updates/ccSoftwareUpdate.h"

namespace {

// A window holding one page, as the preferences window does.
class PageWindow : public Window {
public:
    // Making the page through AddControl in CreateControls is what registers it with
    // CoreWhiteLabel::xUpdateGUIs: after SetUp has emptied that list, creating this window leaves
    // exactly one entry in it.
    void CreateControls() override { Page = AddControl<ccSoftwareUpdate>(); }
    ccSoftwareUpdate* Page = nullptr;
};

class PageTest : public UpdateTest {
protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        // Emptying the list before the window is made means any entry counted later in these tests
        // was added by creating this window.
        CoreWhiteLabel::xUpdateGUIs.clear();
        window = Window::New<PageWindow>();
        pageControl = window->Page;
        // The page stays in the fan-out only while its window is open; the closing test drops it
        // by calling Close on this window.
        window->Show();
    }
    std::shared_ptr<PageWindow> window;
    ccSoftwareUpdate* pageControl = nullptr;
};

TEST_F(PageTest, OpeningShowsTheStoredOutcomeAndTime)
{
    EXPECT_EQ(pageControl->lblDescription()->Text(),
              QStringLiteral("Software Update checks for new and updated versions of Quillmere II by requesting "
                             "information from our website."));
    EXPECT_EQ(pageControl->lblSoftwareUpdateBigStatus()->Text(), QStringLiteral("Not checked."));
    EXPECT_EQ(pageControl->lblSoftwareUpdateSmallStatus()->Text(), QStringLiteral("Last Checked: Never"));
    EXPECT_EQ(pageControl->Height(), 215);

    // The message and the time are stored before LoadSettings, which reads both back into the two
    // status labels.
    const DateTime when = DateTime::Now();
    CorePreferences::SetPrefsValue(QStringLiteral("SoftwareUpdateLastMsg"),
                                   QStringLiteral("No new software updates were available."));
    CorePreferences::SetPrefsValue(QStringLiteral("SoftwareUpdateLastCheck"), std::optional<DateTime>(when));
    pageControl->LoadSettings();
    EXPECT_EQ(pageControl->lblSoftwareUpdateBigStatus()->Text(),
              QStringLiteral("No new software updates were available."));
    // The expected small status uses ExtensionDate::NiceDateTPX with both flags true, so it
    // matches the page's date format on any machine and at any time of day.
    EXPECT_EQ(pageControl->lblSoftwareUpdateSmallStatus()->Text(),
              QStringLiteral("Last Checked: ") + ExtensionDate::NiceDateTPX(when, true, true));
}

TEST_F(PageTest, CheckNowRunsACheckThatThePageFollows)
{
    // The reply posts version 2.0.3, the installed version, so the check is expected to end in the
    // "no new updates" outcome.
    server.Route("/postback/versioncheck.php", TestReply::Trickle(Product("2.0.3"), 20, 20));
    // One registered page is required; otherwise the states checked below could come from another
    // page.
    ASSERT_EQ(CoreWhiteLabel::xUpdateGUIs.size(), 1u);
    // The four expectations that follow hold before any events are processed, so Push itself must
    // disable the button, show the bar, hide the small status and set "Checking...".
    pageControl->btnUpdateCheck()->Push();
    EXPECT_FALSE(pageControl->btnUpdateCheck()->Enabled());
    EXPECT_TRUE(pageControl->progUpdates()->Visible());
    EXPECT_FALSE(pageControl->lblSoftwareUpdateSmallStatus()->Visible());
    EXPECT_EQ(pageControl->lblSoftwareUpdateBigStatus()->Text(), QStringLiteral("Checking..."));
    // The button becoming enabled again marks the end of the check; the wait gives up after 10000
    // ms.
    ASSERT_TRUE(ProcessEventsUntil([&] { return pageControl->btnUpdateCheck()->Enabled(); }, 10000));
    EXPECT_FALSE(pageControl->progUpdates()->Visible());
    EXPECT_TRUE(pageControl->lblSoftwareUpdateSmallStatus()->Visible());
    EXPECT_EQ(pageControl->lblSoftwareUpdateBigStatus()->Text(),
              QStringLiteral("No new software updates were available."));
    EXPECT_EQ(pageControl->progUpdates()->Maximum(), 100);
    // After a check started from this page, the small status is expected not to start with "Last
    // Checked".
    EXPECT_FALSE(pageControl->lblSoftwareUpdateSmallStatus()->Text().startsWith(QStringLiteral("Last Checked")));
    // The user asked: the outcome was also told.
    EXPECT_EQ(Messages, QStringList{QStringLiteral(
                            "Software Update check has been run.\n\nNo new software updates were available.")});
}

TEST_F(PageTest, CheckNowStaysCentredTruncatingTowardZero)
{
    // Every pair fits left = (width - 110) / 2 with C++ integer division. For example, 109 gives
    // -1 / 2 = 0, where flooring would give -1, and 107 gives -3 / 2 = -1.
    for (const auto& [width, left] : {std::pair{481, 185}, {107, -1}, {109, 0}, {600, 245}}) {
        pageControl->SetWidth(width);
        EXPECT_EQ(pageControl->btnUpdateCheck()->Left(), left) << width;
    }
}

TEST_F(PageTest, AClosedWindowsPageLeavesTheFanOut)
{
    // Only the close comes before the progress call, so the fan-out itself must find the page's
    // window closed and remove the page.
    window->Close();
    CoreWhiteLabel::SoftwareUpdateProgress(0, 100, true, QStringLiteral("Checking..."));
    EXPECT_TRUE(CoreWhiteLabel::xUpdateGUIs.empty());
    // A second window adds its own page to the emptied list, which shows that registration still
    // works after a removal.
    auto other = Window::New<PageWindow>();
    EXPECT_EQ(CoreWhiteLabel::xUpdateGUIs.size(), 1u);
    // Releasing the window here keeps its page from outliving the test.
    other.reset();
}

} // namespace
