// The rating prompt: its 14-day rule on stored dates, the day count it shows,
// and its three answers.
#include "DialogsFixture.h"

#include "dialogs/LibraryWindows.h"
#include "dialogs/wndRate.h"
#include "platform/gui/Label.h"
#include "platform/gui/PushButton.h"
#include "platform/runtime/Application.h"
#include "support/ManualClocks.h"
#include "support/RecordingHost.h"
#include "support/TimeZoneScope.h"

#include <gtest/gtest.h>

namespace {

// Every open rating prompt, in window order.
std::vector<std::shared_ptr<wndRate>> Prompts()
{
    std::vector<std::shared_ptr<wndRate>> prompts;
    Application* app = Application::Current();
    for (int i = 0; i < app->WindowCount(); ++i)
        if (auto prompt = std::dynamic_pointer_cast<wndRate>(app->Window(i))) prompts.push_back(prompt);
    return prompts;
}

class RatingPrompt : public DialogsTest {
protected:
    // Stores the date wrapped in a filled optional. An empty optional clears the key, as the tests
    // do for AppStoreRateLastAsk.
    static void StoreDate(const QString& key, const DateTime& date)
    {
        CorePreferences::SetPrefsValue(key, std::optional<DateTime>(date));
    }
    // Lets the library decide whether to show the prompt, and returns it or null. More than one
    // prompt fails the check.
    std::shared_ptr<wndRate> Ask()
    {
        CoreBasicUI::AskToRate();
        auto prompts = Prompts();
        EXPECT_LE(prompts.size(), 1u);
        return prompts.empty() ? nullptr : prompts.front();
    }

    // A fixed zone with a summer-time change, so day counts and the summer-time cases do not
    // depend on the machine's zone.
    TimeZoneScope zone{"CET-1CEST,M3.5.0,M10.5.0/3"};
    // The manual clock starts at the real current time. `now` is a reference into it, so assigning
    // to `now` moves the clock the code reads.
    ManualWallClock wallClock{DateTime::Now()};
    DateTime& now = wallClock.Time;
};

} // namespace

TEST_F(RatingPrompt, ThePromptIsDueOnlyStrictlyMoreThan14DaysAfterTheReference)
{
    struct Case {
        const char* what;
        DateTime firstStart;
        std::optional<DateTime> lastAsk;
        DateTime now;
        bool shown;
    };
    const DateTime winter(2026, 1, 5, 10, 0);
    const Case cases[] = {
        {"exactly 14 days", winter, std::nullopt, DateTime(2026, 1, 19, 10, 0), false},
        {"14 days and a minute", winter, std::nullopt, DateTime(2026, 1, 19, 10, 1), true},
        {"13 days", winter, std::nullopt, DateTime(2026, 1, 18, 12, 0), false},
        // Summer time began on 29 March: 14 x 24 hours after 20 March 10:00 is 3 April 11:00.
        {"across summer time, not yet", DateTime(2026, 3, 20, 10, 0), std::nullopt, DateTime(2026, 4, 3, 11, 0), false},
        {"across summer time, due", DateTime(2026, 3, 20, 10, 0), std::nullopt, DateTime(2026, 4, 3, 11, 1), true},
        {"the last showing decides", winter, DateTime(2026, 2, 1, 9, 0), DateTime(2026, 2, 15, 9, 0), false},
        {"14 days after the last showing", winter, DateTime(2026, 2, 1, 9, 0), DateTime(2026, 2, 15, 9, 1), true},
        {"a reference in the future", DateTime(2027, 1, 1, 0, 0), std::nullopt, DateTime(2026, 6, 1, 0, 0), false},
    };
    // Each case stores the first start, then sets or clears the last showing before asking.
    for (const Case& c : cases) {
        StoreDate(CorePreferences::FirstStartDateKey, c.firstStart);
        if (c.lastAsk)
            StoreDate(QStringLiteral("AppStoreRateLastAsk"), *c.lastAsk);
        else
            CorePreferences::SetPrefsValue(QStringLiteral("AppStoreRateLastAsk"), std::optional<DateTime>());
        now = c.now;
        std::shared_ptr<wndRate> prompt = Ask();
        EXPECT_EQ(bool(prompt), c.shown) << c.what;
        const std::optional<DateTime> stored = CorePreferences::GetPrefsDateValue(QStringLiteral("AppStoreRateLastAsk"),
                                                                                  std::nullopt, QString());
        if (c.shown) {
            ASSERT_TRUE(stored) << c.what;
            // A shown prompt stores the current clock, to the second, as the last showing. That
            // becomes the next reference.
            EXPECT_EQ(stored->WholeSecondsFrom1970(), c.now.WholeSecondsFrom1970()) << c.what;
            EXPECT_TRUE(prompt->Visible()) << c.what;
            prompt->Close();
        } else {
            // When nothing is shown, the last showing is present only when the case stored one.
            EXPECT_EQ(bool(stored), bool(c.lastAsk)) << c.what << ": nothing is written";
        }
    }
}

