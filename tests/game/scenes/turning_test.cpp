// Turning: the view steps round in both directions for both signs, and the
// refused scenes move, talk or only redraw.
#include "game/scenes/StoryRecorder.h"
#include "game/scenes/Turning.h"

#include <gtest/gtest.h>

using namespace Story;
using StoryTest::StoryRecorder;

namespace {

// Pairs each turn side with a name for failure messages; the case loops run every case once per
// side, right and then left.
const std::pair<TurnSide, const char*> kSides[] = {{TurnSide::Right, "right"}, {TurnSide::Left, "left"}};

// Builds a fresh recorder at scene from, applies exactly one turn and returns it, so each check
// sees only that turn's state, lines and events.
StoryRecorder Turned(qint64 from, TurnSide side)
{
    StoryRecorder story;
    story.state.SceneID = from;
    Turn(story, side);
    return story;
}

} // namespace

// An ordinary turn records exactly one event, a redraw of the new scene. The last digit wraps
// within four views, and a negative id keeps its sign: -1004 turned right gives -1001, and turned
// left gives -1003.
TEST(Turning, TheViewStepsRoundForPositiveAndNegativeIds)
{
    const struct {
        qint64 from, right, left;
    } cases[] = {
        {1001, 1002, 1004},
        {1002, 1003, 1001},
        {1003, 1004, 1002},
        {1004, 1001, 1003},
        {-1001, -1002, -1004},
        {-1003, -1004, -1002},
        {-1004, -1001, -1003},
        {11011, 11012, 11014}, // another ending steps by the same table
        {2, 3, 1},             // the title is not refused
        {-2004, -2001, -2003}, // the guards' room during the fight
    };
    for (const auto& c : cases) {
        for (const auto& [side, name] : kSides) {
            const qint64 expected = side == TurnSide::Right ? c.right : c.left;
            const StoryRecorder story = Turned(c.from, side);
            EXPECT_EQ(story.events, QStringList({QString("redraw %1").arg(expected)})) << c.from << " " << name;
        }
    }
}

TEST(Turning, RefusedScenesMoveTalkOrOnlyRedraw)
{
    // Pins the size of the refusal table, so adding or removing a refused scene must change this
    // count along with the cases below.
    EXPECT_EQ(TurnRefusals().size(), 49u);
    const struct {
        qint64 from;
        qint64 right, left; // where each turn ends
        bool line;          // a line is said
        // The number expected in a "sound N" event; with 0, no event naming sound 0 may appear.
        int sound;          // 0: none
    } cases[] = {
        {4004, 4004, 4004, true, 0},
        {6002, 5001, 5001, true, 1},
        {7004, 5001, 5001, true, 1},
        {8501, 8001, 8001, false, 0},
        {8201, 8001, 8001, false, 0},
        {-21001, 20001, 20001, false, 0},
        {21202, 21002, 21002, false, 0},
        {22003, 19411, 19411, false, 0},
        {27204, 27004, 27004, false, 0},
        {30201, 30004, 30004, false, 0},
        {31202, 31002, 31002, false, 0},
        {31402, 31202, 31202, false, 0},
        {-1202, -1003, -1001, false, 0},
        {-2304, -2001, -2003, false, 0},
        {-2204, -2204, -2204, true, 0},
        {-2504, -2304, -2304, false, 0},
        {0, 0, 0, false, 0},
        {3, 3, 3, false, 0},
        {19411, 19411, 19411, false, 0},
        {-25001, -25001, -25001, false, 0},
        {-4010, -4010, -4010, false, 0},
    };
    for (const auto& c : cases) {
        for (const auto& [side, name] : kSides) {
            const StoryRecorder story = Turned(c.from, side);
            // Both sides may end on the same scene: 6002 and 7004 send either turn to 5001, while
            // 4004 and -2204 stay put.
            EXPECT_EQ(story.state.SceneID, side == TurnSide::Right ? c.right : c.left) << c.from << " " << name;
            EXPECT_EQ(story.lines.size(), c.line ? 1 : 0) << c.from;
            EXPECT_EQ(story.events.contains(QString("sound %1").arg(c.sound)), c.sound != 0) << c.from;
            // Only the two talking refusals leave the picture as it was.
            EXPECT_EQ(story.Only({"redraw"}).size(), c.from == 4004 || c.from == -2204 ? 0 : 1) << c.from;
        }
    }
}

// Leaving the console by a left turn goes to 10001 and must empty the code typed so far. With
// saveKilledSecurity set, a right turn from -1001 lands on -1202, not -1002, and resets OozeClick
// to 0.
TEST(Turning, LeavingTheVortexConsoleClearsItsCodeAndRedrawsSwapTheEndGameViews)
{
    StoryRecorder console;
    console.state.SceneID = 10201;
    console.state.VortexShutdownCode = "bbgg";
    Turn(console, TurnSide::Left);
    EXPECT_EQ(console.state.SceneID, 10001);
    EXPECT_TRUE(console.state.VortexShutdownCode.isEmpty());

    StoryRecorder security;
    security.state.SceneID = -1001;
    security.state.saveKilledSecurity = true;
    security.state.OozeClick = 1;
    Turn(security, TurnSide::Right);
    EXPECT_EQ(security.state.SceneID, -1202);
    EXPECT_EQ(security.state.OozeClick, 0);
}
