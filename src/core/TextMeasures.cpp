#include "core/GlobalMethods.h"

#include "platform/runtime/DebugLog.h"
#include "platform/values/LineEndings.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>
#include <limits>

namespace GlobalMethods {

namespace {

// Font sizes are points at 72 dots per inch, so a point is a pixel.
QFont MakeFont(const QString& fontName, qint64 fontSize, bool bold)
{
    QFont font = QGuiApplication::font();
    const bool systemFont = fontName.isEmpty() || fontName.compare(u"System", Qt::CaseInsensitive) == 0
        || fontName.compare(u"SmallSystem", Qt::CaseInsensitive) == 0;
    if (!systemFont) font.setFamily(fontName);
    const qint64 size = fontSize > 0 ? fontSize : std::llround(QGuiApplication::font().pointSizeF());
    font.setPixelSize(static_cast<int>(std::clamp<qint64>(size, 1, 4096)));
    font.setBold(bold);
    return font;
}

double WrappedHeight(const QFontMetricsF& metrics, const QString& text, qint64 width)
{
    const double wrapWidth = width > 0 ? double(width) : std::numeric_limits<int>::max() / 2.0;
    const int flags = width > 0 ? Qt::TextWordWrap : 0;
    return metrics.boundingRect(QRectF(0, 0, wrapWidth, std::numeric_limits<int>::max() / 2.0), flags, text).height();
}

} // namespace

qint64 Win32FixFontSize(const QString& fontName, qint64 size)
{
    if (size == 0 && (fontName.isEmpty() || fontName.compare(u"SmallSystem", Qt::CaseInsensitive) == 0)) return 11;
    return size;
}

qint64 GetGraphicsTextHeight(const QString& text, qint64 width, const QString& fontName, qint64 fontSize, bool bold)
{
    const QFontMetricsF metrics(MakeFont(fontName, fontSize, bold));
    if (text.isEmpty()) return static_cast<qint64>(WrappedHeight(metrics, QStringLiteral("LINE"), width));
    QString normalized = ReplaceLineEndings(text, EndOfLine());
    if (!normalized.endsWith(EndOfLine())) return static_cast<qint64>(WrappedHeight(metrics, normalized, width));
    // A final line break counts one line more than the text before it,
    // whether or not the layout already gives it a line of its own.
    normalized.chop(EndOfLine().size());
    const double h = std::trunc(WrappedHeight(metrics, normalized.isEmpty() ? QStringLiteral("LINE") : normalized, width));
    return static_cast<qint64>(h + metrics.height());
}

qint64 GetMenuBarHeight()
{
    System::DebugLog(QStringLiteral("GetMenuBarHeight is not suppoted on this platform."));
    return 0;
}

} // namespace GlobalMethods
