#pragma once
// Fonts as the framework sizes them: in points at 72 dots per inch, so a point
// is a pixel whatever the resolution Qt assumes for the device.
#include <QFont>
#include <QString>
#include <QStringList>

class QPaintDevice;

namespace Fonts {

// The sizes used when a font size of 0 ("the system's size") is asked for:
// the small system font is a size smaller than the system font.
constexpr double DefaultSize = 12.0;
constexpr double SmallDefaultSize = 11.0;

// The family that a framework font name stands for: "System", "SmallSystem"
// and the empty name are the platform's interface font.
QString FamilyFor(const QString& fontName);

// A font whose size on `device` is `size` pixels. The device may be nullptr,
// which measures as Qt's default device does.
QFont Make(const QString& fontName, double size, bool bold, bool italic, const QPaintDevice* device);

// The distance from one line's top to the next: ascent and descent, the
// leading where the font has one, rounded up to whole pixels because Qt's
// text layout (labels included) starts every line on a whole pixel.
double LineHeight(const QFont& font, const QPaintDevice* device);

// The text broken into the lines that DrawText draws: at line ends always,
// and at word boundaries (or anywhere, for a word too long) to fit a positive
// wrap width.
QStringList WrapLines(const QString& text, const QFont& font, const QPaintDevice* device, double wrapWidth);

} // namespace Fonts
