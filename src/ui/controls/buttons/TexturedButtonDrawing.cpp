// How the textured button draws itself: its face rendered at the screen's
// pixel density into a picture with curved corners, then the caption.
#include "core/GlobalMethods.h"
#include "platform/gui/SystemColors.h"
#include "ui/controls/buttons/ButtonFace.h"
#include "ui/controls/buttons/TexturedButtonTPX.h"
#include "ui/graphics/Gradients.h"

#include <algorithm>
#include <cmath>

namespace {

Color Hex(quint32 rgb) { return Color(rgb); }

struct DarkColours {
    Color upperFrom, upperTo, lowerFrom, lowerTo, highlight, shade;
};
const DarkColours kDarkReleased{Hex(0x444444), Hex(0x2B2B2B), Hex(0x222222),
                                Hex(0x2A2A2A), Hex(0x626262), Hex(0x2F2F2F)};
const DarkColours kDarkPressed{Hex(0x161616), Hex(0x151515), Hex(0x131313),
                               Hex(0x1C1C1C), Hex(0x131313), Hex(0x2F2F2F)};

struct LightColours {
    Color topEdge, from, to, emboss;
};
const LightColours kLightReleased{Hex(0xFFFFFE), Hex(0xFDFEFD), Hex(0xBBB9B9), Hex(0xDCDCDC)};
const LightColours kLightPressed{Hex(0x565456), Hex(0x7A787A), Hex(0xB2B3B3), Hex(0xC5C5C5)};
const Color kLightOutline = Hex(0x6A6A6A);

// Draws the face picture into g at (0, top), back at the logical size.
void DrawFace(Graphics& g, const PicturePtr& face, double top, qint64 s)
{
    // The picture is built at s pixels per point and drawn into its size divided by s: a 160 x 44
    // face at s = 2 covers 80 x 22 points, so it stays sharp on a dense screen.
    g.DrawPicture(face, 0, top, double(face->Width()) / double(s), double(face->Height()) / double(s), 0, 0,
                  face->Width(), face->Height());
}

void DrawDarkFace(Graphics& g, qint64 width, qint64 H, qint64 r, qint64 s, bool pressed)
{
    const DarkColours& c = pressed ? kDarkPressed : kDarkReleased;
    // The face stops one row above H and leaves the bottom row for the white line; with H = 23 and
    // s = 2 it is 44 pixels high and covers rows 0 to 21.
    const qint64 pw = width * s, ph = (H - 1) * s;
    // No picture is made at zero width or height; only the bottom line is drawn then.
    if (pw > 0 && ph > 0) {
        auto face = std::make_shared<Picture>(int(pw), int(ph));
        Graphics& p = face->Graphics();
        ExtensionGraphics::PaintGlassTPX(p, 0, 0, pw, ph, c.upperFrom, c.upperTo, c.lowerFrom, c.lowerTo, false);
        p.SetPenSize(double(s));
        p.SetDrawingColor(c.highlight);
        p.DrawLine(double(-2 * s), double(s), double(pw + 2 * s), double(s));
        p.SetDrawingColor(c.shade);
        p.DrawLine(double(-2 * s), double(ph - 2 * s), double(pw + 2 * s), double(ph - 2 * s));
        p.SetDrawingColor(RGB(0, 0, 0));
        p.DrawRoundRectangle(0, 0, double(pw), double(ph), double(r * s), double(r * s));
        // The outline is drawn before the corners are cut, so whatever falls outside the arcs is
        // cleared with them.
        ButtonFace::RoundCorners(*face, double(r * s));
        DrawFace(g, face, 0, s);
    }
    // White at about 7 % cover (a translucent colour can always be had here,
    // so OnDarkBackground's opaque stand-ins are never needed).
    g.SetDrawingColor(RGB(255, 255, 255, 0xEE));
    // The line stops r / 2 short of each side, so it stays inside the rounded corners.
    g.DrawLine(double(r) / 2.0, double(H - 1), g.Width() - double(r) / 2.0, double(H - 1));
}

void DrawLightFace(Graphics& g, qint64 H, qint64 r, qint64 s, bool pressed)
{
    const LightColours& c = pressed ? kLightPressed : kLightReleased;
    // Unlike the dark face, this width comes from the graphics rather than the control. The face
    // is placed at top 1 and is H - 2 high, so the outline drawn afterwards covers the top and
    // bottom rows.
    const qint64 pw = qint64(g.Width() * double(s)), ph = (H - 2) * s;
    if (pw > 0 && ph > 0) {
        auto face = std::make_shared<Picture>(int(pw), int(ph));
        Graphics& p = face->Graphics();
        p.SetDrawingColor(c.topEdge);
        p.DrawLine(0, 0, double(pw - 1), 0);
        ExtensionGraphics::PaintGradientNewTPX(p, false, 0, 0, pw, ph, c.from, c.to, 0, false);
        ButtonFace::RoundCorners(*face, double(r * s));
        DrawFace(g, face, 1, s);
    }
    g.SetDrawingColor(kLightOutline);
    g.DrawRoundRectangle(0, 0, g.Width(), double(H), double(r), double(r));
}

} // namespace

