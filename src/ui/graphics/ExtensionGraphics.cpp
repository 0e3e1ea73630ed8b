#include "ui/graphics/ExtensionGraphics.h"

#include "platform/runtime/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace ExtensionGraphics {

namespace {

Picture& Require(const PicturePtr& picture, const char* operation)
{
    if (!picture) throw NilObjectException(QStringLiteral("%1 was given no picture").arg(QLatin1String(operation)));
    return *picture;
}

void SetResolution72(Picture& picture)
{
    picture.SetHorizontalResolution(72);
    picture.SetVerticalResolution(72);
}

// The mask of a picture, copied and set to 72 dots per inch, applied to the result.
void CarryMask(const Picture& source, Picture& result)
{
    PicturePtr mask = source.CopyMask();
    if (!mask) return;
    SetResolution72(*mask);
    result.ApplyMask(mask);
}

// A new, fully transparent alpha-kind picture; one made for the screen when the source was.
PicturePtr NewAlphaPictureLike(const Picture& source, qint64 width, qint64 height)
{
    if (source.IsForScreen()) return Picture::ForScreen(int(width), int(height));
    return std::make_shared<Picture>(int(width), int(height));
}

// A masked picture's colour pixels drawn into the result, and its mask applied when it has one.
void CopyMaskedInto(const PicturePtr& picture, Picture& result)
{
    result.Graphics().DrawPicture(picture->CopyPictureWithoutMaskMBS(), 0, 0);
    if (picture->HasMaskMBS()) CarryMask(*picture, result);
}

} // namespace

void DrawPictureTPX(Graphics& g, const PictureTPXPtr& pair, qint64 x, qint64 y, qint64 scale)
{
    if (!pair) return;
    const PicturePtr& picture = double(scale) > 1.0 ? pair->Pic2x : pair->Pic;
    if (!picture) return;
    SetResolution72(*picture);
    // A scale below 1 would divide by zero or flip the picture; it draws at 1x.
    const double divisor = double(std::max<qint64>(scale, 1));
    const double width = picture->Width();
    const double height = picture->Height();
    g.DrawPicture(picture, double(x), double(y), width / divisor, height / divisor, 0, 0, width, height);
}

PicturePtr ScaleTPX(const PicturePtr& picture, qint64 width, qint64 height, bool enlarge, bool center, bool exactSize,
                    bool reserved)
{
    (void)reserved;
    // With the sizes worked out below the drawn picture always fills the
    // result exactly, so centring has nothing to move.
    (void)center;
    if (!picture) return nullptr;
    const qint64 w = picture->Width();
    const qint64 h = picture->Height();
    if (w == width && h == height) return CloneTPX(picture);

    const double ratio = std::min(double(width) / std::max(double(w), 1.0), double(height) / std::max(double(h), 1.0));
    const bool fits = w <= width && h <= height;
    if (fits && !enlarge && !exactSize) return picture;

    qint64 newW = std::max<qint64>(qint64(std::floor(double(w) * ratio)), 1);
    qint64 newH = std::max<qint64>(qint64(std::floor(double(h) * ratio)), 1);
    if (exactSize) {
        newW = std::max<qint64>(width, 1);
        newH = std::max<qint64>(height, 1);
    }
    PicturePtr result = NewAlphaPictureLike(*picture, newW, newH);
    if (w > 0 && h > 0)
        result->Graphics().DrawPicture(picture, 0, 0, double(newW), double(newH), 0, 0, double(w), double(h));
    return result;
}

PicturePtr CloneTPX(const PicturePtr& picture)
{
    Picture& source = Require(picture, "CloneTPX");
    SetResolution72(source);
    if (source.HasAlphaChannel()) {
        PicturePtr copy = NewAlphaPictureLike(source, source.Width(), source.Height());
        copy->Graphics().DrawPicture(picture, 0, 0);
        return copy;
    }
    auto copy = std::make_shared<Picture>(source.Width(), source.Height(), source.Depth());
    CopyMaskedInto(picture, *copy);
    return copy;
}

PicturePtr MakeDisabledTPX(const PicturePtr& picture)
{
    Picture& source = Require(picture, "MakeDisabledTPX");
    auto disabled = std::make_shared<Picture>(source.Width(), source.Height());
    disabled->SetHorizontalResolution(source.HorizontalResolution());
    disabled->SetVerticalResolution(source.VerticalResolution());
    Graphics& g = disabled->Graphics();
    g.SetTransparency(75);
    g.DrawPicture(picture, 0, 0);
    return disabled;
}

PicturePtr MakeLegacyPictureTPX(const PicturePtr& picture)
{
    Picture& source = Require(picture, "MakeLegacyPictureTPX");
    const int depth = source.Depth() != 0 ? source.Depth() : 32;
    SetResolution72(source);
    auto legacy = std::make_shared<Picture>(source.Width(), source.Height(), depth);
    if (source.HasAlphaChannel()) {
        legacy->Graphics().DrawPicture(picture, 0, 0);
        CarryMask(source, *legacy);
        return legacy;
    }
    CopyMaskedInto(picture, *legacy);
    return legacy;
}

} // namespace ExtensionGraphics
