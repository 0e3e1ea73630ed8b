/*
 * Turns a FrameworkFont into a QFont sized for the device through Fonts::Make, adding its
 * underline.
 */
#include "platform/graphics/detail/FrameworkFont.h"

#include "platform/graphics/detail/Font.h"

QFont ToQFont(const FrameworkFont& font, const QPaintDevice* device)
{
    QFont qfont = Fonts::Make(font.Name, font.Size, font.Bold, font.Italic, device);
    qfont.setUnderline(font.Underline);
    return qfont;
}
