#pragma once
// The whole story's road through the game window on the generated maps, from
// the title to the about box, in three stretches; each step checks it reached
// the scene it meant to.
#include "game/window/StoryWindowKit.h"
#include "dialogs/wndAbout.h"
#include "game/scenes/DispatchChain.h"
#include "platform/runtime/Application.h"

inline size_t AboutBoxes()
{
    size_t boxes = 0;
    Application* app = Application::Current();
    for (int i = 0; i < app->WindowCount(); ++i)
        if (std::dynamic_pointer_cast<wndAbout>(app->Window(i))) ++boxes;
    return boxes;
}

class StoryRoute : public StoryWindowTest {
protected:
    static inline const QColor kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
        kYellow{255, 255, 0}, kMagenta{255, 0, 255}, kCyan{0, 255, 255}, kWhite{255, 255, 255};

    // A click on the key colour of the scene's own map, and the scene it leads to.
    void Go(QColor key, qint64 scene)
    {
        const qint64 from = window->SceneID;
        ClickOn(Story::MapIdFor(from), key);
        ASSERT_EQ(window->SceneID, scene) << "from " << from;
    }
    void Turn(bool right, qint64 scene)
    {
        const qint64 from = window->SceneID;
        right ? window->TurnRight() : window->TurnLeft();
        ASSERT_EQ(window->SceneID, scene) << "turning from " << from;
    }
    void Anywhere(qint64 scene)
    {
        const qint64 from = window->SceneID;
        ClickAnywhere();
        ASSERT_EQ(window->SceneID, scene) << "from " << from;
    }

    // Title to the desert: the base, the film, the mug, the code, the gun and the governor.
    void ToTheOozeField()
    {
        Anywhere(3);
        Go(kBlack, 1004);
        ClickOn(102, kBlack, 1104); // the hammer
        Turn(true, 1001);
        Go(kBlack, 3001);
        Turn(true, 3002);
        Go(kBlack, 4004);
        ClickOn(202, kBlack, 4104); // the device
        Go(kBlack, 3002);
        Turn(false, 3001);
        Go(kBlack, 5001);
        Go(kBlue, 8001);
        Go(kBlack, 8201);
        EXPECT_TRUE(window->saveWatchedMovie);
        Go(kRed, 8301);
        Anywhere(8201);
        Go(kWhite, 8001);
        Turn(false, 8004);
        Turn(false, 8003);
        Go(kBlack, 5001);
        Go(kGreen, 9002);
        ClickOn(302, kBlack); // the mug, and in the same click the dispenser under it
        EXPECT_EQ(window->saveItem[2], "Filled Mug");
        Turn(false, 9001);
        Turn(false, 9004);
        Go(kBlack, 5001);
        Go(kMagenta, 7004);
        Go(kRed, 10003);
        Turn(true, 10004);
        Turn(true, 10001);
        Go(kBlack, 10201);
        for (QColor key : {kBlue, kBlue, kGreen, kGreen, kYellow, kYellow, kBlue, kBlue, kGreen, kGreen})
            ClickOn(10401, key);
        Go(kWhite, 10301);
        Anywhere(11011);
        EXPECT_EQ(audio.Events.last(), "play Spooky.mp3 repeat");
        Turn(true, 11012);
        Turn(true, 11013);
        ClickOn(402, kBlack);
        EXPECT_EQ(window->saveItem[3], "Gun");
        ClickOn(502, kBlack);
        EXPECT_EQ(window->saveItem[3], "Loaded Gun");
        Turn(false, 11012);
        Turn(false, 11011);
        Go(kBlack, 12011);
        Anywhere(13011);
        for (int step = 0; step < 9; ++step) ClickOn(13111, kRed);
        ASSERT_TRUE(window->saveFightingTvar);
        Use(3);
        ASSERT_EQ(window->SceneID, 13211);
        Go(kBlack, 13411);
        Go(kBlack, 14003);
        EXPECT_EQ(audio.Events.last(), "play Dunes.mp3 repeat");
        EXPECT_EQ(window->saveIQPoints, 315);
    }

