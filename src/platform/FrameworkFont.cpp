#include "platform/FrameworkFont.h"

#include <QApplication>

#include <cmath>

QFont ToQFont(const FrameworkFontSpec& spec)
{
    QFont font = QApplication::font();
    const bool small = spec.Name.compare(QStringLiteral("SmallSystem"), Qt::CaseInsensitive) == 0;
    const bool standard = spec.Name.isEmpty() || small
                          || spec.Name.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0;
    if (!standard) font.setFamily(spec.Name);
    int pixels = static_cast<int>(std::lround(spec.Size));
    if (pixels <= 0) pixels = small ? kSmallSystemFontSize : kSystemFontSize;
    font.setPixelSize(pixels);
    font.setBold(spec.Bold);
    font.setItalic(spec.Italic);
    font.setUnderline(spec.Underline);
    return font;
}
