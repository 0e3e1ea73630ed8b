/*
 * Searches menu bar heights from 0 to 80 pixels for the one where a sparse grid of the title
 * image's pixels matches the grab at the scene canvas's place, allowing 8 per colour channel; the
 * smallest fitting height wins.
 */
#include "support/TitleScene.h"

#include <QColor>
#include <QPoint>

#include <cstdlib>

// The scene canvas lies at (113, 78) of the content area, which starts below
// the menu bar.
int TitleSceneOffset(const QImage& window, const QImage& title)
{
    for (int menuBar = 0; menuBar <= 80; ++menuBar) {
        int matches = 0, probes = 0;
        for (int y = 5; y < title.height(); y += 37)
            for (int x = 5; x < title.width(); x += 41) {
                ++probes;
                const QPoint at(113 + x, 78 + menuBar + y);
                if (!window.rect().contains(at)) continue;
                const QColor seen = window.pixelColor(at), drawn = title.pixelColor(x, y);
                if (std::abs(seen.red() - drawn.red()) <= 8 && std::abs(seen.green() - drawn.green()) <= 8
                    && std::abs(seen.blue() - drawn.blue()) <= 8)
                    ++matches;
            }
        // At least 95 percent must match: a 200 by 100 title gives 3 rows by 5 columns, 15 probes,
        // and 14 matches (1400 < 1425) fall short.
        if (matches * 100 >= probes * 95) return menuBar;
    }
    return -1;
}
