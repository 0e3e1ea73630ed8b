// The opening of the story played in the game window on the generated data.
#include "game/window/SavedGameReader.h"
#include "game/window/ScenePictures.h"
#include "game/window/StoryWindowKit.h"

#include <QFile>
#include <QTemporaryDir>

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

// A saved game may hold an item's name in other letters; the story and the
// pictures read it as the same item, as all text in the game compares: the
// item lying in the scene is not drawn, and clicking where it lay does not
// take it a second time for points.
TEST_F(StoryOpeningTest, AnItemNamedInOtherLettersIsHeldForTheStoryAndThePictures)
{
    const struct {
        qint64 scene, slot;
        const char* element;
        const char* held;
        qint64 itemMap, sceneMap;
    } cases[] = {
        {1004, 0, "inventoryitem1", "hammer", 102, 1104},
        {4004, 1, "inventoryitem2", "ALIEN DEVICE", 202, 4104},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        const QString path = folder.filePath(QStringLiteral("held.qre"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("<?xml version=\"1.0\"?><gamedata><SceneID>%1</SceneID><saveHealth>100</saveHealth>"
                                  "<saveIQPoints>50</saveIQPoints><%2>%3</%2></gamedata>")
                       .arg(c.scene)
                       .arg(QLatin1String(c.element), QLatin1String(c.held))
                       .toUtf8());
        file.close();
        SavedGameReader::OpenDocument(std::make_shared<FolderItem>(path));
        ASSERT_EQ(window->SceneID, c.scene) << Messages().join(" | ").toStdString();
        ASSERT_EQ(window->saveItem[size_t(c.slot)], c.held);
        EXPECT_TRUE(ScenePictures::Overlays(*window).empty());

        const QPoint at = PointOf(c.itemMap, QColor(0, 0, 0), c.sceneMap);
        ASSERT_NE(at, QPoint(-1, -1));
        window->cvsGame_MouseDown(window->cvsGame(), at.x(), at.y());
        EXPECT_EQ(window->saveIQPoints, 50);
        EXPECT_EQ(window->saveItem[size_t(c.slot)], c.held);
    }
}
