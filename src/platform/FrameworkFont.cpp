#include "platform/FrameworkFont.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

QFont ToQFont(const FrameworkFont& font)
{
    QFont qfont = QApplication::font();
    const bool standard = font.Name.isEmpty() || font.Name.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0
                          || font.Name.compare(QStringLiteral("SmallSystem"), Qt::CaseInsensitive) == 0;
    if (!standard) qfont.setFamily(font.Name);
    long pixels = std::lround(font.Size);
    if (pixels <= 0) pixels = std::lround(QApplication::font().pointSizeF());
    qfont.setPixelSize(static_cast<int>(std::clamp<long>(pixels, 1, 4096)));
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    return qfont;
}
