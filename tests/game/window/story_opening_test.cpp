// The opening of the story played in the game window on the generated data.
#include "game/window/StoryWindowKit.h"

using StoryOpeningTest = StoryWindowTest;

TEST_F(StoryOpeningTest, FromTheTitleThroughTheBeachTheCaveAndTheShieldIntoTheBase)
{
    const QColor black(0, 0, 0), red(255, 0, 0), white(255, 255, 255), magenta(255, 0, 255), blue(0, 0, 255);
    EXPECT_TRUE(window->cvsGame_MouseDown(window->cvsGame(), 5, 5)); // the title: anywhere
    ASSERT_EQ(window->SceneID, 3);
    window->cvsGame_MouseDown(window->cvsGame(), 5, 5); // the introduction: outside its panel
    EXPECT_EQ(window->SceneID, 3);
    ClickOn(3, black);
    ASSERT_EQ(window->SceneID, 1004);
    EXPECT_TRUE(audio.Events.contains("play Momar.mp3 repeat"));

    ClickOn(1104, red);
    EXPECT_TRUE(LastLine().contains("debris")) << LastLine().toStdString();
    ClickOn(102, black, 1104); // the hammer
    EXPECT_EQ(window->saveItem[0], "Hammer");
    EXPECT_EQ(window->saveIQPoints, 75);

    window->TurnRight(); // 1001, towards the shield
    ClickOn(1101, black);
    ASSERT_EQ(window->SceneID, 3001);
    ClickOn(3101, black); // no device yet
    EXPECT_EQ(window->SceneID, 3001);
    ClickOn(3101, white);
    EXPECT_TRUE(LastLine().contains("shield")) << LastLine().toStdString();
    window->cvsItem_MouseDown(window->cvsItemAt(0), 5, 5); // the hammer at the shield
    EXPECT_TRUE(LastLine().contains("too thick")) << LastLine().toStdString();

    window->TurnRight(); // 3002, the cave's mouth
    ClickOn(3102, black);
    ASSERT_EQ(window->SceneID, 4004);
    ClickOn(202, black, 4104); // the device, lying clear of the way out
    EXPECT_EQ(window->saveItem[1], "Alien Device");
    EXPECT_EQ(window->SceneID, 4004);
    window->TurnLeft(); // refused in the cave
    EXPECT_EQ(window->SceneID, 4004);
    ClickOn(4104, black);
    ASSERT_EQ(window->SceneID, 3002);

    window->TurnLeft(); // 3001
    ClickOn(3101, black);
    ASSERT_EQ(window->SceneID, 5001);
    EXPECT_TRUE(window->saveUsedDevice);
    EXPECT_EQ(window->saveIQPoints, 115);
    EXPECT_EQ(window->CompassDir, "North");

    ClickOn(5101, magenta);
    ASSERT_EQ(window->SceneID, 7004);
    ClickOn(7104, red); // the teleporter does nothing before the film
    EXPECT_EQ(window->SceneID, 7004);
    EXPECT_TRUE(LastLine().contains("crates")) << LastLine().toStdString();
    window->TurnRight(); // the room of boxes sends the player back to the hall
    ASSERT_EQ(window->SceneID, 5001);
    ClickOn(5101, blue);
    EXPECT_EQ(window->SceneID, 8001);

    EXPECT_EQ(window->saveHealth, 100);
    EXPECT_EQ(window->saveItem[0], "Hammer");
    EXPECT_EQ(window->saveItem[1], "Alien Device");
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

TEST_F(StoryOpeningTest, TurningFromTheTitleLeadsRoundScenesOneAndFourToTheIntroduction)
{
    window->TurnLeft();
    EXPECT_EQ(window->SceneID, 1);
    window->TurnLeft();
    EXPECT_EQ(window->SceneID, 4);
    window->TurnLeft();
    EXPECT_EQ(window->SceneID, 3);
    window->TurnRight(); // the introduction is refused: it stays
    EXPECT_EQ(window->SceneID, 3);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}
