// The ways to die after the opening, each ending in scene 0 with its own line,
// and the scenes that make several tests in one click.
#include "StoryClicks.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Story;
using namespace StoryTest;

namespace {

const QColor kBlack(0, 0, 0), kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kYellow(255, 255, 0),
    kMagenta(255, 0, 255), kCyan(0, 255, 255);

} // namespace

TEST(StoryDeaths, EachDeathEndsInSceneZeroWithItsOwnLineAndNoSecond)
{
    const struct {
        const char* name;
        qint64 scene;
        QColor key;
        std::function<void(GameState&)> before;
    } cases[] = {
        {"the governor, unarmed", 13011, kGreen, [](GameState& s) { s.saveFightingTvar = true; }},
        {"the governor, no bullets", 13011, kGreen,
         [](GameState& s) {
             s.saveFightingTvar = true;
             s.saveItem[3] = "Gun";
         }},
        {"thirst", 17001, kBlack, [](GameState& s) { s.saveHealth = 55; }},
        {"the robots", 29001, kRed, [](GameState& s) { s.saveCorrodedDoor = true; }},
        {"the way out after the cut", 30003, kBlack, [](GameState& s) { s.saveCutPower = true; }},
        {"the officials' room", 30201, kBlue, [](GameState&) {}},
        {"the power core", 31004, kBlue, [](GameState&) {}},
        {"a wrong switch", 31202, kGreen, [](GameState&) {}},
        {"another wrong switch", 31202, kBlue, [](GameState&) {}},
        {"a third wrong switch", 31202, kCyan, [](GameState&) {}},
        {"the last wrong switch", 31202, kYellow, [](GameState&) {}},
        {"the officer", -1002, kBlack, [](GameState&) {}},
    };
    QStringList seen;
    for (const auto& c : cases) {
        StoryRecorder story;
        story.state.SceneID = c.scene;
        c.before(story.state);
        ClickColour(story, c.key);
        EXPECT_EQ(story.state.SceneID, 0) << c.name;
        EXPECT_EQ(story.state.saveHealth, 0) << c.name;
        ASSERT_EQ(story.lines.size(), 1) << c.name;
        EXPECT_NE(story.lines.front(), DeathLine()) << c.name;
        EXPECT_EQ(story.Only({"sound"}), QStringList({"sound 4"})) << c.name;
        seen << story.lines.front();
    }
    // The switches share their line; every other death has one of its own.
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), 12 - 3);
}

TEST(StoryDeaths, AMoveOrABurnThatTakesTheLastHealthIsEndedByTheDeathCheck)
{
    const struct {
        qint64 scene;
        QColor key;
        qint64 health;
    } cases[] = {{15001, kBlack, 15}, {16001, kBlack, 30}, {21202, kBlack, 8}, {23003, kGreen, 5}, {24001, kRed, 5}};
    for (const auto& c : cases) {
        StoryRecorder story;
        story.state.SceneID = c.scene;
        story.state.saveHealth = c.health;
        ClickColour(story, c.key);
        EXPECT_EQ(story.state.SceneID, 0) << c.scene;
        EXPECT_EQ(story.lines.last(), DeathLine()) << c.scene;
        // One health more and the player lives.
        StoryRecorder alive;
        alive.state.SceneID = c.scene;
        alive.state.saveHealth = c.health + 1;
        ClickColour(alive, c.key);
        EXPECT_NE(alive.state.SceneID, 0) << c.scene;
        EXPECT_EQ(alive.state.saveHealth, 1) << c.scene;
    }
}

TEST(StoryDeaths, TheDesertAndAWaterBreakOnTheWay)
{
    StoryRecorder story;
    story.state.SceneID = 15001;
    ClickColours(story, {kBlack, kBlack});
    ASSERT_EQ(story.state.SceneID, 17001);
    EXPECT_EQ(story.state.saveHealth, 55);
    story.state.saveHealth = 75; // after a drink from the mug
    ClickColour(story, kBlack);
    EXPECT_EQ(story.state.SceneID, 18001);
    EXPECT_EQ(story.state.saveHealth, 65);
    story.state.saveItem[1] = "Alien Device";
    ClickColour(story, kMagenta);
    EXPECT_EQ(story.state.SceneID, 19001);
    EXPECT_EQ(story.state.saveItem[1], "");
    EXPECT_EQ(story.state.saveIQPoints, 65);
}

TEST(StoryDeaths, TheFortressDoorsFollowTheRobotsTheClipAndThePower)
{
    const struct {
        const char* name;
        qint64 scene;
        QColor key;
        bool bots, clip;
        qint64 sceneAfter;
    } cases[] = {
        {"robots awake", 29001, kRed, false, false, 0},
        {"clip in place", 29001, kRed, true, false, 29001},
        {"door open", 29001, kRed, true, true, 30001},
        {"meeting room before the cut", 30001, kBlack, false, false, 30001},
        {"meeting room after the cut", 30001, kBlack, false, false, 32001},
        {"way out before the cut", 30003, kBlack, false, false, 29001},
        {"guards' room after the cut", 30201, kBlue, false, false, -2004},
        {"the box before the cut", 31202, kRed, false, false, 31402},
        {"the box after the cut", 31202, kRed, false, false, 31202},
        {"the harmless switch", 31202, kMagenta, false, false, 31202},
    };
    for (const auto& c : cases) {
        StoryRecorder story;
        story.state.SceneID = c.scene;
        story.state.saveBotsDisabled = c.bots;
        story.state.saveCorrodedDoor = c.clip;
        const bool cutBefore = QByteArray(c.name).contains("after the cut");
        story.state.saveCutPower = story.state.saveAlienMoved = cutBefore;
        ClickColour(story, c.key);
        EXPECT_EQ(story.state.SceneID, c.sceneAfter) << c.name;
        const bool cuts = c.sceneAfter == 31402;
        EXPECT_EQ(story.state.saveIQPoints, 50 + (cuts ? 50 : 0)) << c.name;
        EXPECT_EQ(story.state.saveCutPower, cutBefore || cuts) << c.name;
    }
}

