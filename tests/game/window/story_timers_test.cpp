// The fight timers and the speech timer of the game window around a click:
// the periods the story relies on, firings held back while a click runs, and
// a held-back firing that the click made obsolete.
#include "app/App.h"
#include "game/window/CoreEngine.h"
#include "game/window/GameWindowKit.h"
#include "platform/runtime/Timer.h"

namespace {

const QString kTooSlow = QString::fromUtf8(
    "You were too slow \u2014 the second alien swung around and finished you off.");

} // namespace

class StoryTimersTest : public GameWindowTest {
protected:
    // The fight at the guards: one guard down, the second shot still to come.
    std::shared_ptr<wndMain> AtOneGuardDown()
    {
        AddBasicPictures();
        auto window = NewWindow();
        window->ResetForNewGame();
        window->SceneID = -2004;
        window->saveItem[3] = "Loaded Gun";
        window->cvsItem_MouseDown(window->cvsItemAt(3), 10, 5); // the first shot
        return window;
    }
};

TEST_F(StoryTimersTest, TheSecondShotInTimeWinsAndStopsTheStrike)
{
    auto window = AtOneGuardDown();
    EXPECT_EQ(window->SceneID, -2204);
    EXPECT_EQ(window->tmrAlienFightback()->RunMode(), Timer::ModeSingle);
    EXPECT_EQ(window->tmrAlienFightback()->Period(), 5000);

    window->cvsItem_MouseDown(window->cvsItemAt(3), 10, 5);
    EXPECT_EQ(window->SceneID, -2304);
    EXPECT_EQ(window->tmrAlienFightback()->RunMode(), Timer::ModeOff);
    EXPECT_TRUE(window->saveBothKilled);
    EXPECT_EQ(window->saveIQPoints, 100);
}

TEST_F(StoryTimersTest, TooSlowThePlayerDiesThenTheClosingLineAndALaterShotOnlyDescribesTheGun)
{
    auto window = AtOneGuardDown();
    window->tmrAlienFightback()->Fire();
    EXPECT_EQ(window->SceneID, 0);
    EXPECT_EQ(window->saveHealth, 0);
    EXPECT_EQ(window->tmrAlienFightback()->RunMode(), Timer::ModeOff);
    EXPECT_EQ(window->tmrDeath()->RunMode(), Timer::ModeSingle);
    EXPECT_EQ(window->tmrDeath()->Period(), 2000);

    window->tmrDeath()->Fire();
    ASSERT_FALSE(speech.Said.isEmpty());
    EXPECT_EQ(speech.Said.last(), "!" + kTooSlow);
    EXPECT_EQ(window->tmrDeath()->RunMode(), Timer::ModeOff);

    window->cvsItem_MouseDown(window->cvsItemAt(3), 10, 5);
    EXPECT_EQ(window->SceneID, 0);
    EXPECT_EQ(speech.Said.last(), "!Just the gun I found.");
}

TEST_F(StoryTimersTest, AFiringHeldBackDuringAClickIsDroppedWhenTheClickSetItsTimerAnew)
{
    // The strike comes due while the winning shot waits in a message box: the
    // shot stops the timer, so the strike must not follow.
    auto window = AtOneGuardDown();
    {
        GameTimerGate::Click click(window->TimerGate());
        window->tmrAlienFightback()->Fire();
        window->cvsItem_MouseDown(window->cvsItemAt(3), 10, 5);
    }
    ASSERT_TRUE(ProcessEventsUntil([&] { return !window->TimerGate().HasWaiting(); }));
    EXPECT_EQ(window->SceneID, -2304);
    EXPECT_EQ(window->saveHealth, 100);
    EXPECT_EQ(window->tmrDeath()->RunMode(), Timer::ModeOff);

    // The speech strip's clearing comes due while a click shows a new line: the
    // new line stays for its full time.
    window->DrawSpeech("An old line.", 0);
    {
        GameTimerGate::Click click(window->TimerGate());
        window->tmrSpeech()->Fire();
        window->DrawSpeech("A new line.", 0);
    }
    ASSERT_TRUE(ProcessEventsUntil([&] { return !window->TimerGate().HasWaiting(); }));
    EXPECT_TRUE(window->CurrentSpeech);
    EXPECT_EQ(window->tmrSpeech()->RunMode(), Timer::ModeSingle);

    // A firing that the click left alone still runs after it.
    {
        GameTimerGate::Click click(window->TimerGate());
        window->tmrSpeech()->Fire();
    }
    EXPECT_TRUE(window->CurrentSpeech);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !window->CurrentSpeech; }));
}

// Stated behaviour kept as the game has it: a new game does not stop the
// fight's strike, which then ends the new game.
TEST_F(StoryTimersTest, AStrikeDueFromTheOldGameOutlivesANewGame)
{
    auto window = AtOneGuardDown();
    files.Bytes("Music/Splash.mp3", "ID3 splash");
    App()->NewGameWindow();
    ASSERT_EQ(window->SceneID, 2);
    EXPECT_EQ(window->tmrAlienFightback()->RunMode(), Timer::ModeSingle);
    window->tmrAlienFightback()->Fire();
    EXPECT_EQ(window->SceneID, 0);
    EXPECT_EQ(window->saveHealth, 0);
}
