// A new game through the application, and the window's keys.
#include "app/App.h"
#include "game/window/GameWindowKit.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Timer.h"

#include <gtest/gtest.h>

using NewGameTest = GameWindowTest;

TEST_F(NewGameTest, ANewGameOpensTheWindowOnTheTitleSceneWithItsMusicAndReusesIt)
{
    AddBasicPictures();
    files.Bytes("Music/Splash.mp3", "ID3 splash");
    // The first NewGameWindow opens one visible window on scene 2, with health 100, IQ 50 and text
    // speed 12000. It also loads the scene picture, plays the splash music on repeat, and shows no
    // message.
    App()->NewGameWindow();
    ASSERT_EQ(App()->WindowCount(), 1);
    auto window = std::static_pointer_cast<wndMain>(App()->Window(0));
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->SceneID, 2);
    EXPECT_EQ(window->saveHealth, 100);
    EXPECT_EQ(window->saveIQPoints, 50);
    EXPECT_EQ(window->TextSpeed, 12000);
    EXPECT_TRUE(window->CurrentPicture);
    EXPECT_EQ(window->CurrentPicture->Pic->Pixel(10, 10), RGB(10, 20, 30));
    EXPECT_TRUE(window->CompassDir.isEmpty());
    EXPECT_EQ(audio.Events, QStringList({"play Splash.mp3 repeat"}));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();

    // File > New Game in the same window: the state goes back, the file stays.
    window->thisFile = std::make_shared<FolderItem>("/tmp/kept.qre");
    window->TextSpeed = 3000;
    window->saveItem[0] = "Hammer";
    window->SceneID = 1004;
    window->CompassDir = "West";
    App()->NewGameWindow();
    EXPECT_EQ(App()->WindowCount(), 1);
    EXPECT_EQ(window->TextSpeed, 12000);
    EXPECT_EQ(window->saveItem[0], "");
    EXPECT_EQ(window->thisFile->NativePath(), "/tmp/kept.qre");
    EXPECT_EQ(window->CompassDir, "West");
}

TEST_F(NewGameTest, KeysChangeTheStateAndSayWhatTheyDid)
{
    AddBasicPictures();
    auto window = NewWindow();
    window->ResetForNewGame();
    window->OozeClick = 3;
    // Every key returns false. "+" adds 1000 to TextSpeed, taking 12000 to 13000, and copies it
    // into the speech timer's period.
    EXPECT_FALSE(window->Event_KeyDown("+"));
    EXPECT_EQ(window->TextSpeed, 13000);
    EXPECT_EQ(window->tmrSpeech()->Period(), 13000);
    EXPECT_FALSE(window->Event_KeyDown("c"));
    EXPECT_EQ(window->OozeClick, 3); // "c" does not redraw
    // "1" puts the Hammer in the first slot and resets OozeClick through its redraw.
    EXPECT_FALSE(window->Event_KeyDown("1"));
    EXPECT_EQ(window->OozeClick, 0);
    EXPECT_EQ(window->saveItem[0], "Hammer");
    // An empty key and an unlisted character change nothing and say nothing, so speech holds only
    // the three lines from the keys above.
    EXPECT_FALSE(window->Event_KeyDown(""));
    EXPECT_FALSE(window->Event_KeyDown(QString(QChar(0x1c))));
    EXPECT_EQ(speech.Said,
              QStringList({"!Text Speed at 13 seconds per entry.", "!Cheat: Vortex shutdown code inputted.",
                           "!Cheat: Hammer added to inventory."}));
}
