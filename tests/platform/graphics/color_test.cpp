/*
 * Tests Color's packing, where the top byte counts transparency, so 0 is opaque, above red, green
 * and blue; its conversion to and from QColor; clamping; and HSV readings and construction on a 0
 * to 1 scale.
 */
#include "platform/graphics/Color.h"

#include <gtest/gtest.h>

TEST(Color, TopByteIsTransparency)
{
    const Color c(0x22112233u);
    EXPECT_EQ(c.Alpha(), 0x22);
    EXPECT_EQ(c.Red(), 0x11);
    EXPECT_EQ(c.Green(), 0x22);
    EXPECT_EQ(c.Blue(), 0x33);
    // QColor counts opacity, so a transparency of 0x22 becomes an alpha of 255 - 0x22 = 221.
    EXPECT_EQ(c.ToQColor().alpha(), 255 - 0x22);
    EXPECT_EQ(RGB(0x11, 0x22, 0x33, 0x22), c);
    EXPECT_EQ(Color::FromQColor(QColor(0x11, 0x22, 0x33, 255 - 0x22)), c);
    EXPECT_EQ(Color().ToQColor(), QColor(0, 0, 0, 255)) << "the default colour is opaque black";
    // 300 clamps to 0xFF and -5 to 0, 128 is 0x80, and the omitted alpha is 0, giving 0x00FF0080.
    EXPECT_EQ(RGB(300, -5, 128).ToUInt32(), 0x00FF0080u) << "components are clamped";
}

TEST(Color, HSVReadingsAndConstruction)
{
    const struct {
        Color color;
        double hue, saturation, value;
    } cases[] = {
        {RGB(255, 0, 0), 0.0, 1.0, 1.0},
        {RGB(0, 255, 0), 1.0 / 3, 1.0, 1.0},
        {RGB(0, 0, 255), 2.0 / 3, 1.0, 1.0},
        {RGB(255, 0, 255), 5.0 / 6, 1.0, 1.0},
        {RGB(128, 128, 128), 0.0, 0.0, 128 / 255.0},
        {RGB(0, 0, 0), 0.0, 0.0, 0.0},
        {RGB(255, 128, 0), 128 / 255.0 / 6, 1.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color.ToUInt32());
        EXPECT_NEAR(c.color.Hue(), c.hue, 1e-9);
        EXPECT_NEAR(c.color.Saturation(), c.saturation, 1e-9);
        EXPECT_NEAR(c.color.Value(), c.value, 1e-9);
        EXPECT_EQ(HSV(c.hue, c.saturation, c.value), c.color) << "the readings give the colour back";
    }
    EXPECT_EQ(HSV(1.0, 1.0, 1.0), RGB(255, 0, 0)) << "hue 1 is hue 0";
    EXPECT_EQ(HSV(0.5, 1.0, 1.0, 0x40).Alpha(), 0x40);
}
