// A click into the scene on small synthetic maps: exact key colours, the
// order of the maps of one click, missing maps and the death check.
#include "game/scenes/SceneClick.h"
#include "game/scenes/SceneInterpreter.h"
#include "game/scenes/StoryRecorder.h"

#include <gtest/gtest.h>

using namespace Story;
using StoryTest::MapOf;
using StoryTest::StoryRecorder;

namespace {

const QRect kAll(0, 0, 587, 383);

bool ClickAt(StoryRecorder& story, qint64 x, qint64 y) { return Click(story, 587, 383, x, y); }

} // namespace

TEST(ClickDispatch, TheTitleGoesToTheIntroductionWhereverTheClickLandsAndReadsNoMap)
{
    for (const QPoint at : {QPoint(0, 0), QPoint(586, 382), QPoint(300, 200)}) {
        StoryRecorder story;
        EXPECT_TRUE(ClickAt(story, at.x(), at.y()));
        EXPECT_EQ(story.state.SceneID, 3);
        EXPECT_EQ(story.events, QStringList({"redraw 3"}));
    }
}

TEST(ClickDispatch, AScenelessOrDeadStateDoesNothing)
{
    for (qint64 scene : {5002, 5004, 0, 12345}) {
        StoryRecorder story;
        story.state.SceneID = scene;
        story.state.saveHealth = scene == 0 ? 0 : 100;
        EXPECT_TRUE(ClickAt(story, 100, 100));
        EXPECT_EQ(story.state.SceneID, scene);
        EXPECT_TRUE(story.events.isEmpty()) << scene << ": " << story.events.join(", ").toStdString();
    }
}

TEST(ClickDispatch, OnlyAnOpaqueExactKeyColourInsideTheMapMatches)
{
    // Scene 3's map 3 begins the story on (0, 0, 0) only. The map is smaller than
    // the canvas and has a soft black edge and a near-black patch.
    StoryRecorder story;
    story.pictures[3] = MapOf({{QRect(0, 0, 100, 100), QColor(0, 0, 0)},
                               {QRect(100, 0, 20, 100), QColor(0, 0, 0, 254)},
                               {QRect(120, 0, 20, 100), QColor(1, 0, 0)}},
                              QSize(200, 200));
    const struct {
        QPoint at;
        bool begins;
    } cases[] = {{{50, 50}, true},    {{110, 50}, false}, {{130, 50}, false},   {{150, 150}, false},
                 {{300, 300}, false}, {{-1, 10}, false},  {{10, 100000}, false}};
    for (const auto& c : cases) {
        story.state.SceneID = 3;
        story.events.clear();
        EXPECT_TRUE(ClickAt(story, c.at.x(), c.at.y()));
        EXPECT_EQ(story.state.SceneID, c.begins ? 1004 : 3) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(story.events.first(), "map 3"); // read at 1x every click
        EXPECT_EQ(story.events.contains("music Momar.mp3"), c.begins);
    }
}

TEST(ClickDispatch, AMissingMapIsReportedAtEveryClickAndMatchesNothing)
{
    StoryRecorder story;
    story.state.SceneID = 1002;
    for (int click = 0; click < 2; ++click) ClickAt(story, 10, 10);
    EXPECT_EQ(story.events, QStringList({"map 1102", "missing 1102", "map 1102", "missing 1102"}));
    EXPECT_TRUE(story.lines.isEmpty());
}

TEST(ClickDispatch, AnItemMapTestsTheSceneMapThroughItsTransparentParts)
{
    // On the beach, the sea (black on 1104) runs its row, and then the hammer's
    // map, transparent there, lets the same black take the hammer.
    StoryRecorder story;
    story.state.SceneID = 1004;
    story.pictures[1104] = MapOf(
        {{QRect(0, 0, 300, 200), QColor(0, 0, 0)}, {QRect(300, 0, 287, 200), QColor(255, 0, 0)}});
    story.pictures[102] = MapOf({{QRect(250, 300, 80, 30), QColor(0, 0, 0)}});

    ClickAt(story, 10, 10);
    EXPECT_EQ(story.Only({"map", "say0"}).mid(0, 2), QStringList({"map 1104", QString("say0 ") + story.lines.first()}));
    EXPECT_TRUE(story.lines.first().startsWith("No chance of swimming"));
    EXPECT_EQ(story.state.saveItem[0], "Hammer");
    EXPECT_EQ(story.state.saveIQPoints, 75);
    EXPECT_EQ(story.lines.size(), 2);

    // Taken: the item map is no longer read, the wreck only talks.
    story.events.clear();
    ClickAt(story, 400, 10);
    EXPECT_EQ(story.Only({"map"}), QStringList({"map 1104"}));
    EXPECT_EQ(story.state.saveIQPoints, 75);
}

