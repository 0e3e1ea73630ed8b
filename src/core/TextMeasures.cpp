#include "core/GlobalMethods.h"

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"
#include "platform/runtime/DebugLog.h"
#include "platform/values/LineEndings.h"

#include <algorithm>
#include <cmath>

namespace GlobalMethods {

namespace {

// A new 1 x 1 picture's surface in the font: the labels that these heights
// size draw with the same font and the same line pitch (Graphics.h).
struct MeasuringSurface {
    MeasuringSurface(const QString& fontName, qint64 fontSize, bool bold)
    {
        ::Graphics& g = picture.Graphics();
        g.SetFontName(fontName);
        g.SetFontSize(double(std::clamp<qint64>(fontSize, 0, 4096)));
        g.SetBold(bold);
    }
    Picture picture{1, 1};
};

} // namespace

qint64 Win32FixFontSize(const QString& fontName, qint64 size)
{
    if (size == 0 && (fontName.isEmpty() || fontName.compare(u"SmallSystem", Qt::CaseInsensitive) == 0)) return 11;
    return size;
}

qint64 GetGraphicsTextHeight(const QString& text, qint64 width, const QString& fontName, qint64 fontSize, bool bold)
{
    MeasuringSurface surface(fontName, fontSize, bold);
    const ::Graphics& g = surface.picture.Graphics();
    const double wrapWidth = double(std::max<qint64>(width, 0));
    if (text.isEmpty()) return static_cast<qint64>(g.TextHeight(QStringLiteral("LINE"), wrapWidth));
    QString normalized = ReplaceLineEndings(text, EndOfLine());
    if (!normalized.endsWith(EndOfLine())) return static_cast<qint64>(g.TextHeight(normalized, wrapWidth));
    // A final line break counts one line more than the text before it,
    // whether or not the layout already gives it a line of its own.
    normalized.chop(EndOfLine().size());
    const double h = std::trunc(g.TextHeight(normalized.isEmpty() ? QStringLiteral("LINE") : normalized, wrapWidth));
    return static_cast<qint64>(h + g.TextHeight());
}

qint64 GetMenuBarHeight()
{
    System::DebugLog(QStringLiteral("GetMenuBarHeight is not suppoted on this platform."));
    return 0;
}

} // namespace GlobalMethods
