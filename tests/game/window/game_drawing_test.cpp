// The toolbar, health bar and speech strip by pixel probes, at s = 1 and 2.
#include "game/window/GameDrawing.h"
#include "platform/graphics/Color.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

const GameDrawing::ToolbarLayout kLayout = {
    QRect(80, 478, 640, 62),
    QRect(143, 478, 121, 12),
    {QRect(85, 493, 88, 13), QRect(85, 508, 88, 13), QRect(85, 523, 88, 13), QRect(176, 493, 88, 13),
     QRect(176, 508, 88, 13), QRect(176, 523, 88, 13)},
};

bool IsNeedle(Color c) { return c.Alpha() < 128 && c.Red() > 120 && c.Green() < 60 && c.Blue() < 60; }
bool IsFace(Color c) { return c == RGB(0, 0, 0); }

// Whether any pixel of the 1x box (scaled by s) satisfies the test.
template <class Test>
bool AnyIn(const PicturePtr& p, qint64 s, int x, int y, int w, int h, Test test)
{
    for (int yy = int(y * s); yy < int((y + h) * s); ++yy)
        for (int xx = int(x * s); xx < int((x + w) * s); ++xx)
            if (test(p->Pixel(xx, yy))) return true;
    return false;
}

// The first and last columns (in picture pixels, left of maxX) that hold a
// pixel passing the test within the rows.
std::pair<int, int> ColumnsOf(const PicturePtr& p, int top, int bottom, const std::function<bool(Color)>& test,
                              int maxX = -1)
{
    int first = -1, last = -1;
    if (maxX < 0) maxX = p->Width();
    for (int x = 0; x < maxX; ++x)
        for (int y = top; y < bottom; ++y)
            if (test(p->Pixel(x, y))) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

std::array<QString, 6> NoItems() { return {}; }

class GameDrawingTest : public ::testing::TestWithParam<qint64> {
protected:
    void SetUp() override { EnsureTestRuntime(); }
};

} // namespace

TEST(GameDrawing, TheDrawingScaleIsOneOnlyAtExactlyOne)
{
    struct Case {
        double factor;
        qint64 drawing, paint;
    } cases[] = {{1.0, 1, 1}, {1.25, 2, 1}, {1.5, 2, 1}, {2.0, 2, 2}, {2.5, 2, 2}, {3.0, 2, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameDrawing::DrawingScale(c.factor), c.drawing) << c.factor;
        EXPECT_EQ(GameDrawing::PaintScale(c.factor), c.paint) << c.factor;
    }
}

TEST_P(GameDrawingTest, TheCompassNeedleFollowsTheDirectionAsDrawn)
{
    const qint64 s = GetParam();
    // Compass square at (584, 5) with side 51 at 1x. Probe boxes, relative to it:
    // up (north), left (east), down (south), right (west).
    struct Box {
        int x, y;
    };
    const Box up{24, 5}, left{4, 22}, down{22, 40}, right{40, 22};
    struct Case {
        QString dir;
        const Box* needle;
    } cases[] = {{"North", &up}, {"east", &left}, {"SOUTH", &down}, {"West", &right}, {"", nullptr}, {"Up", nullptr}};
    for (const Case& c : cases) {
        PicturePtr p = GameDrawing::ComposeToolbar(kLayout, s, nullptr, c.dir, 50, NoItems());
        ASSERT_TRUE(p);
        ASSERT_EQ(p->Width(), 640 * s);
        ASSERT_EQ(p->Height(), 62 * s);
        for (const Box* box : {&up, &left, &down, &right}) {
            const bool red = AnyIn(p, s, 584 + box->x, 5 + box->y, 6, 6, IsNeedle);
            EXPECT_EQ(red, box == c.needle) << c.dir.toStdString() << " box " << box->x << "," << box->y;
        }
        // The face is black around the needle, the ring green at its left edge.
        EXPECT_TRUE(AnyIn(p, s, 584 + 10, 5 + 10, 4, 4, IsFace));
        EXPECT_TRUE(AnyIn(p, s, 584, 5 + 24, 2, 4, [](Color col) { return col.Green() > 100 && col.Red() < 60; }));
    }
}

TEST_P(GameDrawingTest, TheScoreEndsFourPixelsLeftOfItsAreaAndTheNamesStartAtTheirSlots)
{
    const qint64 s = GetParam();
    auto black = [](Color c) { return c.Alpha() < 100 && c.Red() < 60 && c.Green() < 60 && c.Blue() < 60; };
    auto green = [](Color c) { return c.Alpha() < 100 && c.Green() > 120 && c.Red() < 60; };
    std::array<QString, 6> items = {"Hammer", "City Map", "Filled Mug", "Loaded Gun", "Melchite", "Key Card"};
    PicturePtr p = GameDrawing::ComposeToolbar(kLayout, s, nullptr, "", 50, items);
    ASSERT_TRUE(p);
    // Score band: rows 0 to 11, left of the compass.
    const int compass = int(584 * s); // the compass is black and green too
    auto [first, last] = ColumnsOf(p, 0, int(12 * s), black, compass);
    ASSERT_GE(first, 0);
    EXPECT_LE(last, 180 * s);
    EXPECT_GE(last, 176 * s);
    // A longer score grows to the left and keeps its right end.
    PicturePtr longer = GameDrawing::ComposeToolbar(kLayout, s, nullptr, "", -1234567, items);
    auto [firstLong, lastLong] = ColumnsOf(longer, 0, int(12 * s), black, compass);
    EXPECT_LT(firstLong, first);
    EXPECT_NEAR(lastLong, last, 2 * s);

    // Names: slots 0 to 2 start at x = 5, slots 3 to 5 at x = 96, in rows 15, 30, 45.
    for (int row = 0; row < 3; ++row) {
        const int top = int((15 + 15 * row) * s), bottom = int((28 + 15 * row) * s);
        const int left = ColumnsOf(p, top, bottom, green, compass).first;
        EXPECT_GE(left, 5 * s) << row;
        EXPECT_LE(left, 7 * s) << row;
        bool secondColumn = false;
        for (int x = int(96 * s); x < int(99 * s) && !secondColumn; ++x)
            for (int y = top; y < bottom && !secondColumn; ++y) secondColumn = green(p->Pixel(x, y));
        EXPECT_TRUE(secondColumn) << row;
    }
    // Empty slots draw nothing.
    PicturePtr empty = GameDrawing::ComposeToolbar(kLayout, s, nullptr, "", 50, NoItems());
    EXPECT_EQ(ColumnsOf(empty, int(15 * s), int(58 * s), green, compass).first, -1);
}

