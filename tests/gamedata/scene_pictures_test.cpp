// The scene pictures must cover every scene the story can show: every id of the
// click dispatch, every place a click moves to, and every view that turning
// reaches from them. The set is worked out here from the story's own rules,
// independently of the generator's scene table.

#include "GameDataFolder.h"

#include <QRect>
#include <QSet>
#include <algorithm>
#include <vector>

namespace {

// The scene ids of the click dispatch, in its order.
const std::vector<int> kDispatch = {
    2,      3,      1001,   1002,   1003,   1004,   2001,   2002,   2003,   2004,   3001,  3002,  3003,  3004,  4004,
    5001,   5003,   6002,   7004,   8001,   8002,   8003,   8004,   8201,   8301,   8401,  8501,  8601,  8701,  9002,
    9004,   10001,  10002,  10003,  10004,  10201,  10301,  11011,  11013,  12011,  12013, 13011, 13211, 13411, 14001,
    14002,  14003,  14004,  15001,  16001,  17001,  18001,  19001,  19201,  19301,  19411, 20001, 20002, 20003, 20004,
    -21001, -22001, -23001, -24001, -25001, -26001, -27001, -28001, -29001, -20001, 21001, 21002, 21003, 21004, 21202,
    21411,  22003,  23001,  23002,  23003,  23004,  24001,  24002,  24003,  24004,  25001, 25002, 25003, 25004, 26001,
    26002,  26003,  26004,  27001,  27002,  27003,  27004,  27204,  28001,  28002,  28003, 29001, 29002, 29004, 29003,
    30001,  30002,  30003,  30004,  30201,  31001,  31002,  31003,  31004,  31202,  31402, 32001, 32003, -1001, -1002,
    -1003,  -1004,  -1202,  -2002,  -2004,  -2204,  -2304,  -2504,  -2604,  -3001,  -3002, -3003, -3004, -3210, -4010};

// Scenes where turning does not step the view, with where a turn leads instead
// (none: the view stays).
const std::vector<std::pair<int, std::vector<int>>> kTurnRefusals = {{19411, {}},
                                                                     {-3210, {}},
                                                                     {-4010, {}},
                                                                     {-2204, {}},
                                                                     {-2304, {-2001, -2003}},
                                                                     {-2504, {-2304}},
                                                                     {-2604, {}},
                                                                     {22003, {19411}},
                                                                     {-1202, {-1003, -1001}},
                                                                     {31402, {31202}},
                                                                     {31202, {31002}},
                                                                     {30201, {30004}},
                                                                     {27204, {27004}},
                                                                     {21411, {}},
                                                                     {21202, {21002}},
                                                                     {-21001, {20001}},
                                                                     {-22001, {}},
                                                                     {-23001, {}},
                                                                     {-24001, {}},
                                                                     {-25001, {}},
                                                                     {-26001, {}},
                                                                     {-27001, {}},
                                                                     {-28001, {}},
                                                                     {-29001, {}},
                                                                     {-20001, {}},
                                                                     {15001, {}},
                                                                     {16001, {}},
                                                                     {17001, {}},
                                                                     {18001, {}},
                                                                     {19001, {}},
                                                                     {19201, {}},
                                                                     {19301, {}},
                                                                     {19401, {}},
                                                                     {13011, {}},
                                                                     {13211, {}},
                                                                     {13411, {}},
                                                                     {4004, {}},
                                                                     {6002, {5001}},
                                                                     {7004, {5001}},
                                                                     {8201, {8001}},
                                                                     {8301, {8001}},
                                                                     {8401, {8001}},
                                                                     {8501, {8001}},
                                                                     {8601, {8001}},
                                                                     {8701, {8001}},
                                                                     {10201, {10001}},
                                                                     {10301, {}},
                                                                     {3, {}},
                                                                     {0, {}}};

std::vector<int> Turns(int scene)
{
    for (const auto& [id, targets] : kTurnRefusals)
        if (id == scene) return targets;
    const int last = std::abs(scene) % 10;
    const int sign = scene < 0 ? -1 : 1;
    // Right and left; for negative ids the same steps mirrored.
    if (last == 4) return {scene - sign * 3, scene - sign * 1};
    if (last == 1) return {scene + sign * 1, scene + sign * 3};
    return {scene + sign * 1, scene - sign * 1};
}

QSet<int> ReachableScenes()
{
    QSet<int> all(kDispatch.begin(), kDispatch.end());
    all.insert(0); // death
    std::vector<int> todo(all.begin(), all.end());
    while (!todo.empty()) {
        const int scene = todo.back();
        todo.pop_back();
        for (int next : Turns(scene)) {
            // Once the officer or both guards are shot, the redraw shows their
            // after-picture instead.
            if (next == -1002) all.insert(-1202);
            if (next == -2004) all.insert(-2304);
            if (!all.contains(next)) {
                all.insert(next);
                todo.push_back(next);
            }
        }
    }
    return all;
}

bool IsOpaque(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) == 255; }