TEST(ClickDispatch, LaterMapsAreDrawnOverEarlierOnesAndThePixelIsReadAgain)
{
    // The orders of the dispenser room (its item map first, then the scene map
    // over it) and of the gun room (scene map, then two item maps).
    const Step mugFirst[] = {
        When({Not(Holds(2, "Empty Mug"))}, {MapRows(302, {On(Rgb(0, 0, 0), "mug", {Put(2, "Empty Mug")})})}),
        MapRows(9102, {On(Rgb(255, 0, 0), "panel", {Say("panel")}), On(Rgb(0, 0, 0), "shelf", {Say("shelf")})}),
    };
    StoryRecorder story;
    story.pictures[302] = MapOf({{QRect(100, 100, 20, 20), QColor(0, 0, 0)}});
    story.pictures[9102] = MapOf({{QRect(0, 0, 587, 110), QColor(255, 0, 0)}});
    WorkPicture work(587, 383, 105, 105);
    RunSteps(story, std::vector<Step>(std::begin(mugFirst), std::end(mugFirst)), work);
    // The mug is taken, then 9102 covers the point in red: the panel row runs.
    EXPECT_EQ(story.state.saveItem[2], "Empty Mug");
    EXPECT_EQ(story.events, QStringList({"map 302", "map 9102", "say0 panel"}));

    // Where 9102 is transparent, the mug map's black shows through to its rows.
    StoryRecorder again;
    again.pictures = story.pictures;
    WorkPicture work2(587, 383, 105, 115);
    RunSteps(again, std::vector<Step>(std::begin(mugFirst), std::end(mugFirst)), work2);
    EXPECT_EQ(again.events, QStringList({"map 302", "map 9102", "say0 shelf"}));

    const Step gunRoom[] = {
        MapRows(11113, {On(Rgb(0, 0, 255), "table", {Say("table")})}),
        MapRows(402, {On(Rgb(0, 0, 0), "gun", {Say("gun")})}),
        MapRows(502, {On(Rgb(0, 0, 0), "bullets", {Say("bullets")}),
                      On(Rgb(0, 0, 255), "table again", {Say("table again")})}),
    };
    StoryRecorder gun;
    gun.pictures[11113] = MapOf({{kAll, QColor(0, 0, 255)}});
    gun.pictures[402] = MapOf({{QRect(0, 0, 50, 50), QColor(0, 0, 0)}});
    gun.pictures[502] = MapOf({{QRect(100, 0, 50, 50), QColor(0, 0, 0)}});
    for (const auto& [x, expected] : std::vector<std::pair<int, QStringList>>{
             {10, {"say0 table", "say0 gun", "say0 bullets"}}, // the gun's black stays under 502
             {120, {"say0 table", "say0 bullets"}},
             {300, {"say0 table", "say0 table again"}}}) {
        gun.events.clear();
        WorkPicture canvas(587, 383, x, 10);
        RunSteps(gun, std::vector<Step>(std::begin(gunRoom), std::end(gunRoom)), canvas);
        EXPECT_EQ(gun.Only({"say0"}), expected) << x;
    }
}

TEST(ClickDispatch, ATestAfterAnActionSeesTheStateTheActionLeft)
{
    // In the cave the way out moves the player to 3002, and the device's map is
    // still tested: transparent over the black exit, it takes the device too.
    StoryRecorder story;
    story.state.SceneID = 4004;
    story.pictures[4104] = MapOf({{QRect(0, 0, 200, 200), QColor(0, 0, 0)}});
    story.pictures[202] = MapOf({{QRect(300, 300, 40, 40), QColor(0, 0, 0)}});
    ClickAt(story, 10, 10);
    EXPECT_EQ(story.state.SceneID, 3002);
    EXPECT_EQ(story.state.saveItem[1], "Alien Device");
    EXPECT_EQ(story.Only({"map", "redraw"}), QStringList({"map 4104", "redraw 3002", "map 202", "redraw 3002"}));
}

TEST(ClickDispatch, APlayerWithoutHealthDiesAfterTheBranchAndTheDeathLineIsTheLastWord)
{
    StoryRecorder story;
    story.state.SceneID = 3004; // any click: a line about the view
    story.state.saveHealth = 0; // as a saved game may hold it
    ClickAt(story, 5, 5);
    EXPECT_EQ(story.state.SceneID, 0);
    EXPECT_EQ(story.state.saveHealth, 0);
    ASSERT_EQ(story.lines.size(), 2);
    EXPECT_EQ(story.lines.last(), DeathLine());
    EXPECT_EQ(story.events.mid(1), QStringList({"sound 4", "redraw 0", "say0 " + DeathLine()}));

    // Below zero it is the same death, with health set back to 0; a dead player is not killed again.
    StoryRecorder below;
    below.state.SceneID = 5002;
    below.state.saveHealth = -7;
    ClickAt(below, 5, 5);
    EXPECT_EQ(below.state.saveHealth, 0);
    below.events.clear();
    ClickAt(below, 5, 5);
    EXPECT_TRUE(below.events.isEmpty());
}

TEST(ClickDispatch, WithoutAWorkPictureTheClickIsClaimedAndNothingRuns)
{
    StoryRecorder story;
    story.state.SceneID = 3004;
    story.state.saveHealth = 0;
    EXPECT_TRUE(Click(story, 0, 383, 5, 5));
    EXPECT_TRUE(story.events.isEmpty());
    EXPECT_EQ(story.state.SceneID, 3004);
}
