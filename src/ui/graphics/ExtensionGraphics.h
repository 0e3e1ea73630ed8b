#pragma once
// Picture operations: drawing a picture pair at a window's scale, and making
// scaled, copied, disabled-looking and masked pictures from a picture.
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"
#include "ui/graphics/PictureTPX.h"

namespace ExtensionGraphics {

// Draws the pair's Pic2x when scale is above 1, else its Pic, at (x, y), over
// the picture's size divided by the scale (the 1x size at scales 1 and 2).
// The drawn picture is set to 72 dots per inch. No pair, or no picture of the
// chosen half, draws nothing.
void DrawPictureTPX(Graphics& g, const PictureTPXPtr& pair, qint64 x, qint64 y, qint64 scale);

// A copy scaled to fit the box width x height, keeping the aspect ratio, no
// side below 1 pixel. Nil for no picture; a copy for the same size; the very
// picture when it fits already and enlarge is off. exactSize stretches it to
// the box exactly; reserved is not read.
PicturePtr ScaleTPX(const PicturePtr& picture, qint64 width, qint64 height, bool enlarge, bool center, bool exactSize,
                    bool reserved);

// A copy of the same kind at 72 dots per inch; the given picture is set to 72 too.
PicturePtr CloneTPX(const PicturePtr& picture);

// A new alpha-kind picture holding the picture at a quarter of its opacity.
PicturePtr MakeDisabledTPX(const PicturePtr& picture);

// A masked picture of the picture's colours with its transparency (or mask)
// as the mask.
PicturePtr MakeLegacyPictureTPX(const PicturePtr& picture);

} // namespace ExtensionGraphics