bool IsKeyBlack(QRgb pixel) { return pixel == qRgba(0, 0, 0, 255); }

QRect VisibleBounds(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= 128) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class ScenePictures : public GameDataTest {};

TEST_F(ScenePictures, TurningRulesOfTheTestMatchTheStoryExamples)
{
    // The rule worked out above, checked on the turning examples of the story.
    EXPECT_EQ(Turns(1004), (std::vector<int>{1001, 1003}));
    EXPECT_EQ(Turns(1001), (std::vector<int>{1002, 1004}));
    EXPECT_EQ(Turns(-1004), (std::vector<int>{-1001, -1003}));
    EXPECT_EQ(Turns(-1001), (std::vector<int>{-1002, -1004}));
    EXPECT_EQ(Turns(11011), (std::vector<int>{11012, 11014}));
    EXPECT_EQ(Turns(2), (std::vector<int>{3, 1}));
    EXPECT_EQ(kDispatch.size(), 135u);
}

TEST_F(ScenePictures, EveryReachableSceneHasBothPicturesAtTheirSizes)
{
    const QSet<int> scenes = ReachableScenes();
    // The places off the beaten track that only turning shows are in the set.
    for (int id : {1, 4, 5002, 5004, 9001, 9003, 11012, 11014, 12012, 12014, 28004, 32002, 32004, -2001, -2003})
        EXPECT_TRUE(scenes.contains(id)) << id;
    for (int id : scenes) {
        const QImage one = LoadResourceImage("Scenes/" + PictureStem(id) + ".png");
        const QImage two = LoadResourceImage("Scenes/" + PictureStem(id) + "@2x.png");
        ASSERT_FALSE(one.isNull()) << "scene " << id;
        ASSERT_FALSE(two.isNull()) << "scene " << id << " @2x";
        EXPECT_EQ(one.size(), QSize(587, 383)) << id;
        EXPECT_EQ(two.size(), QSize(1174, 766)) << id;
        // A view covers the whole canvas: nothing of the window shows through.
        for (const QImage* image : {&one, &two})
            for (QPoint corner :
                 {QPoint(0, 0), QPoint(image->width() - 1, 0), QPoint(0, image->height() - 1),
                  QPoint(image->width() - 1, image->height() - 1), QPoint(image->width() / 2, image->height() / 2)})
                EXPECT_TRUE(IsOpaque(*image, corner.x(), corner.y()))
                    << id << " at " << corner.x() << "," << corner.y();
    }
}

TEST_F(ScenePictures, ScenesLookDifferent)
{
    // A mix-up that wrote one picture under several names would show here.
    QSet<QByteArray> seen;
    for (int id : ReachableScenes()) {
        const QByteArray bytes = ReadResource("Scenes/" + PictureStem(id) + ".png");
        EXPECT_FALSE(seen.contains(bytes)) << "scene " << id << " repeats another scene's picture";
        seen.insert(bytes);
    }
}

TEST_F(ScenePictures, IntroductionHoldsAClearBlackPanelToClick)
{
    // The introduction is its own hot-spot map, read at 1x: a click on its
    // black area must find exactly opaque (0, 0, 0).
    const QImage intro = LoadResourceImage("Scenes/" + PictureStem(3) + ".png");
    ASSERT_FALSE(intro.isNull());
    QRect box;
    for (int y = 0; y < intro.height(); ++y)
        for (int x = 0; x < intro.width(); ++x)
            if (IsKeyBlack(intro.pixel(x, y))) box |= QRect(x, y, 1, 1);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.width(), 150);
    EXPECT_GE(box.height(), 50);
    int holes = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (!IsKeyBlack(intro.pixel(x, y))) ++holes;
    EXPECT_EQ(holes, 0) << "the panel must be solid, with no text or smoothing inside";
}

