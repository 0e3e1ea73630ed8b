// The game window's compositions through its own operations: the scene with
// its overlays, the messages for missing pictures, the speech strip with its
// timer and voice.
#include "game/window/CoreEngine.h"
#include "game/window/GameMessages.h"
#include "game/window/GameWindowKit.h"
#include "platform/gui/NextFrame.h"
#include "platform/runtime/Timer.h"
#include "support/TestRuntime.h"

#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

// A full-canvas overlay, transparent but for a 20 × 20 square at (x, y).
void Overlay(const GameFiles& files, const QString& name, int x, int y, QColor color, int scale = 1)
{
    QImage image(587 * scale, 383 * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int yy = y * scale; yy < (y + 20) * scale; ++yy)
        for (int xx = x * scale; xx < (x + 20) * scale; ++xx) image.setPixelColor(xx, yy, color);
    image.save(files.Path("Scenes/" + name));
}

Color At(const PictureTPXPtr& pair, int x, int y) { return pair->Pic->Pixel(x, y); }

} // namespace

using DrawingTest = GameWindowTest;

TEST_F(DrawingTest, TheGunAndBulletsLieThereUntilTaken)
{
    AddBasicPictures();
    files.Picture("imgSceneID11013.png", 587, 383, QColor(0, 0, 200));
    Overlay(files, "imgSceneID401.png", 10, 10, QColor(255, 0, 0));
    Overlay(files, "imgSceneID501.png", 100, 10, QColor(0, 255, 0));
    auto window = NewWindow();
    struct Case {
        const char* slot3;
        bool gun, bullets;
    } cases[] = {{"", true, true}, {"Gun", false, true}, {"loaded gun", false, false}};
    for (const Case& c : cases) {
        window->SceneID = 11013;
        window->saveItem[3] = c.slot3;
        window->OozeClick = 4;
        window->RedrawGame();
        ASSERT_TRUE(window->CurrentPicture);
        EXPECT_EQ(At(window->CurrentPicture, 15, 15), c.gun ? RGB(255, 0, 0) : RGB(0, 0, 200)) << c.slot3;
        EXPECT_EQ(At(window->CurrentPicture, 105, 15), c.bullets ? RGB(0, 255, 0) : RGB(0, 0, 200)) << c.slot3;
        EXPECT_EQ(At(window->CurrentPicture, 300, 300), RGB(0, 0, 200));
        EXPECT_EQ(window->OozeClick, 0);
    }
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_TRUE(window->CurrentHealth);
    EXPECT_TRUE(window->CurrentToolbar);
}

// Each frame is drawn over the last one, unless the last one is still held
// elsewhere: what somebody kept must not change under them.
TEST_F(DrawingTest, AFrameStillHeldElsewhereIsNotDrawnOver)
{
    AddBasicPictures();
    files.Picture("imgSceneID11013.png", 587, 383, QColor(0, 0, 200));
    files.Picture("imgSceneID11014.png", 587, 383, QColor(0, 200, 0));
    auto window = NewWindow();
    for (const bool wholePair : {true, false}) {
        window->SceneID = 11013;
        window->RedrawGame();
        ASSERT_TRUE(window->CurrentPicture);
        const PictureTPXPtr pair = wholePair ? window->CurrentPicture : nullptr;
        const PicturePtr picture = wholePair ? nullptr : window->CurrentPicture->Pic.get();
        window->SceneID = 11014;
        window->RedrawGame();
        EXPECT_EQ(At(window->CurrentPicture, 300, 300), RGB(0, 200, 0)) << wholePair;
        const Color kept = pair ? At(pair, 300, 300) : picture->Pixel(300, 300);
        EXPECT_EQ(kept, RGB(0, 0, 200)) << wholePair;
    }
}

