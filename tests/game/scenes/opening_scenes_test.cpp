// The branches of places 1 to 7 that depend on what the player has done:
// each click lands on a map that is one key colour all over.
#include "game/scenes/SceneClick.h"
#include "game/scenes/StoryRecorder.h"

#include <gtest/gtest.h>

using namespace Story;
using StoryTest::MapOf;
using StoryTest::StoryRecorder;

// Each row puts the player in a scene, gives that scene's click map one key colour over the whole
// 587 by 383 picture, then checks the next scene, the lines and the points. The shield at 3001
// needs the device and the teleporter at 7004 needs the film; each scores 15 and speaks only on
// the first pass, which saveUsedDevice and saveUsedTeleporter record. Without the device or the
// film the player stays.
TEST(OpeningScenes, TheShieldAndTheTeleporterScoreOnlyTheFirstPass)
{
    const struct {
        const char* name;
        qint64 scene, map;
        QColor key;
        std::function<void(GameState&)> before;
        qint64 sceneAfter;
        int lines;
        qint64 score;
    } cases[] = {
        {"entrance without the device", 3001, 3101, QColor(0, 0, 0), [](GameState&) {}, 3001, 1, 0},
        {"entrance, first pass", 3001, 3101, QColor(0, 0, 0), [](GameState& s) { s.saveItem[1] = "Alien Device"; },
         5001, 1, 15},
        {"entrance, later pass", 3001, 3101, QColor(0, 0, 0),
         [](GameState& s) {
             s.saveItem[1] = "Alien Device";
             s.saveUsedDevice = true;
         },
         5001, 0, 0},
        {"teleporter before the film", 7004, 7104, QColor(255, 0, 0), [](GameState&) {}, 7004, 1, 0},
        {"teleporter, first time", 7004, 7104, QColor(255, 0, 0), [](GameState& s) { s.saveWatchedMovie = true; },
         10003, 1, 15},
        {"teleporter, later", 7004, 7104, QColor(255, 0, 0),
         [](GameState& s) {
             s.saveWatchedMovie = true;
             s.saveUsedTeleporter = true;
         },
         10003, 0, 0},
        {"the sea after the film", 1004, 1104, QColor(0, 0, 0),
         [](GameState& s) {
             s.saveWatchedMovie = true;
             s.saveItem[0] = "Hammer";
         },
         1004, 1, 0},
        {"any click in the empty room", 6002, 0, QColor(), [](GameState&) {}, 5001, 1, 0},
        {"any click on the path back", 3003, 0, QColor(), [](GameState&) {}, 1004, 0, 0},
    };
    for (const auto& c : cases) {
        StoryRecorder story;
        story.state.SceneID = c.scene;
        c.before(story.state);
        // A map of 0 means no picture is given; scenes 6002 and 3003 are expected to move on for
        // any click without reading a colour.
        if (c.map) story.pictures[c.map] = MapOf({{QRect(0, 0, 587, 383), c.key}});
        // The point 200,200 lies inside the painted rectangle, so the click reads c.key.
        Click(story, 587, 383, 200, 200);
        EXPECT_EQ(story.state.SceneID, c.sceneAfter) << c.name;
        EXPECT_EQ(story.lines.size(), c.lines) << c.name;
        EXPECT_EQ(story.state.saveIQPoints, 50 + c.score) << c.name;
    }
}
