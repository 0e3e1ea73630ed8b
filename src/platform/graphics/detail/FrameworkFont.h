#pragma once
// The font of a control that shows text: a name ("System" for the standard
// interface font, "SmallSystem" for its smaller variant, empty for the standard
// one), a size in points (0: the standard size) and styles, sized as the
// framework's drawing surfaces size them (see Font.h).
#include <QFont>
#include <QString>

class QPaintDevice;

struct FrameworkFont {
    QString Name = QStringLiteral("System");
    float Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

QFont ToQFont(const FrameworkFont& font, const QPaintDevice* device);
