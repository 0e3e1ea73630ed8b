// Using the items of the six slots in the scenes where they do something,
// and the fight with the two guards on the recorder's timers.
#include "game/scenes/ItemUse.h"
#include "game/scenes/StoryRecorder.h"

#include <gtest/gtest.h>

using namespace Story;
using StoryTest::StoryRecorder;

namespace {

// One table row gives the slot used and its item, the scene, a setup hook, and the expected scene,
// count of spoken lines and slot content. It also gives the points gained over the starting 50 and
// a final check on the state.
struct Case {
    const char* name;
    qint64 slot;
    const char* item;
    qint64 scene;
    std::function<void(GameState&)> before; // flags, health, counters
    qint64 sceneAfter;
    int lines;
    const char* itemAfter; // the slot afterwards
    qint64 score;          // points added
    std::function<bool(const GameState&)> check;
};

} // namespace

TEST(ItemUse, EachSlotRunsTheFirstCaseThatHolds)
{
    // none and ok are the neutral setup and check for rows that need neither.
    const auto none = [](GameState&) {};
    const auto ok = [](const GameState&) { return true; };
    // The rows for a slot run from specific situations to general ones. The hammer at 29001 scores
    // 15 and sets saveBotsDisabled, but once that flag is set the same use only speaks. Drinking
    // adds 20 health capped at 100: 50 goes to 70, 80 to 100 and 0 to 20. The ooze mug sets
    // OozeClick to 1 on the first press, empties on the second and is silent after that.
    const Case cases[] = {
        {"empty slot", 0, "", 3001, none, 3001, 0, "", 0, ok},
        {"hammer anywhere", 0, "Hammer", 1004, none, 1004, 1, "Hammer", 0, ok},
        {"hammer at the shield", 0, "Hammer", 3001, none, 3001, 1, "Hammer", 0, ok},
        {"hammer on the bots", 0, "Hammer", 29001, none, 29001, 1, "Hammer", 15,
         [](const GameState& s) { return s.saveBotsDisabled; }},
        {"hammer on disabled bots", 0, "Hammer", 29001, [](GameState& s) { s.saveBotsDisabled = true; }, 29001, 1,
         "Hammer", 0, ok},
        {"device", 1, "Alien Device", 5001, none, 5001, 1, "Alien Device", 0, ok},
        {"city map", 1, "City Map", 5001, none, 5001, 1, "City Map", 0, ok},
        {"something else in slot 1", 1, "Melchite", 5001, none, 5001, 0, "Melchite", 0, ok},
        {"empty mug", 2, "Empty Mug", 5001, none, 5001, 1, "Empty Mug", 0, ok},
        {"empty mug at the dispenser", 2, "Empty Mug", 9002, none, 9002, 1, "Empty Mug", 0, ok},
        {"drink at 50", 2, "Filled Mug", 5001, [](GameState& s) { s.saveHealth = 50; }, 5001, 1, "Empty Mug", 0,
         [](const GameState& s) { return s.saveHealth == 70; }},
        {"drink at 80", 2, "Filled Mug", 5001, [](GameState& s) { s.saveHealth = 80; }, 5001, 1, "Empty Mug", 0,
         [](const GameState& s) { return s.saveHealth == 100; }},
        {"drink when dead", 2, "Filled Mug", 0, [](GameState& s) { s.saveHealth = 0; }, 0, 1, "Empty Mug", 0,
         [](const GameState& s) { return s.saveHealth == 20; }},
        {"scoop ooze 14003", 2, "Empty Mug", 14003, none, 14003, 1, "Mug (Ooze)", 0, ok},
        {"scoop ooze 14002", 2, "Empty Mug", 14002, none, 14002, 1, "Mug (Ooze)", 0, ok},
        {"scoop ooze 14004", 2, "Empty Mug", 14004, none, 14004, 1, "Mug (Ooze)", 0, ok},
        {"ooze, first press", 2, "Mug (Ooze)", 14001, none, 14001, 1, "Mug (Ooze)", 0,
         [](const GameState& s) { return s.OozeClick == 1; }},
        {"ooze, second press", 2, "Mug (Ooze)", 14001, [](GameState& s) { s.OozeClick = 1; }, 14001, 1, "Empty Mug", 0,
         ok},
        {"ooze, later presses", 2, "Mug (Ooze)", 14001, [](GameState& s) { s.OozeClick = 2; }, 14001, 0, "Mug (Ooze)",
         0, ok},
        {"gun anywhere", 3, "Gun", 5001, none, 5001, 1, "Gun", 0, ok},
        {"gun when dead", 3, "Loaded Gun", 0, none, 0, 1, "Loaded Gun", 0, ok},
        {"empty gun at T'Var", 3, "Gun", 13011, [](GameState& s) { s.saveFightingTvar = true; }, 0, 1, "Gun", 0,
         [](const GameState& s) { return s.saveHealth == 0; }},
        {"loaded gun at T'Var", 3, "Loaded Gun", 13011, [](GameState& s) { s.saveFightingTvar = true; }, 13211, 1,
         "Loaded Gun", 50, [](const GameState& s) { return s.Click == 1 && !s.saveFightingTvar; }},
        {"loaded gun at T'Var, no fight", 3, "Loaded Gun", 13011, none, 13011, 0, "Loaded Gun", 0, ok},
        {"unloaded gun at the guards", 3, "Gun", -2004, none, -2004, 0, "Gun", 0, ok},
        {"unloaded gun at one guard", 3, "Gun", -2204, none, -2204, 0, "Gun", 0, ok},
        {"unloaded gun at the officer", 3, "Gun", -1002, none, -1202, 1, "Gun", 25,
         [](const GameState& s) { return s.saveKilledSecurity; }},
        {"poison the tub", 4, "Melchite", 22003, none, 22003, 1, "", 15,
         [](const GameState& s) { return s.savePosioned; }},
        {"tub poisoned already", 4, "Melchite", 22003, [](GameState& s) { s.savePosioned = true; }, 22003, 1,
         "Melchite", 0, ok},
        {"corrode the clip", 4, "Melchite", 29001, [](GameState& s) { s.saveBotsDisabled = true; }, 29001, 1, "", 35,
         [](const GameState& s) { return s.saveCorrodedDoor; }},
        {"clip while the bots watch", 4, "Melchite", 29001, none, 29001, 1, "Melchite", 0, ok},
        {"key card elsewhere", 5, "Key Card", -2304, none, -2304, 1, "Key Card", 0, ok},
        {"key card at the reader", 5, "Key Card", -2504, none, -2604, 0, "Key Card", 15, ok},
    };
    // Each row gets a fresh StoryRecorder, so no state, line or event carries over from the row
    // before.
    for (const Case& c : cases) {
        StoryRecorder story;
        story.state.SceneID = c.scene;
        // The item is placed before c.before runs, so a setup hook can still change slots or
        // flags.
        story.state.saveItem[c.slot] = QString::fromUtf8(c.item);
        c.before(story.state);
        UseItem(story, c.slot);
        EXPECT_EQ(story.state.SceneID, c.sceneAfter) << c.name;
        EXPECT_EQ(story.lines.size(), c.lines) << c.name;
        EXPECT_EQ(story.state.saveItem[c.slot], QString::fromUtf8(c.itemAfter)) << c.name;
        // The recorder's state starts at 50 points, so score is only the gain; poisoning the tub,
        // for example, expects 65.
        EXPECT_EQ(story.state.saveIQPoints, 50 + c.score) << c.name;
        EXPECT_TRUE(c.check(story.state)) << c.name;
    }
}

