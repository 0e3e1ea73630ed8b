// The whole story played through in the game window on the generated maps,
// from the title to the about box, and a game saved half-way that continues
// to the same ending.
#include "game/window/GameDrawing.h"
#include "game/window/SavedGameReader.h"
#include "game/window/StoryRoute.h"

#include <QTemporaryDir>

// Both tests end with ExpectTheEnd, so a game saved and reopened half-way must reach exactly the
// same final state as an unbroken run.
class StoryPlaythrough : public StoryRoute {
protected:
    // The full score of 1550 is shown as "Score: 1550/1550". Slot 4 ends empty, every listed story
    // flag is set, saveFightingTvar is clear, and no message was raised on the way.
    void ExpectTheEnd()
    {
        EXPECT_EQ(window->saveIQPoints, 1550);
        EXPECT_EQ(GameDrawing::ScoreText(window->saveIQPoints), "Score: 1550/1550");
        EXPECT_EQ(window->saveItem[0], "Hammer");
        EXPECT_EQ(window->saveItem[1], "City Map");
        EXPECT_EQ(window->saveItem[2], "Filled Mug");
        EXPECT_EQ(window->saveItem[3], "Loaded Gun");
        EXPECT_EQ(window->saveItem[4], "");
        EXPECT_EQ(window->saveItem[5], "Key Card");
        for (bool flag :
             {window->saveWatchedMovie, window->saveUsedDevice, window->saveUsedTeleporter, window->saveCarFixed,
              window->saveBeenFortress, window->savePosioned, window->saveKnowLiquid, window->saveKnowElectric,
              window->saveBotsDisabled, window->saveCorrodedDoor, window->saveCutPower, window->saveKilledSecurity,
              window->saveAlienMoved, window->saveBothKilled})
            EXPECT_TRUE(flag);
        EXPECT_FALSE(window->saveFightingTvar);
        EXPECT_EQ(window->VortexShutdownCode, "bbggyybbgg");
        EXPECT_EQ(window->EngineCode, "");
        EXPECT_EQ(window->Click, 10); // nine lines and the winning shot
        EXPECT_EQ(window->saveHealth, 65);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
    }
};

TEST_F(StoryPlaythrough, FromTheTitleToTheAboutBoxScores1550)
{
    ToTheOozeField();
    ToTheFortress();
    ToTheEnd();
    ExpectTheEnd();
}

TEST_F(StoryPlaythrough, AGameSavedHalfWayAndOpenedAgainEndsTheSame)
{
    ToTheOozeField();
    ToTheFortress();
    QTemporaryDir folder;
    // Queued as the answer to the file dialog that the save asks for.
    host.DialogAnswers.push_back(folder.filePath("half.qre"));
    window->SaveDocument(true);
    // The new game resets the scene to 2, so scene 29003 after opening can only come from the
    // saved file.
    window->ResetForNewGame();
    window->RedrawGame();
    ASSERT_EQ(window->SceneID, 2);
    // Reopens window->thisFile, then the rest of the route runs from the restored state.
    SavedGameReader::OpenDocument(window->thisFile);
    ASSERT_EQ(window->SceneID, 29003);
    ToTheEnd();
    ExpectTheEnd();
}
