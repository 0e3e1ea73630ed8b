// Music and sounds: what plays in the game windows and the messages for
// files that are missing or cannot be read.
#include "game/window/CoreEngine.h"
#include "game/window/GameWindowKit.h"
#include "platform/media/MoviePlayer.h"

#include <gtest/gtest.h>

using CoreEngineTest = GameWindowTest;

// Loading a track stops the playing one and then plays it on repeat, even when it is the same
// track; a missing or undecodable track is reported and adds no event, so the earlier track keeps
// playing.
TEST_F(CoreEngineTest, ATrackReplacesTheOneThatPlaysAndAMissingOneLeavesItPlaying)
{
    files.Bytes("Music/Splash.mp3", "ID3 splash");
    files.Bytes("Music/Dunes.mp3", "ID3 dunes");
    // Empty bytes make the file unreadable, and it is reported with the same "Cannot find" text as
    // a missing file.
    files.Bytes("Music/Spooky.mp3", ""); // cannot be decoded
    auto window = NewWindow();
    CoreEngine::LoadMusic("Splash.mp3");
    CoreEngine::LoadMusic("Splash.mp3"); // the same track starts again
    CoreEngine::LoadMusic("Credits.mp3");
    CoreEngine::LoadMusic("Spooky.mp3");
    CoreEngine::LoadMusic("Dunes.mp3");
    // Traced: the second Splash adds a stop and a play, Credits and Spooky add nothing, and Dunes
    // adds the second stop and its play.
    EXPECT_EQ(audio.Events, QStringList({"play Splash.mp3 repeat", "stop", "play Splash.mp3 repeat", "stop",
                                         "play Dunes.mp3 repeat"}));
    const QString advice =
        "\n\nPlease reinstall Quillmere II. If the problem persists, contact Brindlewick Software to report a bug.";
    EXPECT_EQ(Messages(), QStringList({"Cannot find the music file: Credits.mp3" + advice,
                                       "Cannot find the music file: Spooky.mp3" + advice}));
    EXPECT_TRUE(window->movMusic()->IsPlaying());
    EXPECT_TRUE(window->movMusic()->Movie()->Path().endsWith("Dunes.mp3"));

    CoreEngine::StopMusic();
    CoreEngine::StopMusic(); // nothing plays: nothing happens
    EXPECT_EQ(audio.Events.last(), "stop");
    // The first call adds the third stop; the second call adds none, so the count stays at three.
    EXPECT_EQ(audio.Events.count("stop"), 3);
    EXPECT_EQ(window->movMusic()->Movie(), nullptr);
    // Stopping the music adds no message, so only the two track messages remain.
    EXPECT_EQ(Messages().size(), 2);
}

TEST_F(CoreEngineTest, WithoutAGameWindowATrackIsCheckedButNotPlayed)
{
    files.Bytes("Music/Splash.mp3", "ID3 splash");
    CoreEngine::LoadMusic("Splash.mp3");
    CoreEngine::LoadMusic("Abyss.mp3");
    // With no window made, a found track adds no audio event, while a missing one is still
    // reported.
    EXPECT_TRUE(audio.Events.isEmpty());
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith("Cannot find the music file: Abyss.mp3\n\n"));
}

TEST_F(CoreEngineTest, SoundsPlayOnceEachAndAMissingOneIsReportedEveryTime)
{
    files.Bytes("Sounds/1.wav", "RIFF one");
    files.Bytes("Sounds/12.wav", "");
    CoreEngine::GetPlaySound(1);
    CoreEngine::GetPlaySound(1);
    CoreEngine::GetPlaySound(13);
    CoreEngine::GetPlaySound(13);
    CoreEngine::GetPlaySound(12);
    CoreEngine::GetPlaySound(-3);
    // Each call plays its sound again, and each call for a missing, empty or negative number adds
    // a message of its own, with the number written as given.
    EXPECT_EQ(audio.Events, QStringList({"sound 1.wav", "sound 1.wav"}));
    ASSERT_EQ(Messages().size(), 4);
    EXPECT_TRUE(Messages()[0].startsWith("Cannot find the sound file: 13.wav\n\nPlease reinstall"));
    EXPECT_TRUE(Messages()[1].startsWith("Cannot find the sound file: 13.wav\n\n"));
    EXPECT_TRUE(Messages()[2].startsWith("Cannot find the sound file: 12.wav\n\n"));
    EXPECT_TRUE(Messages()[3].startsWith("Cannot find the sound file: -3.wav\n\n"));
}