    // The desert, the city, the kiosk, the samples and the engine, to the fortress.
    void ToTheFortress()
    {
        Turn(true, 14004);
        Turn(true, 14001);
        Go(kBlue, 15001);
        Go(kBlack, 16001);
        Go(kBlack, 17001);
        EXPECT_EQ(window->saveHealth, 55);
        Use(2); // the water, or the next step kills
        EXPECT_EQ(window->saveHealth, 75);
        Go(kBlack, 18001);
        EXPECT_EQ(window->saveHealth, 65);
        Go(kMagenta, 19001);
        EXPECT_EQ(window->saveItem[1], "");
        Anywhere(19201);
        Anywhere(19301);
        Anywhere(19411);
        EXPECT_EQ(window->saveItem[1], "City Map");
        ClickOn(19501, kGreen); // the fountain fills the empty mug again
        EXPECT_EQ(window->saveItem[2], "Filled Mug");

        Go(kBlue, 20001);
        Go(kBlack, -21001);
        Go(kMagenta, -26001);
        Anywhere(-21001);
        Go(kCyan, -27001);
        Anywhere(-21001);
        Go(kWhite, 20001);
        Turn(false, 20004);
        Turn(false, 20003);
        Go(kBlack, 19411);

        Go(kYellow, 23002);
        Turn(false, 23001);
        ClickOn(23101, kBlue);
        EXPECT_EQ(window->saveItem[4], "Melchite");
        Turn(true, 23002);
        Go(kGreen, 19411);
        Go(kCyan, 22003);
        Use(4); // poison the water
        EXPECT_TRUE(window->savePosioned);
        Turn(true, 19411);
        Go(kMagenta, 25001);
        ClickOn(25101, kCyan);
        EXPECT_EQ(window->saveItem[4], "Melchite");
        Turn(true, 25002);
        Turn(true, 25003);
        Go(kBlack, 19411);

        Go(kBlack, 21001);
        Go(kCyan, 21202);
        for (QColor key : {kGreen, kMagenta, kMagenta, kRed, kRed, kMagenta}) ClickOn(21302, key); // 455225
        ASSERT_TRUE(window->saveCarFixed);
        Turn(true, 21002);
        Go(kYellow, 21411);
        Go(kBlack, 29003);
        EXPECT_EQ(window->saveIQPoints, 485);
    }

    // The fortress, the security room, the guards, the escape and the ending.
    void ToTheEnd()
    {
        Turn(false, 29002);
        Turn(false, 29001);
        Use(0); // the hammer on the robots
        Use(4); // the sample on the clip
        Go(kRed, 30001);
        Turn(true, 30002);
        Go(kBlack, 31002);
        Go(kRed, 31202);
        Go(kRed, 31402);
        Anywhere(31202);
        Turn(true, 31002);
        Turn(true, 31003);
        Turn(true, 31004);
        Go(kRed, 30002);
        Turn(false, 30001);
        Go(kBlack, 32001);
        ClickOn(602, kBlack);
        EXPECT_EQ(window->saveItem[5], "Key Card");
        Turn(true, 32002);
        Turn(true, 32003);
        Go(kBlack, 30001);
        Turn(false, 30004);
        Go(kYellow, 30201);
        Go(kGreen, -1002);
        Use(3); // the officer
        ASSERT_EQ(window->SceneID, -1202);
        Turn(true, -1003);
        Turn(true, -1004);
        Go(kBlack, 30201);
        Go(kBlue, -2004);
        Use(3);
        ASSERT_EQ(window->SceneID, -2204);
        Use(3);
        ASSERT_EQ(window->SceneID, -2304);
        Go(kBlue, -2504);
        Use(5);
        ASSERT_EQ(window->SceneID, -2604);
        Anywhere(-3002);
        Go(kBlack, -3210);
        Anywhere(-4010);
        EXPECT_EQ(audio.Events.last(), "play Credits.mp3 repeat");
        EXPECT_EQ(AboutBoxes(), 0u);
        Anywhere(-4010);
        EXPECT_EQ(AboutBoxes(), 1u);
    }
};