TEST_P(GameDrawingTest, TheBackgroundIsDrawnAtItsOwnSize)
{
    const qint64 s = GetParam();
    auto background = std::make_shared<Picture>(int(100 * s), int(10 * s));
    background->Graphics().SetDrawingColor(RGB(0, 0, 255));
    background->Graphics().FillRect(0, 0, background->Width(), background->Height());
    PicturePtr p = GameDrawing::ComposeToolbar(kLayout, s, background, "", 50, NoItems());
    EXPECT_EQ(p->Pixel(int(99 * s), int(9 * s)), RGB(0, 0, 255));
    EXPECT_EQ(p->Pixel(int(101 * s), int(9 * s)).Alpha(), 255); // transparent beyond it
    EXPECT_EQ(p->Pixel(int(20 * s), int(20 * s)).Alpha(), 255);
}

TEST_P(GameDrawingTest, TheHealthBarShowsTheRemainingShareFromTheTop)
{
    const qint64 s = GetParam();
    const Color ground = RGB(90, 0, 0), fill = RGB(0, 200, 0), stripe = RGB(0, 100, 0);
    struct Case {
        qint64 health;
        int greenUntil; // 1x rows fully green
        int redFrom;    // 1x rows fully red
    } cases[] = {{100, 383, 383},
                 {50, 191, 192},
                 {0, 0, 0},
                 {-40, 0, 0},
                 {250, 383, 383},
                 {std::numeric_limits<qint64>::max(), 383, 383},
                 {std::numeric_limits<qint64>::min(), 0, 0}};
    for (const Case& c : cases) {
        PicturePtr q = GameDrawing::ComposeHealth(10, 383, s, c.health);
        ASSERT_TRUE(q);
        ASSERT_EQ(q->Width(), 10 * s);
        ASSERT_EQ(q->Height(), 383 * s);
        // Stripes every 2·s rows, s rows high, over red and green alike.
        for (int row = 0; row < 383; row += 37) {
            const int y = int(row * s);
            const bool onStripe = (y % (2 * s)) < s;
            Color expected = onStripe ? stripe : (row < c.greenUntil ? fill : ground);
            if (!onStripe && row >= c.greenUntil && row < c.redFrom) continue; // the half-covered row
            EXPECT_EQ(q->Pixel(3, y), expected) << c.health << " row " << row;
        }
    }
}

TEST_P(GameDrawingTest, TheSpeechLineIsYellowFromTheTopAndCutAtTheRightEdge)
{
    const qint64 s = GetParam();
    auto yellow = [](Color c) { return c.Alpha() < 128 && c.Red() > 200 && c.Green() > 200 && c.Blue() < 80; };
    PicturePtr p = GameDrawing::ComposeSpeech(642, 33, s, "Welcome to Quillmere.");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Width(), 642 * s);
    EXPECT_EQ(p->Height(), 33 * s);
    auto [left, right] = ColumnsOf(p, 0, int(20 * s), yellow);
    EXPECT_GE(left, 0);
    EXPECT_LT(left, 4 * s);
    EXPECT_LT(right, 320 * s);
    EXPECT_EQ(p->Pixel(int(600 * s), int(10 * s)).Alpha(), 255);
    // The text's top is near the strip's top edge.
    bool nearTop = false;
    for (int y = 0; y < int(6 * s) && !nearTop; ++y)
        for (int x = 0; x < p->Width() && !nearTop; ++x) nearTop = yellow(p->Pixel(x, y));
    EXPECT_TRUE(nearTop);

    PicturePtr longLine = GameDrawing::ComposeSpeech(642, 33, s, QString("A very long line. ").repeated(30));
    EXPECT_EQ(longLine->Width(), 642 * s);
    EXPECT_TRUE(AnyIn(longLine, s, 630, 0, 12, 20, yellow));
    // One line only: nothing below it.
    EXPECT_FALSE(AnyIn(longLine, s, 0, 25, 642, 8, yellow));

    PicturePtr empty = GameDrawing::ComposeSpeech(642, 33, s, "");
    EXPECT_FALSE(AnyIn(empty, s, 0, 0, 642, 33, yellow));
}

INSTANTIATE_TEST_SUITE_P(Scales, GameDrawingTest, ::testing::Values(1, 2));
