#pragma once
// The story played in the game window on the generated data: clicks land on a
// pixel of the intended key colour in the real hot-spot map, as a player's
// would, and turns and item presses go through the window.
#include "game/window/GameWindowKit.h"
#include "support/BuildFolder.h"
#include "support/FileSystemFakes.h"

#include <QImage>

inline QImage GeneratedMap(qint64 id)
{
    const QString name = QStringLiteral("imgSceneID") + QString::number(id).replace('-', '_') + QStringLiteral(".png");
    return QImage(BuildFolder() + QStringLiteral("/Resources/Scenes/") + name).convertToFormat(QImage::Format_ARGB32);
}

// The middle pixel of the key colour in the map, where another map drawn over
// it (an item lying there) is transparent; (-1, -1) when there is none.
inline QPoint PointOf(qint64 map, QColor key, qint64 uncovered = 0)
{
    const QImage image = GeneratedMap(map);
    const QImage over = uncovered ? GeneratedMap(uncovered) : QImage();
    std::vector<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == key && (over.isNull() || over.pixelColor(x, y).alpha() == 0))
                points.emplace_back(x, y);
    return points.empty() ? QPoint(-1, -1) : points[points.size() / 2];
}

class StoryWindowTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        window = NewWindow();
        window->ResetForNewGame();
        window->RedrawGame();
    }

    void ClickOn(qint64 map, QColor key, qint64 uncovered = 0)
    {
        const QPoint at = PointOf(map, key, uncovered);
        ASSERT_NE(at, QPoint(-1, -1)) << "no " << key.name().toStdString() << " in map " << map;
        EXPECT_TRUE(window->cvsGame_MouseDown(window->cvsGame(), at.x(), at.y()));
    }
    // A click on a scene that loads no map, anywhere.
    void ClickAnywhere() { EXPECT_TRUE(window->cvsGame_MouseDown(window->cvsGame(), 293, 191)); }
    void Use(qint64 slot) { window->cvsItem_MouseDown(window->cvsItemAt(slot), 5, 5); }
    QString LastLine() const { return speech.Said.isEmpty() ? QString() : speech.Said.last(); }

    // The generated data's program folder, over the test's own.
    FixedExecutableFile program{BuildFolder() + QStringLiteral("/QuillmereII")};
    std::shared_ptr<wndMain> window;
};
