/*
 * Turns a framework font spec into a QFont based on the application font, keeping its family for
 * the standard names.
 */
#include "platform/FrameworkFont.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

QFont ToQFont(const FrameworkFontSpec& spec)
{
    QFont font = QApplication::font();
    const bool standard = spec.Name.isEmpty() || spec.Name.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0
                          || spec.Name.compare(QStringLiteral("SmallSystem"), Qt::CaseInsensitive) == 0;
    if (!standard) font.setFamily(spec.Name);
    // Sizes round to pixels and clamp to 1–4096: 12.4 gives 12, and 0 takes the application's
    // point size.
    long pixels = std::lround(spec.Size);
    if (pixels <= 0) pixels = std::lround(QApplication::font().pointSizeF());
    font.setPixelSize(static_cast<int>(std::clamp<long>(pixels, 1, 4096)));
    font.setBold(spec.Bold);
    font.setItalic(spec.Italic);
    font.setUnderline(spec.Underline);
    return font;
}