TEST(ItemUse, DrinkingShowsTheNewHealthAfterTheLine)
{
    StoryRecorder story;
    story.state.SceneID = 5001;
    story.state.saveHealth = 50;
    story.state.saveItem[2] = "Filled Mug";
    UseItem(story, 2);
    // Exactly three events are expected: the redraw, the spoken line, and then the health update
    // to 70, so the new health is reported after the line.
    ASSERT_EQ(story.events.size(), 3);
    EXPECT_EQ(story.events[0], "redraw 5001");
    EXPECT_TRUE(story.events[1].startsWith("say0 "));
    EXPECT_EQ(story.events[2], "health 70");
}

TEST(ItemUse, ARedrawBetweenTheTwoOozePressesStartsTheCountAgain)
{
    StoryRecorder story;
    story.state.SceneID = 14001;
    story.state.saveItem[2] = "Mug (Ooze)";
    UseItem(story, 2);
    // The redraw restarts the ooze count, so the second press acts as a first press: it repeats
    // the same line and leaves the mug full instead of emptying it.
    story.RedrawGame(); // a turn or a move
    UseItem(story, 2);
    EXPECT_EQ(story.state.saveItem[2], "Mug (Ooze)");
    EXPECT_EQ(story.lines[0], story.lines[1]);
}

// The first shot moves -2004 to -2204 and starts the AlienFightback timer. The second shot must
// stop that timer before anything else, so the strike cannot follow the win; it then moves to
// -2304, sets saveBothKilled, plays Abyss.mp3 and leaves 100 points.
TEST(ItemUse, TheFightIsWonWithTheSecondShotBeforeTheStrike)
{
    StoryRecorder story;
    story.state.SceneID = -2004;
    story.state.saveItem[3] = "Loaded Gun";
    UseItem(story, 3);
    EXPECT_EQ(story.state.SceneID, -2204);
    EXPECT_EQ(story.events.last(), "start AlienFightback");
    // Clearing the events makes first() below refer to the second shot's first event.
    story.events.clear();
    UseItem(story, 3);
    EXPECT_EQ(story.events.first(), "stop AlienFightback"); // before anything else
    EXPECT_EQ(story.state.SceneID, -2304);
    EXPECT_TRUE(story.state.saveBothKilled);
    EXPECT_TRUE(story.events.contains("music Abyss.mp3"));
    EXPECT_EQ(story.state.saveIQPoints, 100);
}

TEST(ItemUse, TooSlowTheStrikeKillsAndTheClosingLineFollowsOnTheDeathTimer)
{
    StoryRecorder story;
    story.state.SceneID = -2204;
    story.state.saveItem[3] = "Loaded Gun";
    // Calling AlienFightback directly acts as the timer firing: in order it stops the music, plays
    // sound 4, redraws scene 0, starts the Death timer and stops itself, and it leaves health at
    // 0.
    AlienFightback(story);
    EXPECT_EQ(story.events, QStringList({"stop music", "sound 4", "redraw 0", "start Death", "stop AlienFightback"}));
    EXPECT_EQ(story.state.saveHealth, 0);
    // DeathLine acts as the Death timer firing and adds the closing line for this death.
    DeathLine(story);
    EXPECT_EQ(story.lines, QStringList({QString::fromUtf8(
                               "You were too slow \u2014 the second alien swung around and finished you off.")}));
    // A shot after the strike only describes the gun: the player is in scene 0.
    story.lines.clear();
    UseItem(story, 3);
    EXPECT_EQ(story.state.SceneID, 0);
    EXPECT_EQ(story.lines, QStringList({"Just the gun I found."}));
}
