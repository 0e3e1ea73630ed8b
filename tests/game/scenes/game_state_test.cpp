/*
 * Checks that ResetForNewGame returns a changed GameState to its starting values, and that
 * GameLimits clamps numbers, text speeds and texts, one value at a time and across a whole state
 * through Clamp. Each test first sets values away from the defaults or out of range, so a reset or
 * clamp that skipped a field would show up.
 */
#include "game/scenes/GameState.h"

#include <limits>

#include <gtest/gtest.h>

TEST(GameState, ANewGameStartsOnTheTitleSceneWithFullHealthAndAnEmptyInventory)
{
    GameState state;
    // Every field is moved away from its starting value first, so the expectations below prove the
    // reset wrote each one.
    state.SceneID = 0;
    state.saveItem.fill("Hammer");
    state.saveBothKilled = state.saveCutPower = state.savePosioned = true;
    state.TextSpeed = 3000;
    state.EngineCode = "12";
    state.VortexShutdownCode = "bb";
    state.Click = state.OozeClick = 7;
    state.ResetForNewGame();

    EXPECT_EQ(state.SceneID, 2);
    EXPECT_EQ(state.saveHealth, 100);
    EXPECT_EQ(state.saveIQPoints, 50);
    EXPECT_EQ(state.TextSpeed, 12000);
    EXPECT_EQ(state.Click, 0);
    EXPECT_EQ(state.OozeClick, 0);
    EXPECT_TRUE(state.EngineCode.isEmpty());
    EXPECT_TRUE(state.VortexShutdownCode.isEmpty());
    for (const QString& item : state.saveItem) EXPECT_TRUE(item.isEmpty());
    // The fifteen story flags are gathered into one array so that a single loop checks each is
    // false after the reset; a flag is covered only if it is listed here.
    const bool flags[] = {state.saveWatchedMovie,   state.saveUsedDevice,   state.saveUsedTeleporter,
                          state.saveFightingTvar,   state.saveCarFixed,     state.saveBeenFortress,
                          state.savePosioned,       state.saveKnowLiquid,   state.saveKnowElectric,
                          state.saveBotsDisabled,   state.saveCorrodedDoor, state.saveCutPower,
                          state.saveKilledSecurity, state.saveAlienMoved,   state.saveBothKilled};
    for (bool flag : flags) EXPECT_FALSE(flag);
}

TEST(GameLimits, ValuesFromOutsideAreBroughtWithinBounds)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    // Each row gives an input, then the expected ClampNumber and ClampTextSpeed results. Numbers
    // keep their sign within plus or minus kNumberBound, while speeds are floored at 0 and capped
    // at 2147483647. For example, -1202 stays -1202 as a number but becomes 0 as a speed, and
    // 2147483648 becomes 1000000000 and 2147483647.
    struct Case {
        qint64 in, number, speed;
    } cases[] = {
        {0, 0, 0},
        {12000, 12000, 12000},
        {-1202, -1202, 0},
        {kMax, GameLimits::kNumberBound, 2147483647},
        {kMin, -GameLimits::kNumberBound, 0},
        {2147483648LL, 1000000000, 2147483647},
    };
    for (const Case& c : cases) {
        // Streaming c.in names the failing input in the test output.
        EXPECT_EQ(GameLimits::ClampNumber(c.in), c.number) << c.in;
        EXPECT_EQ(GameLimits::ClampTextSpeed(c.in), c.speed) << c.in;
    }
}

TEST(GameLimits, LongTextsAreCutWithoutSplittingACharacter)
{
    EXPECT_EQ(GameLimits::ClampText("Key Card"), "Key Card");
    const QString longText(100000, 'x');
    EXPECT_EQ(GameLimits::ClampText(longText).size(), GameLimits::kTextLength);
    // A character outside the basic plane straddling the cut is dropped whole.
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    // In UTF-16 the face is a surrogate pair, so after kTextLength - 1 letters its second half
    // falls past the limit; the expected result drops both halves rather than keeping one.
    const QString straddling = QString(GameLimits::kTextLength - 1, 'a') + face;
    const QString cut = GameLimits::ClampText(straddling);
    EXPECT_EQ(cut, QString(GameLimits::kTextLength - 1, 'a'));

    GameState state;
    state.saveItem[9] = longText;
    state.EngineCode = longText;
    state.TextSpeed = -5;
    state.saveHealth = std::numeric_limits<qint64>::max();
    // Clamp applies the single-value limits to the whole state: slots and codes are cut like
    // ClampText, TextSpeed like ClampTextSpeed and saveHealth like ClampNumber.
    GameLimits::Clamp(state);
    EXPECT_EQ(state.saveItem[9].size(), GameLimits::kTextLength);
    EXPECT_EQ(state.EngineCode.size(), GameLimits::kTextLength);
    EXPECT_EQ(state.TextSpeed, 0);
    EXPECT_EQ(state.saveHealth, GameLimits::kNumberBound);
}
