#pragma once
// The framework's font description: a name ("System" for the standard interface
// font, "SmallSystem" for its smaller variant, empty for the standard one), a
// size in points (0: the standard size of that font) and styles. A point is a
// pixel, as on the framework's 72-dpi drawing surfaces.
#include <QFont>
#include <QString>

struct FrameworkFontSpec {
    QString Name = QStringLiteral("System");
    float Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

// The standard sizes behind size 0.
constexpr int kSystemFontSize = 12;
constexpr int kSmallSystemFontSize = 11;

QFont ToQFont(const FrameworkFontSpec& spec);
