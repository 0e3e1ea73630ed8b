#pragma once
// The framework's colour value: &hAARRGGBB, where the top byte is the
// transparency (0 opaque, 255 invisible), not Qt's alpha.
#include <QColor>
#include <QtGlobal>

class Color {
public:
    constexpr Color() = default; // opaque black
    constexpr explicit Color(quint32 aarrggbb) : mValue(aarrggbb) {}

    constexpr quint32 ToUInt32() const { return mValue; }

    constexpr int Red() const { return int((mValue >> 16) & 0xFF); }
    constexpr int Green() const { return int((mValue >> 8) & 0xFF); }
    constexpr int Blue() const { return int(mValue & 0xFF); }
    // The transparency byte: 0 is opaque.
    constexpr int Alpha() const { return int(mValue >> 24); }

    // Readings from 0 to 1. A grey has hue 0 and saturation 0.
    double Hue() const;
    double Saturation() const;
    double Value() const;

    QColor ToQColor() const;
    static Color FromQColor(const QColor& color);

    friend constexpr bool operator==(Color a, Color b) { return a.mValue == b.mValue; }
    friend constexpr bool operator!=(Color a, Color b) { return a.mValue != b.mValue; }

private:
    quint32 mValue = 0;
};

// Components from 0 to 255, each clamped; alpha is the transparency byte.
Color RGB(int red, int green, int blue, int alpha = 0);

// Hue, saturation and value from 0 to 1 (a hue of 1 is the hue 0 again).
Color HSV(double hue, double saturation, double value, int alpha = 0);
