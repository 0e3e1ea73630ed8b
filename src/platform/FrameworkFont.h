#pragma once
// The framework's font description: a name ("System" for the standard interface
// font, "SmallSystem" for its smaller variant, empty for the standard one), a
// size in points (0: the standard size of the interface font, the same size
// the library's text measuring takes for 0) and styles. A point is a pixel, as
// on the framework's 72-dpi drawing surfaces.
#include <QFont>
#include <QString>

struct FrameworkFontSpec {
    QString Name = QStringLiteral("System");
    float Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

QFont ToQFont(const FrameworkFontSpec& spec);
