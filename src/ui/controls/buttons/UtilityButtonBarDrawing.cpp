// How a button-bar segment draws itself: two background bands, the arrow of
// a popup button, its icon or the resizer picture, its caption and its
// border lines.
#include "platform/gui/SystemColors.h"
#include "ui/controls/buttons/ButtonFace.h"
#include "ui/controls/buttons/UtilityButtonBar.h"
#include "ui/graphics/ExtensionGraphics.h"
#include "ui/graphics/Gradients.h"
#include "ui/graphics/NamedPictures.h"

#include <cmath>

namespace {

struct Bands {
    Color upperStart, upperEnd, lowerStart, lowerEnd;
};

// The four sets are static locals, built once at the first call and shared by every segment.
const Bands& BandsFor(bool pressed, bool dark)
{
    static const Bands normalLight{RGB(254, 254, 254), RGB(246, 246, 246), RGB(235, 235, 235), RGB(235, 235, 235)};
    static const Bands normalDark{RGB(38, 38, 38), RGB(23, 23, 23), RGB(18, 18, 18), RGB(0, 0, 0)};
    static const Bands pressedLight{RGB(197, 197, 197), RGB(193, 193, 193), RGB(186, 186, 186), RGB(186, 186, 186)};
    static const Bands pressedDark{RGB(22, 22, 22), RGB(21, 21, 21), RGB(19, 19, 19), RGB(28, 28, 28)};
    if (pressed) return dark ? pressedDark : pressedLight;
    return dark ? normalDark : normalLight;
}

constexpr qint64 kArrowWidth = 6;
constexpr qint64 kArrowHeight = 3;

} // namespace

