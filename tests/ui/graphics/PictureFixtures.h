#pragma once
// Small pictures for the picture and canvas tests.
#include "platform/graphics/Picture.h"

inline const Color kTransparent(0xFF000000u);

// An alpha picture filled with one colour.
inline PicturePtr FilledPicture(int width, int height, Color color)
{
    auto picture = std::make_shared<Picture>(width, height);
    picture->Graphics().SetDrawingColor(color);
    picture->Graphics().FillRectangle(0, 0, width, height);
    return picture;
}

// A masked picture of one colour; with a mask that hides its left half when asked.
inline PicturePtr MaskedPicture(int width, int height, Color color, bool leftHalfHidden)
{
    auto picture = std::make_shared<Picture>(width, height, 32);
    picture->Graphics().SetDrawingColor(color);
    picture->Graphics().FillRectangle(0, 0, width, height);
    if (leftHalfHidden) {
        auto mask = std::make_shared<Picture>(width, height, 32);
        mask->Graphics().SetDrawingColor(RGB(0, 0, 0));
        mask->Graphics().FillRectangle(0, 0, width, height);
        mask->Graphics().SetDrawingColor(RGB(255, 255, 255));
        mask->Graphics().FillRectangle(0, 0, width / 2, height);
        picture->ApplyMask(mask);
    }
    return picture;
}

// Whether the rectangle holds the colour and the pixels around it do not.
inline bool CoversExactly(const Picture& p, int x, int y, int w, int h, Color color)
{
    for (int py = y - 1; py <= y + h; ++py)
        for (int px = x - 1; px <= x + w; ++px) {
            if (px < 0 || py < 0 || px >= p.Width() || py >= p.Height()) continue;
            const bool inside = px >= x && px < x + w && py >= y && py < y + h;
            if ((p.Pixel(px, py) == color) != inside) return false;
        }
    return true;
}
