/*
 * Draws the game window's toolbar, health bar and speech strip into pictures at a whole-number
 * drawing scale s. Each Compose call takes the caller's drawOver picture or asks NewPicture for a
 * transparent one, and returns nullptr when it has neither. It then draws with every 1x
 * coordinate, pen width and font size multiplied by s. DrawingScale and PaintScale turn the
 * window's scale factor into the s used to compose and to paint.
 */
#include "game/window/GameDrawing.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Graphics.h"

#include <algorithm>

namespace {

// A new, fully transparent picture to be shown; nullptr when the size is not drawable.
PicturePtr NewPicture(qint64 width, qint64 height)
{
    // These bounds keep the int casts in range; a zero, negative or over-32767 size gives nullptr,
    // which each Compose passes on.
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
    return Picture::ForScreen(static_cast<int>(width), static_cast<int>(height));
}

} // namespace

// Only exactly 1.0 gives 1; 0.5, 1.25 and 3.0 all give 2.
qint64 GameDrawing::DrawingScale(double scaleFactor) { return scaleFactor == 1.0 ? 1 : 2; }

qint64 GameDrawing::PaintScale(double scaleFactor)
{
    // Written as !(>=) so that NaN also gives 1; otherwise the factor is truncated and capped: 1.5
    // gives 1, 2.75 gives 2, 40 gives 16.
    if (!(scaleFactor >= 1.0)) return 1;
    return static_cast<qint64>(std::min(scaleFactor, 16.0));
}

QString GameDrawing::ScoreText(qint64 score)
{
    return QStringLiteral("Score: ") + QString::number(score) + QStringLiteral("/1550");
}

PicturePtr GameDrawing::ComposeToolbar(const ToolbarLayout& layout, qint64 s, const PicturePtr& background,
                                       const QString& compassDir, qint64 score, const std::array<QString, 6>& items,
                                       PicturePtr drawOver)
{
    // The size is checked only for a new picture; a given drawOver is used at the size it has, and
    // the compass is placed by its width.
    PicturePtr p = drawOver ? std::move(drawOver) : NewPicture(layout.Toolbar.width() * s, layout.Toolbar.height() * s);
    if (!p) return nullptr;
    Graphics& g = p->Graphics();
    if (background) g.DrawPicture(background, 0, 0);

    // The compass stands 5·s pixels from the top and right edges.
    const double d = 51.0 * s;
    // With s = 2 the circle is 102 pixels across, its corner 112 pixels from the right edge and 10
    // from the top.
    const double x0 = p->Width() - d - 5.0 * s;
    const double y0 = 5.0 * s;
    g.SetDrawingColor(RGB(0, 160, 0));
    g.DrawOval(x0, y0, d, d); // the pen is still a fresh picture's one pixel
    g.SetDrawingColor(RGB(0, 0, 0));
    // Inset by s on every side, so a green ring of the outline stays visible.
    g.FillOval(x0 + s, y0 + s, d - 2.0 * s, d - 2.0 * s);
    g.SetDrawingColor(RGB(200, 0, 0));
    g.SetPenSize(static_cast<double>(s));
    struct Needle {
        const char* direction;
        double line[2][4];
    };
    // The needle points up for north, left for east, down for south and right for west.
    static const Needle needles[] = {
        {"north", {{26, 1, 26, 26}, {27, 1, 26, 26}}},
        {"east", {{1, 25, 26, 26}, {1, 26, 26, 26}}},
        {"south", {{26, 26, 25, 49}, {26, 26, 26, 49}}},
        {"west", {{25, 25, 49, 25}, {25, 25, 49, 26}}},
    };
    // Only the first direction that matches is drawn, then the loop ends.
    for (const Needle& needle : needles) {
        if (compassDir.compare(QLatin1String(needle.direction), Qt::CaseInsensitive) != 0) continue;
        for (const auto& line : needle.line)
            g.DrawLine(x0 + line[0] * s, y0 + line[1] * s, x0 + line[2] * s, y0 + line[3] * s);
        break;
    }

    const QString text = ScoreText(score);
    g.SetDrawingColor(RGB(0, 0, 0));
    g.SetFontName(QStringLiteral("Arial"));
    g.SetFontSize(11.0 * s);
    const double w = g.TextWidth(text);
    const double h = g.TextHeight();
    const double a = g.FontAscent();
    const QRect& toolbar = layout.Toolbar;
    const QRect& scoreArea = layout.Score;
    // The right edge of the score area, less the text width and a 4·s margin, moved into toolbar
    // coordinates by subtracting the toolbar's left edge.
    const double scoreX = double(scoreArea.left() + scoreArea.width()) * s - w - 4.0 * s - double(toolbar.left()) * s;
    // Centres the text height in the area; adding the ascent gives the baseline, as ComposeSpeech
    // also does to put a line's top at y = 0.
    const double scoreY = double(scoreArea.top() - toolbar.top()) * s + (double(scoreArea.height()) * s - h) / 2 + a;
    g.DrawText(text, scoreX, scoreY);

    // The item names reuse h from the score text, which fits because the font name and size stay
    // the same.
    for (size_t i = 0; i < items.size(); ++i) {
        g.SetFontSize(11.0 * s);
        g.SetDrawingColor(RGB(0, 200, 0));
        const QRect& slot = layout.Items[i];
        const double x = double(slot.left() - toolbar.left()) * s;
        const double y = double(slot.top() - toolbar.top()) * s + (double(slot.height()) * s - h) / 2 + a;
        g.DrawText(items[i], x, y);
    }
    return p;
}

PicturePtr GameDrawing::ComposeHealth(int width, int height, qint64 s, qint64 health, PicturePtr drawOver)
{
    PicturePtr q = drawOver ? std::move(drawOver) : NewPicture(width * s, height * s);
    if (!q) return nullptr;
    Graphics& g = q->Graphics();
    const double w = q->Width();
    const double h = q->Height();
    g.SetDrawingColor(RGB(90, 0, 0));
    g.FillRect(0, 0, w, h);
    // The share is bounded to the bar: a health beyond 0 to 100 (from a saved
    // game) neither draws upwards nor far past the picture.
    const double share = std::clamp(static_cast<double>(health) / 100.0, 0.0, 1.0);
    if (share > 0) {
        g.SetDrawingColor(RGB(0, 200, 0));
        // The green runs from the top for the share: health 40 on a 200-row bar fills rows 0 to
        // 79.
        g.FillRect(0, 0, w, h * share);
    }
    g.SetDrawingColor(RGB(0, 100, 0));
    // A band s rows high every 2·s rows, over the green and the red alike: with s = 2, rows 0-1,
    // 4-5 and so on.
    for (qint64 i = 0; i <= qint64(height) * s; i += 2 * s) g.FillRect(0, double(i), w, double(s));
    return q;
}

PicturePtr GameDrawing::ComposeSpeech(int width, int height, qint64 s, const QString& text, PicturePtr drawOver)
{
    PicturePtr p = drawOver ? std::move(drawOver) : NewPicture(width * s, height * s);
    if (!p) return nullptr;
    Graphics& g = p->Graphics();
    g.SetFontName(QStringLiteral("Arial"));
    g.SetFontSize(14.0 * s);
    g.SetDrawingColor(RGB(255, 255, 0));
    // With y at the font ascent, the line's top meets the strip's top edge; nothing fills the rest
    // of the strip.
    g.DrawText(text, 0, g.FontAscent());
    return p;
}
