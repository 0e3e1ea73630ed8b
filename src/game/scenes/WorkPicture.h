#pragma once
// One click's work picture: each hot-spot map of a branch is drawn at its own
// size over a transparent picture the size of the scene, and after each the
// pixel under the click is read. Only that pixel is ever read, so only that
// pixel is kept; each map is drawn over it as it would be over the whole
// picture, so the colour read is the same to the bit.
#include "platform/graphics/Picture.h"

namespace Story {

class WorkPicture {
public:
    // A scene of the size, clicked at (x, y).
    WorkPicture(qint64 width, qint64 height, qint64 x, qint64 y);

    // Draws the map at the top left corner and reads the pixel under the click:
    // fully transparent black for a click outside the scene.
    Color DrawAndRead(const PicturePtr& map);

private:
    bool mInside;
    qint64 mX;
    qint64 mY;
    Picture mPixel{1, 1};
};

} // namespace Story