// The views a click or a turn can lead to decode ahead, but only once the
// frame of the view they follow is on screen: decoding beside its drawing
// would slow the frame the player waits for. Each check spoils the shore's
// file first, so only pixels decoded ahead can still show it.
TEST_F(DrawingTest, TheNextViewsDecodeAheadOnlyOnceTheFrameIsOnScreen)
{
    AddBasicPictures();
    files.Picture("imgSceneID1004.png", 587, 383, QColor(0, 0, 200)); // the beach
    files.Picture("imgSceneID1003.png", 587, 383, QColor(0, 200, 0)); // the shore, a turn to the left
    auto window = NewWindow();
    window->SceneID = 1004;
    window->RedrawGame();
    QThreadPool::globalInstance()->waitForDone();
    files.Spoil("imgSceneID1003.png");
    EXPECT_EQ(ScenePictures::Find(1003, 1, ScenePictures::Use::Show), nullptr) << "decoded before the frame";

    files.Picture("imgSceneID1003.png", 587, 383, QColor(200, 0, 0));
    window->Show();
    bool framed = false;
    // A limit no test reaches: only a painted frame runs it, after the decoding asked before it.
    constexpr int kOnlyAfterAFrame = 600000;
    CallAfterNextFrame([&framed] { framed = true; }, kOnlyAfterAFrame);
    ASSERT_TRUE(ProcessEventsUntil([&framed] { return framed; }, 10000)) << "the window never painted";
    QThreadPool::globalInstance()->waitForDone();
    files.Spoil("imgSceneID1003.png");
    const PicturePtr shore = ScenePictures::Find(1003, 1, ScenePictures::Use::Show);
    ASSERT_NE(shore, nullptr) << "not decoded ahead after the frame";
    EXPECT_EQ(shore->Pixel(300, 300), RGB(200, 0, 0));
}

TEST_F(DrawingTest, AtDoubleScaleTheComposedPictureIsTheTwoTimesHalf)
{
    AddBasicPictures();
    files.Picture("imgSceneID1004@2x.png", 1174, 766, QColor(0, 0, 200));
    Overlay(files, "imgSceneID101@2x.png", 10, 10, QColor(255, 0, 0), 2);
    for (double factor : {1.5, 2.0}) {
        auto window = NewWindow(factor);
        window->SceneID = 1004;
        window->RedrawGame();
        ASSERT_TRUE(window->CurrentPicture);
        EXPECT_EQ(window->CurrentPicture->Pic2x->Width(), 1174);
        EXPECT_EQ(window->CurrentPicture->Pic->Width(), 587);
        EXPECT_EQ(window->CurrentPicture->Pic2x->Pixel(25, 25), RGB(255, 0, 0));
        EXPECT_EQ(window->CurrentPicture->Pic2x->Pixel(80, 80), RGB(0, 0, 200));
        EXPECT_EQ(window->CompassDir, "West");
        EXPECT_EQ(window->CurrentToolbar->Pic2x->Width(), 1280);
        window->Close();
    }
}

// The scene canvas is repainted without what lies below it only while its
// picture hides all of that: opaque, and drawn at least at the canvas's size.
TEST_F(DrawingTest, TheSceneCoversItsCanvasOnlyWithAWholeOpaqueView)
{
    AddBasicPictures();
    files.Picture("imgSceneID1003.png", 587, 383, QColor(0, 0, 200));
    files.Picture("imgSceneID1003@2x.png", 1174, 766, QColor(0, 0, 200));
    files.Picture("imgSceneID1004.png", 587, 383, QColor(0, 0, 200));
    Overlay(files, "imgSceneID101.png", 10, 10, QColor(255, 0, 0));
    const struct {
        qint64 scene;
        double factor;
        bool covers;
    } cases[] = {
        {1003, 1.0, true},   {1004, 1.0, true}, // with the hammer's overlay
        {1003, 2.0, true},                      // the 2x view at half its pixel size
        {1003, 3.0, false},                     // the 2x view drawn at a third of its pixel size
        {32001, 1.0, false},                    // no view: a transparent picture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " at " << c.factor);
        auto window = NewWindow(c.factor);
        EXPECT_FALSE(window->cvsGame_CoversItself()) << "before the first composition";
        window->SceneID = c.scene;
        window->RedrawGame();
        EXPECT_EQ(window->cvsGame_CoversItself(), c.covers);
        window->Close();
    }
}

TEST_F(DrawingTest, AMissingViewAndAMissingOverlayGiveTwoMessagesAndTheGameGoesOn)
{
    AddBasicPictures();
    auto window = NewWindow();
    window->SceneID = 32001;
    window->RedrawGame();
    ASSERT_EQ(Messages().size(), 2);
    EXPECT_TRUE(Messages()[0].startsWith("Cannot find the scene file: 32001\n\nPlease reinstall Quillmere II."));
    EXPECT_TRUE(Messages()[1].startsWith("Cannot find the scene file: 601\n\n"));
    ASSERT_TRUE(window->CurrentPicture);
    EXPECT_EQ(window->CurrentPicture->Pic->Width(), 587);
    EXPECT_EQ(At(window->CurrentPicture, 100, 100).Alpha(), 255); // empty
    EXPECT_EQ(window->CompassDir, "North");

    // The substituted view is what is looked for, and what stays.
    window->SceneID = -1002;
    window->saveKilledSecurity = true;
    window->RedrawGame();
    EXPECT_EQ(window->SceneID, -1202);
    EXPECT_TRUE(Messages().last().startsWith("Cannot find the scene file: -1202\n\n"));

    // No toolbar background: a message, and the toolbar is drawn all the same.
    QFile::remove(files.Path("Scenes/imgSceneID5.png"));
    window->RedrawToolbar();
    EXPECT_TRUE(Messages().last().startsWith("Cannot find the scene file: 5\n\n"));
    EXPECT_TRUE(window->CurrentToolbar);
}

