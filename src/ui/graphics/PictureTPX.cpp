/*
 * The constructor fixes each given picture at 72 dpi and stores a PictureHalf for a missing half
 * that scales the other half by a half or by two when first read. Drawing and font setters go to
 * both halves through Half1x and Half2x, which raise NilObjectException for a nil half; getters
 * and measurements read the 1x half only. Each transform applies one operation to both halves and
 * wraps the results in a new pair, whose constructor fills any half left nil. HMirrorTPX and
 * InvertTPX choose how to treat transparency by looking at the 2x half.
 */
#include "ui/graphics/PictureTPX.h"

#include "platform/runtime/Exceptions.h"
#include "ui/graphics/ExtensionGraphics.h"

namespace {

Picture& Require(const PicturePtr& picture)
{
    // Passing a PictureHalf here converts it through get(), so the first call on a half made by
    // scaling runs that scaling.
    if (!picture) throw NilObjectException(QStringLiteral("The picture pair is empty"));
    return *picture;
}

PicturePtr RequirePtr(const PicturePtr& picture)
{
    // Checks, then hands out the shared pointer itself for the ExtensionGraphics calls that take a
    // PicturePtr.
    Require(picture);
    return picture;
}

// The kind of a pair's pictures is judged on Pic2x; a half whose own source
// has no mask (a masked 1x half beside a 2x half made by scaling) keeps none.
void ApplyOwnMask(Picture& half, const PicturePtr& sourceMask, bool mirrored)
{
    if (!sourceMask) return;
    // The mask is mirrored too, so it lines up with the mirrored picture; InvertTPX passes false
    // because inverting moves no pixels.
    half.ApplyMask(mirrored ? sourceMask->HMirrorMBS() : sourceMask);
}

} // namespace

PictureTPX::PictureTPX(const PicturePtr& pic, const PicturePtr& pic2x)
{
    // Sets the resolution on the picture passed in and answers that same picture.
    auto at72 = [](const PicturePtr& picture) {
        picture->SetHorizontalResolution(72);
        picture->SetVerticalResolution(72);
        return picture;
    };
    if (pic) Pic = at72(pic);
    if (pic2x) Pic2x = at72(pic2x);
    // The missing half is made by scaling the other one, when it is first used.
    if (!pic && pic2x)
        Pic = PictureHalf([pic2x, at72] {
            // pic2x is captured by value, so the pending half keeps it alive; a 64×48 2x half
            // gives 32×24, and an odd width such as 65 gives 32.
            return at72(ExtensionGraphics::ScaleTPX(pic2x, pic2x->Width() / 2, pic2x->Height() / 2, false, false, false,
                                                    false));
        });
    if (!pic2x && pic)
        Pic2x = PictureHalf([pic, at72] {
            // Widened to qint64 before doubling; enlarge is true because the picture grows, so
            // 32×24 becomes 64×48.
            return at72(ExtensionGraphics::ScaleTPX(pic, 2 * qint64(pic->Width()), 2 * qint64(pic->Height()), true,
                                                    false, false, false));
        });
}

// Both halves made before either is drawn into, so the one made by scaling
// shows the picture as it was given.
void PictureTPX::BothHalves() const
{
    Pic.get();
    Pic2x.get();
}

Picture& PictureTPX::Half1x() const { return Require(Pic); }
Picture& PictureTPX::Half2x() const { return Require(Pic2x); }

// Reading Pic may first build it from Pic2x.
qint64 PictureTPX::WidthTPX() const { return Half1x().Width(); }
qint64 PictureTPX::HeightTPX() const { return Half1x().Height(); }

void PictureTPX::DrawTextTPX(const QString& text, qint64 x, qint64 y, qint64 wrap, bool condense)
{
    BothHalves();
    Half1x().Graphics().DrawText(text, double(x), double(y), double(wrap), condense);
    // Text at (10, 5) with wrap 200 on Pic lands at (20, 10) with wrap 400 on Pic2x.
    Half2x().Graphics().DrawText(text, double(2 * x), double(2 * y), double(2 * wrap), condense);
}

void PictureTPX::FillRectangleTPX(qint64 x, qint64 y, qint64 width, qint64 height)
{
    BothHalves();
    Half1x().Graphics().FillRectangle(double(x), double(y), double(width), double(height));
    Half2x().Graphics().FillRectangle(double(2 * x), double(2 * y), double(2 * width), double(2 * height));
}

QString PictureTPX::TextFontTPX() const { return Half1x().Graphics().FontName(); }

void PictureTPX::SetTextFontTPX(const QString& name)
{
    // Font state lives in each half's own Graphics, so every setter touches both halves or they
    // drift apart.
    Half1x().Graphics().SetFontName(name);
    Half2x().Graphics().SetFontName(name);
}

double PictureTPX::FontSizeTPX() const { return double(Half1x().Graphics().FontSize()); }

void PictureTPX::SetFontSizeTPX(double size)
{
    Half1x().Graphics().SetFontSize(size);
    // A size of 12 on Pic becomes 24 on Pic2x.
    Half2x().Graphics().SetFontSize(2 * size);
}

