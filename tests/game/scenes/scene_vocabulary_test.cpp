// The words of the tables: each condition on the state it names, in both
// senses, and the actions that change counters, codes and health.
#include "game/scenes/SceneInterpreter.h"
#include "game/scenes/StoryRecorder.h"

#include <gtest/gtest.h>

using namespace Story;
using StoryTest::StoryRecorder;

TEST(SceneVocabulary, ConditionsReadTheFieldTheyNameAndUnlessTurnsThemRound)
{
    StoryRecorder story;
    GameState& s = story.state;
    s.SceneID = 13011;
    s.saveItem[2] = "Filled Mug";
    s.saveFightingTvar = true;
    s.Click = 3;
    s.OozeClick = 1;
    s.saveHealth = 20;
    s.EngineCode = "455225";
    s.VortexShutdownCode = "bbggyybbgg";
    // The state above makes some conditions true and some false. For example, health 20 passes
    // HealthAtMost(20) but fails HealthAtMost(19), and Not turns a result round either way.
    const struct {
        const char* name;
        Condition condition;
        bool holds;
    } cases[] = {
        {"slot holds", Holds(2, "Filled Mug"), true},
        {"slot holds another", Holds(2, "Empty Mug"), false},
        {"slot empty", SlotEmpty(3), true},
        {"slot not empty", SlotEmpty(2), false},
        {"flag true", IsTrue(&GameState::saveFightingTvar), true},
        {"flag false", IsFalse(&GameState::saveFightingTvar), false},
        {"other flag", IsTrue(&GameState::saveCarFixed), false},
        {"click", ClickIs(3), true},
        {"click other", ClickIs(2), false},
        {"ooze click", OozeClickIs(1), true},
        {"health at most", HealthAtMost(20), true},
        {"health above", HealthAtMost(19), false},
        {"engine code", EngineCodeIs("455225"), true},
        {"engine code other", EngineCodeIs("45522"), false},
        {"vortex code", VortexCodeIs("bbggyybbgg"), true},
        {"scene in", SceneIn({12011, 13011}), true},
        {"scene not in", Not(SceneIn({12011, 13011})), false},
        {"unless", Not(Holds(2, "Empty Mug")), true},
    };
    // Holds takes a list of conditions; each case is tested alone in a one-item list.
    for (const auto& c : cases) EXPECT_EQ(Holds(story, {c.condition}), c.holds) << c.name;
    // An empty list holds, and a list holds only when every condition does, so two clashing
    // ClickIs values fail together.
    EXPECT_TRUE(Holds(story, {})) << "no condition always holds";
    EXPECT_FALSE(Holds(story, {ClickIs(3), ClickIs(2)})) << "all must hold";
}

TEST(SceneVocabulary, ActionsChangeTheStateInTheirOrder)
{
    StoryRecorder story;
    GameState& s = story.state;
    s.SceneID = 10201;
    // Run applies the actions in the listed order, so later actions see what earlier ones left.
    // The two appends build bg before If tests it, ClickSet(5) then ClickAdd(2) gives 7,
    // HealthMinus(30) takes 100 to 70 and Score(10) takes 50 to 60. The If on saveCutPower comes
    // after Set, so it never speaks.
    Story::Run(story, {AppendVortexCode("b"), AppendVortexCode("g"), AppendEngineCode("4"), ClickSet(5), ClickAdd(2),
                       OozeClickAdd(1), HealthMinus(30), Score(10), Put(4, "Melchite"), Set(&GameState::saveCutPower),
                       If({VortexCodeIs("bg")}, {Say("code")}, {Say("no code")}), ClearEngineCode(),
                       If({IsFalse(&GameState::saveCutPower)}, {Say("never")}), DebugLog("Unknown Pixel Color"),
                       StartOnce(FightTimer::Death), ShowAbout()});
    EXPECT_EQ(s.VortexShutdownCode, "bg");
    EXPECT_TRUE(s.EngineCode.isEmpty());
    EXPECT_EQ(s.Click, 7);
    EXPECT_EQ(s.OozeClick, 1);
    EXPECT_EQ(s.saveHealth, 70);
    EXPECT_EQ(s.saveIQPoints, 60);
    EXPECT_EQ(s.saveItem[4], "Melchite");
    EXPECT_TRUE(s.saveCutPower);
    // In this run the state changes leave no events; only the spoken line, the log, the timer
    // start and the about box are recorded, and a false If without an else adds nothing.
    EXPECT_EQ(story.events, QStringList({"say0 code", "log Unknown Pixel Color", "start Death", "about"}));
}