TEST_F(DrawingTest, ALineStaysForTheTextSpeedAndIsSpokenWhileSpeechIsOn)
{
    AddBasicPictures();
    auto window = NewWindow();
    window->TextSpeed = 12000;
    window->DrawSpeech("Welcome to Quillmere.", 0);
    ASSERT_TRUE(window->CurrentSpeech);
    EXPECT_EQ(window->CurrentSpeech->Pic->Width(), 642);
    EXPECT_EQ(window->tmrSpeech()->RunMode(), Timer::ModeSingle);
    EXPECT_EQ(window->tmrSpeech()->Period(), 12000);
    EXPECT_EQ(speech.Said, QStringList({"!Welcome to Quillmere."}));

    CorePreferences::SetPrefsValue("SpeechEnabled", false, false, "");
    window->TextSpeed = 30;
    window->DrawSpeech("Cheat: All inventory given.", 2);
    EXPECT_EQ(speech.Said.size(), 1); // shown, not spoken
    EXPECT_EQ(window->tmrSpeech()->Period(), 30);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !window->CurrentSpeech; }, 2000));
    EXPECT_EQ(window->tmrSpeech()->RunMode(), Timer::ModeOff);

    // A speed from a saved game that no timer can hold still clears the strip.
    window->TextSpeed = -5;
    window->DrawSpeech("", 1);
    EXPECT_TRUE(window->CurrentSpeech);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !window->CurrentSpeech; }, 2000));
}

TEST_F(DrawingTest, TheStoryTimersWaitForTheClickInProgressEvenThroughAMessageBox)
{
    AddBasicPictures();
    auto window = NewWindow();
    window->TextSpeed = 1;
    // The message box runs an event loop of its own for a while before it is closed.
    AnsweringModalLoop slowPlayer;
    slowPlayer.Answer = [](Window& box) {
        ProcessEventsUntil([] { return false; }, 80);
        box.Close();
    };
    bool clearedDuringClick = false;
    {
        GameTimerGate::Click click(window->TimerGate());
        window->DrawSpeech("A line.", 0);
        ShowGameMessage("A message during the click");
        clearedDuringClick = !window->CurrentSpeech;
    }
    EXPECT_FALSE(clearedDuringClick);
    EXPECT_TRUE(window->CurrentSpeech); // not from inside the click's own end
    EXPECT_TRUE(ProcessEventsUntil([&] { return !window->CurrentSpeech; }, 1000));

    // Outside a click the timer acts at once.
    window->DrawSpeech("Another line.", 0);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !window->CurrentSpeech; }, 1000));
}

TEST_F(DrawingTest, TheAliensStrikeKillsThePlayerAndTheClosingLineFollows)
{
    AddBasicPictures();
    files.Picture("imgSceneID0.png", 587, 383, QColor(90, 0, 0));
    files.Bytes("Sounds/4.wav", "RIFF");
    files.Bytes("Music/Abyss.mp3", "ID3");
    auto window = NewWindow();
    window->ResetForNewGame();
    window->SceneID = 17001;
    window->Show();
    CoreEngine::LoadMusic("Abyss.mp3");
    window->tmrAlienFightback()->SetPeriod(5);
    window->tmrDeath()->SetPeriod(5);
    window->tmrAlienFightback()->SetRunMode(Timer::ModeSingle);
    ASSERT_TRUE(ProcessEventsUntil([&] { return window->SceneID == 0; }, 2000));
    EXPECT_EQ(window->saveHealth, 0);
    EXPECT_EQ(audio.Events, QStringList({"play Abyss.mp3 repeat", "stop", "sound 4.wav"}));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !speech.Said.isEmpty(); }, 2000));
    EXPECT_EQ(speech.Said.first(),
              QString::fromUtf8("!You were too slow \u2014 the second alien swung around and finished you off."));
    EXPECT_EQ(window->tmrAlienFightback()->RunMode(), Timer::ModeOff);
}