Color PictureTPX::ForeColorTPX() const { return Half1x().Graphics().DrawingColor(); }

void PictureTPX::SetForeColorTPX(Color color)
{
    Half1x().Graphics().SetDrawingColor(color);
    Half2x().Graphics().SetDrawingColor(color);
}

void PictureTPX::SetBoldTPX(bool bold)
{
    Half1x().Graphics().SetBold(bold);
    Half2x().Graphics().SetBold(bold);
}

double PictureTPX::TextWidthTPX(const QString& text) const { return Half1x().Graphics().TextWidth(text); }

qint64 PictureTPX::TextHeightTPX() const { return qint64(Half1x().Graphics().TextHeight()); }

qint64 PictureTPX::StringHeightTPX(const QString& text, qint64 width) const
{
    return qint64(Half1x().Graphics().TextHeight(text, double(width)));
}

qint64 PictureTPX::FontAscentTPX() const { return qint64(Half1x().Graphics().FontAscent()); }

PictureTPXPtr PictureTPX::CloneTPX() const
{
    // RequirePtr reads each half, so a pending half is built before cloning; the new pair's
    // constructor then sets the clones, not these halves, to 72 dpi.
    PicturePtr pic = ExtensionGraphics::CloneTPX(RequirePtr(Pic));
    PicturePtr pic2x = ExtensionGraphics::CloneTPX(RequirePtr(Pic2x));
    return std::make_shared<PictureTPX>(pic, pic2x);
}

PictureTPXPtr PictureTPX::ScaleTPX(qint64 width, qint64 height, bool enlarge, bool center, bool exactSize,
                                   bool reserved) const
{
    PicturePtr pic = ExtensionGraphics::ScaleTPX(RequirePtr(Pic), width, height, enlarge, center, exactSize, reserved);
    // ScaleTPX(100, 50) asks Pic2x for 200×100.
    PicturePtr pic2x = ExtensionGraphics::ScaleTPX(RequirePtr(Pic2x), 2 * width, 2 * height, enlarge, center, exactSize,
                                                   reserved);
    return std::make_shared<PictureTPX>(pic, pic2x);
}

PictureTPXPtr PictureTPX::MakeDisabledTPX() const
{
    PicturePtr pic = ExtensionGraphics::MakeDisabledTPX(RequirePtr(Pic));
    PicturePtr pic2x = ExtensionGraphics::MakeDisabledTPX(RequirePtr(Pic2x));
    return std::make_shared<PictureTPX>(pic, pic2x);
}

PictureTPXPtr PictureTPX::CreateDisabledTPX() const
{
    // Unlike MakeDisabledTPX, this works on clones of the halves rather than on the halves
    // themselves.
    PicturePtr pic = ExtensionGraphics::MakeDisabledTPX(ExtensionGraphics::CloneTPX(RequirePtr(Pic)));
    PicturePtr pic2x = ExtensionGraphics::MakeDisabledTPX(ExtensionGraphics::CloneTPX(RequirePtr(Pic2x)));
    return std::make_shared<PictureTPX>(pic, pic2x);
}

PictureTPXPtr PictureTPX::HMirrorTPX() const
{
    // Reading Half2x may first build it from Pic, and raises for an empty pair.
    const Picture& kind = Half2x();
    auto mirror = [&kind](const PicturePtr& half) -> PicturePtr {
        Picture& source = Require(half);
        // With an alpha channel the mirror carries the transparency along; otherwise the bare
        // picture is mirrored and the half's own mask is put back only when the 2x half has a
        // mask.
        if (kind.HasAlphaChannel()) return source.HMirrorMBS();
        PicturePtr mirrored = source.CopyPictureWithoutMaskMBS()->HMirrorMBS();
        if (kind.HasMaskMBS()) ApplyOwnMask(*mirrored, source.CopyMask(), true);
        return mirrored;
    };
    PicturePtr pic = mirror(Pic);
    PicturePtr pic2x = mirror(Pic2x);
    return std::make_shared<PictureTPX>(pic, pic2x);
}

PictureTPXPtr PictureTPX::InvertTPX() const
{
    const Picture& kind = Half2x();
    auto invert = [&kind](const PicturePtr& half) -> PicturePtr {
        Picture& source = Require(half);
        if (kind.HasAlphaChannel()) {
            // Alpha halves are converted by MakeLegacyPictureTPX before inverting, and the
            // converted copy's mask goes onto the result.
            PicturePtr legacy = ExtensionGraphics::MakeLegacyPictureTPX(half);
            PicturePtr inverted = legacy->InvertMBS();
            ApplyOwnMask(*inverted, legacy->CopyMask(), false);
            return inverted;
        }
        PicturePtr inverted = source.CopyPictureWithoutMaskMBS()->InvertMBS();
        // A half of a masked pair whose own source has no mask comes out without one.
        if (kind.HasMaskMBS()) ApplyOwnMask(*inverted, source.CopyMask(), false);
        return inverted;
    };
    PicturePtr pic = invert(Pic);
    PicturePtr pic2x = invert(Pic2x);
    return std::make_shared<PictureTPX>(pic, pic2x);
}