TEST(StoryDeaths, SeveralTestsInOneClickSeeWhatTheEarlierOnesLeft)
{
    // The mug and the panel at one point: taken and filled in the same click.
    StoryRecorder mug;
    mug.state.SceneID = 9002;
    Paint(mug, 302, kBlack);
    Paint(mug, 9102, QColor());
    Click(mug, 587, 383, 10, 10);
    EXPECT_EQ(mug.state.saveItem[2], "Filled Mug");
    EXPECT_EQ(mug.state.saveIQPoints, 75);
    EXPECT_EQ(mug.Only({"map"}), QStringList({"map 302", "map 9102"}));
    // A mug of ooze is no mug to the panel: it stays silent, and the mug's map is tested again.
    StoryRecorder ooze;
    ooze.state.SceneID = 9002;
    ooze.state.saveItem[2] = "Mug (Ooze)";
    Paint(ooze, 302, QColor());
    Paint(ooze, 9102, kBlack);
    Click(ooze, 587, 383, 10, 10);
    EXPECT_EQ(ooze.state.saveItem[2], "Mug (Ooze)");
    EXPECT_TRUE(ooze.lines.isEmpty());
    EXPECT_EQ(ooze.Only({"map"}), QStringList({"map 302", "map 9102"}));

    // The bullets before the gun do nothing; the gun's map is not loaded once it is held.
    StoryRecorder gun;
    gun.state.SceneID = 11013;
    Paint(gun, 11113, QColor());
    Paint(gun, 402, QColor());
    Paint(gun, 502, kBlack);
    Click(gun, 587, 383, 10, 10);
    EXPECT_EQ(gun.state.saveItem[3], "");
    EXPECT_EQ(gun.Only({"map"}), QStringList({"map 11113", "map 402"}));
    Paint(gun, 402, kBlack);
    Paint(gun, 502, QColor(255, 255, 255)); // the bullets' map covers the gun
    Click(gun, 587, 383, 10, 10);
    EXPECT_EQ(gun.state.saveItem[3], "Gun");
    Paint(gun, 502, kBlack);
    Click(gun, 587, 383, 10, 10);
    EXPECT_EQ(gun.state.saveItem[3], "Loaded Gun");
    EXPECT_EQ(gun.state.saveIQPoints, 80);

    // The meeting room's remark and the key card in one click; the card once.
    StoryRecorder card;
    card.state.SceneID = 32001;
    Paint(card, 32101, kBlack);
    Paint(card, 602, kBlack);
    Click(card, 587, 383, 10, 10);
    Click(card, 587, 383, 10, 10);
    EXPECT_EQ(card.state.saveItem[5], "Key Card");
    EXPECT_EQ(card.state.saveIQPoints, 75);
    EXPECT_EQ(card.lines.size(), 3);
    EXPECT_EQ(card.Only({"map"}), QStringList({"map 32101", "map 602", "map 32101"}));
}

TEST(StoryDeaths, TheLastPlacesAndTheEnding)
{
    // The officer's room: black kills, anything else only warns.
    StoryRecorder officer;
    officer.state.SceneID = -1002;
    ClickColour(officer, QColor(12, 34, 56));
    EXPECT_EQ(officer.state.SceneID, -1002);
    EXPECT_EQ(officer.lines.size(), 1);
    // The consoles tell more before the power is cut.
    for (bool cut : {false, true}) {
        StoryRecorder consoles;
        consoles.state.SceneID = -1202;
        consoles.state.saveCutPower = cut;
        ClickColour(consoles, kRed);
        EXPECT_EQ(consoles.lines.front().count('\n'), cut ? 0 : 1) << cut;
    }
    // A click during the fight does not end it.
    StoryRecorder fight;
    fight.state.SceneID = -2204;
    Click(fight, 587, 383, 1, 1);
    EXPECT_EQ(fight.state.SceneID, -2204);
    EXPECT_TRUE(fight.Only({"stop"}).isEmpty());
    // -2001 and -2003 have no entry.
    for (qint64 scene : {-2001, -2003}) {
        StoryRecorder none;
        none.state.SceneID = scene;
        Click(none, 587, 383, 1, 1);
        EXPECT_TRUE(none.events.isEmpty()) << scene;
    }
    // The ending: 850 points once, then the about box at every click.
    StoryRecorder end;
    end.state.SceneID = -3210;
    for (int i = 0; i < 3; ++i) Click(end, 587, 383, 1, 1);
    EXPECT_EQ(end.state.SceneID, -4010);
    EXPECT_EQ(end.state.saveIQPoints, 900);
    EXPECT_EQ(end.Only({"music"}), QStringList({"music Credits.mp3"}));
    EXPECT_EQ(end.events.count("about"), 2);
}
