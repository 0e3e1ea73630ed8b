/*
 * Checks GameKeys::Apply, which changes a GameState in place for one key string and returns an
 * Outcome with a line to show, a redraw flag and a turn. Each case starts from a fresh state,
 * reset for a new game where the defaults matter, so no case depends on another. The cases cover
 * the text-speed keys, the cheat keys, and the turning keys together with keys that do nothing.
 */
#include "game/window/GameKeys.h"

#include <gtest/gtest.h>

using GameKeys::Turn;

TEST(GameKeys, TheTextSpeedKeysStayWithinOneAndFiftySeconds)
{
    // Before and after are text speeds in milliseconds; the line shows the result in whole
    // seconds, or 0.5 for half a second.
    struct Case {
        qint64 before;
        const char* key;
        // The steps below one second are fixed case by case: 1500 goes to 500, 500 goes to 0, and
        // both 1000 and 0 stay where they are.
        qint64 after;
        const char* line;
    } cases[] = {
        {12000, "+", 13000, "Text Speed at 13 seconds per entry."},
        {13000, "+", 14000, "Text Speed at 14 seconds per entry."},
        {50000, "+", 50000, "Text Speed at 50 seconds per entry."},
        {49500, "+", 50000, "Text Speed at 50 seconds per entry."},
        {90000, "+", 50000, "Text Speed at 50 seconds per entry."}, // from a saved game
        {2000, "-", 1000, "Text Speed at 1 seconds per entry."},
        {1000, "-", 1000, "Text Speed at 1 seconds per entry."},
        {1500, "-", 500, "Text Speed at 0.5 seconds per entry."},
        {500, "-", 0, "Text Speed at 0 seconds per entry."},
        {0, "-", 0, "Text Speed at 0 seconds per entry."},
        {2147483647, "+", 50000, "Text Speed at 50 seconds per entry."},
    };
    for (const Case& c : cases) {
        GameState state;
        state.TextSpeed = c.before;
        const GameKeys::Outcome outcome = GameKeys::Apply(state, c.key);
        EXPECT_EQ(state.TextSpeed, c.after) << c.before << c.key;
        EXPECT_EQ(outcome.Line, c.line) << c.before << c.key;
        EXPECT_FALSE(outcome.Redraw);
        EXPECT_EQ(outcome.TurnTo, Turn::None);
    }

    GameState state;
    state.TextSpeed = 12000;
    // Eleven presses from 12000 each take off 1000 and land exactly on 1000.
    for (int i = 0; i < 11; ++i) GameKeys::Apply(state, "-");
    EXPECT_EQ(state.TextSpeed, 1000);
}

TEST(GameKeys, CheatsFillTheirSlotsAndAnnounceIt)
{
    struct Case {
        const char* key;
        int slot; // -1: the vortex code
        const char* value;
        bool redraw;
        const char* line;
    } cases[] = {
        {"c", -1, "bbggyybbgg", false, "Cheat: Vortex shutdown code inputted."},
        {"C", -1, "bbggyybbgg", false, "Cheat: Vortex shutdown code inputted."},
        {"1", 0, "Hammer", true, "Cheat: Hammer added to inventory."},
        {"2", 1, "City Map", true, "Cheat: City Map added to inventory."},
        {"3", 2, "Filled Mug", true, "Cheat: Filled Mug added to inventory."},
        {"4", 3, "Loaded Gun", true, "Cheat: Loaded Gun added to inventory."},
        {"5", 4, "Melchite", true, "Cheat: Melchite added to inventory."},
        {"6", 5, "Key Card", true, "Cheat: Key Card added to inventory."},
        {"7", 1, "Alien Device", true, "Cheat: Alien Device added to inventory."},
    };
    for (const Case& c : cases) {
        GameState state;
        state.ResetForNewGame();
        state.SceneID = 0; // also when dead
        const GameKeys::Outcome outcome = GameKeys::Apply(state, c.key);
        // Keys "2" and "7" both write slot 1, so each case needs a state of its own.
        EXPECT_EQ(c.slot < 0 ? state.VortexShutdownCode : state.saveItem[size_t(c.slot)], c.value) << c.key;
        EXPECT_EQ(outcome.Redraw, c.redraw) << c.key;
        EXPECT_EQ(outcome.Line, c.line) << c.key;
        // Health 100, IQ 50 and speed 12000 are the reset values, so a cheat leaves them
        // untouched.
        EXPECT_EQ(state.saveHealth, 100);
        EXPECT_EQ(state.saveIQPoints, 50);
        EXPECT_EQ(state.TextSpeed, 12000);
    }

    // This state is not reset, and slot 1 holds Alien Device before "V"; "V" writes City Map over
    // it, and slots 6 to 9 stay empty.
    GameState state;
    state.saveItem[1] = "Alien Device";
    const GameKeys::Outcome all = GameKeys::Apply(state, "V");
    EXPECT_TRUE(all.Redraw);
    EXPECT_EQ(all.Line, "Cheat: All inventory given.");
    const QString expected[] = {"Hammer",   "City Map", "Filled Mug", "Loaded Gun", "Melchite",
                                "Key Card", "",         "",           "",           ""};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(state.saveItem[size_t(i)], expected[i]) << i;
    // Slot 1 ends with whichever of "7" and "2" was pressed last.
    GameKeys::Apply(state, "7");
    EXPECT_EQ(state.saveItem[1], "Alien Device");
    GameKeys::Apply(state, "2");
    EXPECT_EQ(state.saveItem[1], "City Map");
}

// Only 0x1c turns left and only 0x1d turns right; 0x1e, 0x1f, the empty string, a letter, the
// digit 8 and "=" give no turn.
TEST(GameKeys, ArrowsTurnAndOtherKeysDoNothing)
{
    struct Case {
        QString key;
        Turn turn;
    } cases[] = {{QString(QChar(0x1c)), Turn::Left},
                 {QString(QChar(0x1d)), Turn::Right},
                 {QString(QChar(0x1e)), Turn::None},
                 {QString(QChar(0x1f)), Turn::None},
                 {"", Turn::None},
                 {"x", Turn::None},
                 {"8", Turn::None},
                 {"=", Turn::None}};
    for (const Case& c : cases) {
        GameState state;
        state.ResetForNewGame();
        // The copy taken before the key shows that these keys change no item, speed or vortex
        // code.
        const GameState before = state;
        const GameKeys::Outcome outcome = GameKeys::Apply(state, c.key);
        EXPECT_EQ(outcome.TurnTo, c.turn);
        EXPECT_FALSE(outcome.Redraw);
        EXPECT_TRUE(outcome.Line.isEmpty());
        EXPECT_EQ(state.saveItem, before.saveItem);
        EXPECT_EQ(state.TextSpeed, before.TextSpeed);
        EXPECT_EQ(state.VortexShutdownCode, before.VortexShutdownCode);
    }
}
