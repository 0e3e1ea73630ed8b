#include "game/scenes/WorkPicture.h"

namespace Story {

WorkPicture::WorkPicture(qint64 width, qint64 height, qint64 x, qint64 y)
    : mInside(x >= 0 && y >= 0 && x < width && y < height), mX(x), mY(y)
{
}

Color WorkPicture::DrawAndRead(const PicturePtr& map)
{
    if (!mInside) return Color(0xFF000000u);
    // Shifted so the clicked point lands on the one pixel kept.
    mPixel.Graphics().DrawPicture(map, double(-mX), double(-mY));
    return mPixel.Pixel(0, 0);
}

} // namespace Story
