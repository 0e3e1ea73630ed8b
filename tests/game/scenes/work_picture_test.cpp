// The click's work picture keeps only the pixel under the click; what it reads
// must be what drawing the same maps over a whole scene-sized picture gives,
// to the bit, for opaque, transparent and half-transparent map pixels alike.
#include "game/scenes/WorkPicture.h"
#include "StoryRecorder.h"

#include <gtest/gtest.h>

using Story::WorkPicture;
using StoryTest::MapOf;

namespace {

constexpr int kWidth = 120, kHeight = 80;

// The maps drawn one over the other onto a whole picture, then the pixel read.
Color ReadWhole(const std::vector<QImage>& maps, int x, int y)
{
    Picture whole(kWidth, kHeight);
    for (const QImage& map : maps) whole.Graphics().DrawPicture(Picture::FromImage(map), 0, 0);
    return whole.Pixel(x, y);
}

} // namespace

TEST(WorkPicture, ReadsWhatTheMapsDrawnOverAWholeSceneGiveAtTheClick)
{
    // Opaque keys, a half-transparent band over them, a map smaller than the
    // scene, and one opaque over all.
    const QImage keys = MapOf({{QRect(0, 0, 60, 80), QColor(0, 0, 0)}, {QRect(60, 0, 60, 40), QColor(255, 0, 0)}},
                              QSize(kWidth, kHeight));
    const QImage band = MapOf(
        {{QRect(30, 20, 60, 20), QColor(10, 200, 90, 128)}, {QRect(30, 50, 60, 10), QColor(0, 0, 255, 1)}},
        QSize(kWidth, kHeight));
    const QImage small = MapOf({{QRect(0, 0, 20, 20), QColor(0, 255, 0)}}, QSize(40, 30));
    QImage cover(kWidth, kHeight, QImage::Format_RGB32);
    cover.fill(QColor(7, 8, 9));
    const std::vector<std::vector<QImage>> orders = {{keys},        {keys, band}, {band, keys}, {keys, small, band},
                                                     {band, cover}, {small}};
    const QPoint points[] = {{0, 0}, {10, 10}, {45, 30}, {70, 30}, {70, 55}, {35, 25}, {100, 70}, {119, 79}};
    for (size_t o = 0; o < orders.size(); ++o)
        for (const QPoint at : points) {
            WorkPicture work(kWidth, kHeight, at.x(), at.y());
            Color read;
            for (const QImage& map : orders[o]) read = work.DrawAndRead(Picture::FromImage(map));
            const Color expected = ReadWhole(orders[o], at.x(), at.y());
            EXPECT_EQ(read.ToQColor().rgba(), expected.ToQColor().rgba())
                << "order " << o << " at " << at.x() << "," << at.y();
        }
}

TEST(WorkPicture, AClickOutsideTheSceneReadsTransparentBlackWhateverIsDrawn)
{
    QImage cover(kWidth, kHeight, QImage::Format_RGB32);
    cover.fill(QColor(7, 8, 9));
    for (const QPoint at : {QPoint(-1, 0), QPoint(0, -1), QPoint(kWidth, 0), QPoint(0, kHeight)}) {
        WorkPicture work(kWidth, kHeight, at.x(), at.y());
        const Color read = work.DrawAndRead(Picture::FromImage(cover));
        EXPECT_EQ(read.Alpha(), 255);
        EXPECT_EQ(read.ToQColor().rgb() & 0xFFFFFF, 0u);
    }
}