TEST_F(RatingPrompt, EitherAnswerThatEndsItKeepsThePromptAway)
{
    StoreDate(CorePreferences::FirstStartDateKey, DateTime(2026, 1, 5, 10, 0));
    now = DateTime(2026, 6, 1, 10, 0);
    // Either flag alone suppresses a prompt that is long due. Each flag is cleared after its
    // round, so only one is set at a time.
    for (const char* key : {"AppStoreRateDontAskAgain", "HasRated"}) {
        CorePreferences::SetPrefsValue(key, true, false, QString());
        EXPECT_FALSE(Ask()) << key;
        EXPECT_FALSE(IsStored(QStringLiteral("AppStoreRateLastAsk"))) << key;
        CorePreferences::SetPrefsValue(key, false, false, QString());
    }
    // With both flags cleared the prompt appears, proving each flag alone had blocked it.
    EXPECT_TRUE(Ask());
}

TEST_F(RatingPrompt, TheDayCountIsOfWallClockDaysSinceTheFirstStart)
{
    struct Case {
        DateTime firstStart;
        DateTime now;
        const char* text;
    };
    // The 13 case is one hour short of 14 days, so partial days are dropped. The third case loses
    // an hour at the summer-time change yet counts 15 calendar days.
    for (const Case& c : {Case{DateTime(2026, 1, 5, 10, 0), DateTime(2026, 2, 3, 10, 0), "29"},
                          Case{DateTime(2026, 1, 5, 10, 0), DateTime(2026, 1, 19, 9, 0), "13"},
                          // Less than 15 x 24 hours, but 15 days on the wall clock.
                          Case{DateTime(2026, 3, 20, 10, 0), DateTime(2026, 4, 4, 10, 0), "15"}}) {
        StoreDate(CorePreferences::FirstStartDateKey, c.firstStart);
        CorePreferences::SetPrefsValue(QStringLiteral("AppStoreRateLastAsk"), std::optional<DateTime>());
        now = c.now;
        // Built directly rather than through Ask, so the day text is checked whatever the 14-day
        // rule says.
        auto prompt = Window::New<wndRate>();
        EXPECT_EQ(prompt->lblSmallInfo()->Text(), QString("You have been using Quillmere II for %1 days.").arg(c.text));
        prompt->Close();
    }
    auto prompt = Window::New<wndRate>();
    EXPECT_EQ(prompt->lblBigInfo()->Text(), "If you enjoy using Quillmere II, would you mind taking a moment to rate "
                                            "it? It won't take more than a minute. Thanks for your support!");
}

TEST_F(RatingPrompt, TheThreeAnswers)
{
    struct Case {
        PushButton* (wndRate::*button)() const;
        const char* storedKey;
        bool opensPage;
    };
    StoreDate(CorePreferences::FirstStartDateKey, DateTime(2026, 1, 5, 10, 0));
    for (const Case& c :
         {Case{&wndRate::btnNotNow, nullptr, false}, Case{&wndRate::btnDontAskAgain, "AppStoreRateDontAskAgain", false},
          Case{&wndRate::btnRate, "HasRated", true}}) {
        RecordingHost host;
        // The last showing is cleared each round, and the first start lies well over 14 days back,
        // so the prompt is due again.
        CorePreferences::SetPrefsValue(QStringLiteral("AppStoreRateLastAsk"), std::optional<DateTime>());
        now = DateTime(2026, 6, 1, 10, 0);
        std::shared_ptr<wndRate> prompt = Ask();
        ASSERT_TRUE(prompt);
        const QStringList before = StoredValues();
        (prompt.get()->*c.button)()->Push();
        EXPECT_TRUE(Prompts().empty());
        if (c.storedKey) {
            EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(c.storedKey, QString(), false)) << c.storedKey;
            // The flag is reset so it does not block the next round's prompt.
            CorePreferences::SetPrefsValue(c.storedKey, false, false, QString());
        } else {
            EXPECT_EQ(StoredValues(), before) << "Not Now stores nothing";
        }
        // Only the rate button opens a page. Exactly one URL is recorded, and it must start with
        // https and end in the expected path.
        EXPECT_EQ(host.OpenedURLs.size(), c.opensPage ? 1 : 0);
        if (c.opensPage) {
            EXPECT_TRUE(host.OpenedURLs.front().endsWith("/products/review.php?family_sku=quillmereii"));
        }
        if (c.opensPage) {
            EXPECT_TRUE(host.OpenedURLs.front().startsWith("https://"));
        }
    }
}