void TexturedButtonTPX::Draw(Graphics& g)
{
    const qint64 s = ButtonFace::ScaleStep(*this);
    // The variant is decided before the size check, so a first paint at zero size still fixes it.
    InitializeControl();
    const bool dark = mDarkButton || SystemColors::IsDarkMode();
    qint64 r = dark ? 6 : 8;
    if (g.Width() < 1.0 || g.Height() < 1.0) return;

    // The normal variant is 23 high. A small one is 18 when the control is exactly 18 high and 19
    // otherwise.
    qint64 H = 23;
    if (mSmallVersion) {
        H = Height() == 18 ? 18 : 19;
    } else if (mDynamicHeight) {
        H = Height();
        // A dynamic height also sets the corner radius to a third of it: a 30-high control gives r
        // = 10.
        r = qint64(double(Height()) / 3.0);
    }
    const bool pressed = (mMouseIn && mMousePressed) || mDrawPressed;
    const bool enabled = ButtonFace::EnabledLook(*this);

    if (dark)
        DrawDarkFace(g, Width(), H, r, s, pressed);
    else
        DrawLightFace(g, H, r, s, pressed);

    // The caption.
    g.SetAntiAliased(true);
    const QString fontName = mSmallVersion ? QStringLiteral("SmallSystem") : QStringLiteral("System");
    g.SetFontName(fontName);
    g.SetFontSize(double(mFontSize));
    // The size is set, read back as a whole number, and replaced by what Win32FixFontSize returns
    // for this font name.
    g.SetFontSize(double(GlobalMethods::Win32FixFontSize(fontName, qint64(g.FontSize()))));
    const Color lightCaption = enabled ? SystemColors::TextColor() : Hex(0x606060);
    // The caption is centred vertically: with H = 23, an ascent of 10 and a text height of 13, the
    // baseline is 10 + 5 = 15.
    qint64 y = qint64(g.FontAscent() + (double(H) - g.TextHeight()) / 2.0);
    if (mSmallVersion) --y;
    // An empty caption stops here, after the face is drawn and the font is set.
    if (mCaption.isEmpty()) return;
    if (mTextBold) g.SetBold(true);
    if (mTextItalic) g.SetItalic(true);
    if (mTextUnderline) g.SetUnderline(true);
    // The caption is centred but never starts left of r: a 100-wide button with 40-wide text gives
    // x = max(8, 30) = 30 and width w = 84.
    const qint64 x = qint64(std::max(double(r), std::trunc((g.Width() - g.TextWidth(mCaption)) / 2.0)));
    const qint64 w = qint64(g.Width()) - 2 * r;
    if (w <= 0) return;
    // The light enabled look first draws the caption one pixel lower in the emboss colour, and the
    // main colour drawn over it leaves that pixel showing below.
    if (!dark && enabled) {
        g.SetDrawingColor(pressed ? kLightPressed.emboss : kLightReleased.emboss);
        g.DrawText(mCaption, double(x), double(y + 1), double(w), true);
    }
    g.SetDrawingColor(dark ? (enabled ? Hex(0xE5E5E5) : Hex(0x666666)) : lightCaption);
    g.DrawText(mCaption, double(x), double(y), double(w), true);
}