void UtilityButtonBar::Draw(Graphics& g)
{
    // The picture pair: settled before anything is drawn, even when nothing will be.
    if (IsResizerHandle) {
        // A resizer handle always shows the resizer picture pair, made anew at every paint, and
        // ignores Icon and ProvideIcons.
        pIcon = std::make_shared<PictureTPX>(picBorderlessResizer(), picBorderlessResizer2x());
    } else {
        pIcon = Icon();
        if (!pIcon) pIcon = ProvideIcons ? ProvideIcons() : nullptr;
    }
    // An icon whose pictures are missing from the installation draws nothing.
    if (pIcon && !pIcon->IsEmpty() && !pIconDisabled)
        pIconDisabled = std::make_shared<PictureTPX>(ExtensionGraphics::MakeDisabledTPX(pIcon->Pic),
                                                     ExtensionGraphics::MakeDisabledTPX(pIcon->Pic2x));

    // Returning here comes after the icon pair is settled, so a zero-sized segment still updates
    // ShownIcon.
    const double W = g.Width(), H = g.Height();
    if (W < 1.0 || H < 1.0) return;

    // +1 with only a top border, -1 with only a bottom border, 0 with both or neither; only the
    // positive value is used, as the caption's lift.
    const qint64 captionOffset = (HasTopBorder ? 1 : 0) - (HasBottomBorder ? 1 : 0);
    g.SetFontName(FontName);
    g.SetFontSize(double(FontSize));
    if (mTextBold) g.SetBold(true);
    if (mTextItalic) g.SetItalic(true);
    if (mTextUnderline) g.SetUnderline(true);
    const bool pressed = (MouseIsWithin && MouseIsDown) || DrawPressed();
    const qint64 topInset = HasTopBorder ? 1 : 0;

    const Bands& bands = BandsFor(pressed, SystemColors::IsDarkMode());
    ExtensionGraphics::PaintGradientTPX(g, 0, 9, topInset, bands.upperStart, bands.upperEnd, -1, -1, false);
    // The lower band starts 10 below the top inset and gets H - 1 - topInset - 10: for H = 24 with
    // a top border that is 12, starting at 11, so it stops before row 23.
    ExtensionGraphics::PaintGradientTPX(g, 0, qint64(H - 1.0 - double(topInset) - 10.0), topInset + 10,
                                        bands.lowerStart, bands.lowerEnd, -1, -1, false);

    // The arrow sits 8 from the right edge: with W = 100 it runs from 86 to 92, and its tip is at
    // 89, three rows below arrowTop.
    const qint64 arrowLeft = qint64(W - 8.0 - double(kArrowWidth));
    const qint64 arrowTop = qint64(H / 2.0 - 1.0);
    if (IsPopupButton) {
        g.SetDrawingColor(SystemColors::IsDarkMode() ? SystemColors::TextColor() : RGB(0, 0, 0));
        g.FillPolygon(
            {QPointF(double(arrowLeft), double(arrowTop)), QPointF(double(arrowLeft + kArrowWidth), double(arrowTop)),
             QPointF(double(qint64(double(arrowLeft) + double(kArrowWidth) / 2.0)), double(arrowTop + kArrowHeight))});
    }

    const bool enabled = ButtonFace::EnabledLook(*this);
    g.SetDrawingColor(enabled ? SystemColors::TextColor() : SystemColors::DisabledTextColor());
    const double lift = captionOffset > 0 ? double(captionOffset) : 0.0;
    // With H = 24, a top border, an ascent of 11 and a text height of 14, the baseline is 11 + (24
    // + 1 - 14) / 2 = 16.
    const qint64 baseline = qint64(g.FontAscent() + (H + lift - g.TextHeight()) / 2.0);

    qint64 iconRight = 0;
    // A disabled segment uses the faded pair; with no faded pair, or no picture in the pair, no
    // icon is drawn.
    const PictureTPXPtr picture = enabled ? pIcon : pIconDisabled;
    if (picture && picture->Pic) {
        const qint64 scale = ButtonFace::ScaleStep(*this);
        const double picWidth = picture->Pic->Width(), picHeight = picture->Pic->Height();
        const qint64 y = qint64((H - picHeight) / 2.0);
        if (Caption().isEmpty()) {
            ExtensionGraphics::DrawPictureTPX(g, picture, qint64((W - picWidth) / 2.0), y, scale);
        } else {
            ExtensionGraphics::DrawPictureTPX(g, picture, 8, y, scale);
            // iconRight is where the icon ends, 8 + its width; the caption starts 8 past it in a
            // popup button or 4 past it when aligned left.
            iconRight = qint64(picWidth) + 8;
        }
    }

    const QString caption = Caption();
    if (IsPopupButton) {
        // A popup button's caption is passed arrowLeft as its width.
        if (!caption.isEmpty()) g.DrawText(caption, double(iconRight + 8), double(baseline), double(arrowLeft), true);
    } else if (!caption.isEmpty() && CaptionAlignment() == 1) {
        // Left alignment starts at 12 without an icon. Each border moves the edge in by one, and
        // 24 more is taken off the width: W = 120 with both borders gives x = 13 and width 94.
        qint64 x = iconRight == 0 ? 12 : iconRight + 4;
        qint64 width = qint64(W);
        if (HasLeftBorder) {
            ++x;
            --width;
        }
        if (HasRightBorder) --width;
        width -= 24;
        if (width > 0) g.DrawText(caption, double(x), double(baseline), double(width), true);
    } else if (!caption.isEmpty()) {
        const qint64 shift = (HasLeftBorder ? 1 : 0) - (HasRightBorder ? 1 : 0);
        // The centred caption moves one right for a left border and one left for a right border,
        // then right by iconRight; it is drawn unwrapped.
        const qint64 x = qint64((double(qint64(W)) - g.TextWidth(caption)) / 2.0 + double(shift + iconRight));
        g.DrawText(caption, double(x), double(baseline), 0, false);
    }

    // Dark mode draws the border lines in the fill colour instead of BorderColor.
    g.SetDrawingColor(SystemColors::IsDarkMode() ? SystemColors::FillColor() : BorderColor());
    if (HasTopBorder) g.DrawLine(0, 0, W - 1, 0);
    if (HasLeftBorder) g.DrawLine(0, 0, 0, H - 1);
    if (HasRightBorder) g.DrawLine(W - 1, 0, W - 1, H - 1);
    if (HasBottomBorder) g.DrawLine(0, H - 1, W - 1, H - 1);
}