TEST_F(ScenePictures, ItemOverlaysAndTheirClickMaps)
{
    struct Case {
        int overlay;
        const char* item;
    };
    const Case cases[] = {{101, "hammer"}, {201, "alien device"}, {301, "mug"},
                          {401, "gun"},    {501, "bullets"},      {601, "key card"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QImage one = LoadResourceImage("Scenes/" + PictureStem(c.overlay) + ".png");
        const QImage two = LoadResourceImage("Scenes/" + PictureStem(c.overlay) + "@2x.png");
        const QImage map = LoadResourceImage("Scenes/" + PictureStem(c.overlay + 1) + ".png");
        ASSERT_FALSE(one.isNull());
        ASSERT_FALSE(two.isNull());
        ASSERT_FALSE(map.isNull());
        EXPECT_EQ(one.size(), QSize(587, 383));
        EXPECT_EQ(two.size(), QSize(1174, 766));
        EXPECT_EQ(map.size(), QSize(587, 383));
        // Transparent but for the item, which shows somewhere. The bullets'
        // map is white around them: it covers the gun's map, tested before
        // it in the same click.
        const QRgb outside = c.overlay == 501 ? qRgb(255, 255, 255) : 0;
        int itemPixels = 0, uncovered = 0, mapOther = 0;
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                const QRgb m = map.pixel(x, y);
                if (qAlpha(m) != 0 && !IsKeyBlack(m) && m != outside) ++mapOther;
                if (qAlpha(m) == 0 && outside) ++mapOther;
                if (qAlpha(one.pixel(x, y)) >= 128) {
                    ++itemPixels;
                    if (!IsKeyBlack(m)) ++uncovered;
                }
            }
        }
        EXPECT_EQ(qAlpha(one.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(one.pixel(586, 382)), 0);
        EXPECT_GT(itemPixels, 100);
        EXPECT_LT(itemPixels, 587 * 383 / 20) << "an overlay shows only its item";
        // A click anywhere on the drawn item takes it, and the map holds only
        // its key colour or nothing.
        EXPECT_EQ(uncovered, 0);
        EXPECT_EQ(mapOther, 0);
        // The 2x picture is the same item at double size, in the same place.
        const QRect at1 = VisibleBounds(one), at2 = VisibleBounds(two);
        EXPECT_NEAR(at2.left(), 2 * at1.left(), 2);
        EXPECT_NEAR(at2.top(), 2 * at1.top(), 2);
        EXPECT_NEAR(at2.width(), 2 * at1.width(), 3);
        EXPECT_NEAR(at2.height(), 2 * at1.height(), 3);
    }
}

TEST_F(ScenePictures, ToolbarBackgroundWithTurnArrowsUnderTheTurnCanvases)
{
    const QImage one = LoadResourceImage("Scenes/" + PictureStem(5) + ".png");
    const QImage two = LoadResourceImage("Scenes/" + PictureStem(5) + "@2x.png");
    ASSERT_FALSE(one.isNull());
    ASSERT_FALSE(two.isNull());
    EXPECT_EQ(one.size(), QSize(640, 62));
    EXPECT_EQ(two.size(), QSize(1280, 124));
    // The turn canvases lie at (348, 498) and (409, 498), 54 x 22, in a toolbar at (80, 478).
    const QRect left(348 - 80, 498 - 478, 54, 22), right(409 - 80, 498 - 478, 54, 22);
    auto arrowPixel = [](QRgb p) { return qGreen(p) > qRed(p) + 60 && qGreen(p) > qBlue(p) + 60 && qAlpha(p) == 255; };
    int inLeft = 0, inRight = 0, elsewhere = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            if (!arrowPixel(one.pixel(x, y))) continue;
            if (left.contains(x, y))
                ++inLeft;
            else if (right.contains(x, y))
                ++inRight;
            else
                ++elsewhere;
        }
    EXPECT_GT(inLeft, 60);
    EXPECT_GT(inRight, 60);
    EXPECT_EQ(elsewhere, 0);
    // Each arrow points its way: the tall head of the arrow lies on that side.
    auto headSide = [&](const QRect& r) {
        int bestColumn = r.left(), bestCount = -1;
        for (int x = r.left(); x <= r.right(); ++x) {
            int count = 0;
            for (int y = r.top(); y <= r.bottom(); ++y) count += arrowPixel(one.pixel(x, y)) ? 1 : 0;
            if (count > bestCount) bestCount = count, bestColumn = x;
        }
        return bestColumn < r.center().x() ? -1 : 1;
    };
    EXPECT_EQ(headSide(left), -1);
    EXPECT_EQ(headSide(right), 1);
}
