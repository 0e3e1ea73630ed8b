/*
 * Turns the framework's font names and pixel sizes into QFonts and measures and wraps text with
 * them; LineHeight and WrapLines together tell where each line of drawn text goes.
 */
#include "platform/graphics/detail/Font.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace Fonts {

namespace {

bool IsSmallSystem(const QString& fontName)
{
    return fontName.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString FamilyFor(const QString& fontName)
{
    // An empty name, "System" and "SmallSystem", in any case, all take the application's default
    // family.
    if (fontName.isEmpty() || fontName.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
        || IsSmallSystem(fontName))
        return QGuiApplication::font().family();
    return fontName;
}

QFont Make(const QString& fontName, double size, bool bold, bool italic, const QPaintDevice* device)
{
    QFont font(FamilyFor(fontName));
    const double pixels = size > 0 ? size : IsSmallSystem(fontName) ? SmallDefaultSize : DefaultSize;
    // Qt turns points into pixels with the device's logical resolution; undo
    // that so the size comes out in pixels.
    const int dpi = device ? device->logicalDpiY() : 72;
    // Example: 12 pixels on a 96 dpi device give 9 points, which Qt turns back into 12 pixels;
    // with no device, or a dpi of 0 or less, 72 dpi makes points equal pixels.
    font.setPointSizeF(pixels * 72.0 / (dpi > 0 ? dpi : 72));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

double LineHeight(const QFont& font, const QPaintDevice* device)
{
    const QFontMetricsF metrics(font, const_cast<QPaintDevice*>(device));
    // Rounded up to whole pixels; a negative leading is ignored, so a line is never shorter than
    // ascent plus descent.
    return std::ceil(metrics.ascent() + metrics.descent() + std::max(0.0, metrics.leading()));
}

QStringList WrapLines(const QString& text, const QFont& font, const QPaintDevice* device, double wrapWidth)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList paragraphs = text.split(lineEnd);
    // With no wrap width each line break alone starts a line: "a\r\nb" gives two lines.
    if (wrapWidth <= 0) return paragraphs;

    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        // An empty paragraph still takes a line, which keeps blank lines in the count.
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font, const_cast<QPaintDevice*>(device));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wrapWidth);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // The space at which a line was broken belongs to neither line.
            while (piece.endsWith(QLatin1Char(' '))) piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace Fonts
