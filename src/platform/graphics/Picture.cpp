#include "platform/graphics/Picture.h"

#include "platform/graphics/ReadyPages.h"
#include "platform/runtime/Exceptions.h"

#include <QImageReader>
#include <algorithm>

namespace {

// 16 bits a channel, premultiplied: the one format in which Qt's painter
// composes half-transparent colours and reads them back unchanged at 8 bits.
constexpr QImage::Format AlphaFormat = QImage::Format_RGBA64_Premultiplied;
constexpr QImage::Format ColourFormat = QImage::Format_RGB32;
constexpr QImage::Format StraightFormat = QImage::Format_RGBA64;
// How an 8-bit file is kept until something draws into it: straight 8-bit
// pixels keep every byte of the file and cost nothing to convert. Most
// pictures (scenes, maps, interface art) are only ever drawn from or read.
constexpr QImage::Format LoadedFormat = QImage::Format_ARGB32;
// An 8-bit file without a single transparent pixel: the same bytes, and the
// format that is drawn by plain copying.
constexpr QImage::Format OpaqueFormat = QImage::Format_RGB32;
// Pictures composed for the screen: what a window's backing store holds.
constexpr QImage::Format ScreenFormat = QImage::Format_ARGB32_Premultiplied;

// Each pixel of a 16-bit image made anew by fn(pixel, x, y), into an image of the format.
template <class Fn>
QImage Mapped(const QImage& source, QImage::Format format, Fn fn)
{
    QImage result(source.size(), format);
    // Sizes read once: QImage's accessors are calls into Qt, not inlined per pixel.
    const int width = source.width(), height = source.height();
    for (int y = 0; y < height; ++y) {
        const QRgba64* in = reinterpret_cast<const QRgba64*>(source.constScanLine(y));
        QRgba64* out = reinterpret_cast<QRgba64*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) out[x] = fn(in[x], x, y);
    }
    return result;
}

// Qt 6.4 premultiplies wrongly when converting straight 16-bit images, so the
// conversions between straight and premultiplied 16-bit pixels are done here.
QImage ToStraight(const QImage& image)
{
    if (image.format() != AlphaFormat) return image.convertToFormat(StraightFormat);
    return Mapped(image, StraightFormat, [](QRgba64 p, int, int) { return p.unpremultiplied(); });
}

QImage FromStraight(const QImage& straight)
{
    return Mapped(straight, AlphaFormat, [](QRgba64 p, int, int) { return p.premultiplied(); });
}

// Taken by value: an image handed over whole is changed in place, not copied.
QImage Normalised(QImage image, QImage::Format format)
{
    if (format == AlphaFormat && image.format() != AlphaFormat)
        image = FromStraight(image.convertToFormat(StraightFormat));
    else if (image.format() != format)
        image = image.convertToFormat(format);
    // Setting the ratio detaches a shared image, a full copy; most images have it at 1.
    if (image.devicePixelRatio() != 1.0) image.setDevicePixelRatio(1.0);
    return image;
}

bool FullyOpaque(const QImage& straight)
{
    QRgb all = 0xFFFFFFFFu;
    const int width = straight.width(), height = straight.height();
    for (int y = 0; y < height && qAlpha(all) == 255; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        for (int x = 0; x < width; ++x) all &= line[x];
    }
    return qAlpha(all) == 255;
}

// An alpha-kind picture's pixels as they arrive: 8-bit images stay straight
// 8-bit (opaque ones as RGB32, the same bytes), deeper ones go to the
// drawable format so no bit is lost.
QImage AsArrived(QImage source)
{
    if (source.depth() > 32) return Normalised(std::move(source), AlphaFormat);
    if (source.format() == OpaqueFormat) return Normalised(std::move(source), OpaqueFormat);
    QImage image = Normalised(std::move(source), LoadedFormat);
    if (FullyOpaque(image)) image.reinterpretAsFormat(OpaqueFormat);
    return image;
}

// The alpha kind's pixels in the format it is drawn into: RGBA64
// premultiplied, which the painter draws into exactly, or the screen's format.
QImage Drawable(const QImage& pixels, QImage::Format format)
{
    if (pixels.format() == format) return pixels;
    if (format == AlphaFormat) return FromStraight(pixels.convertToFormat(StraightFormat));
    return pixels.convertToFormat(format);
}

// Each pixel's transparency (0 opaque, 255 invisible) as a grey.
QImage TransparencyAsGreys(const QImage& pixels)
{
    const QImage straight = ToStraight(pixels);
    QImage greys(straight.size(), ColourFormat);
    const int width = straight.width(), height = straight.height();
    for (int y = 0; y < height; ++y) {
        const QRgba64* in = reinterpret_cast<const QRgba64*>(straight.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(greys.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int t = 255 - in[x].alpha8();
            out[x] = qRgb(t, t, t);
        }
    }
    return greys;
}

// The colours (straight, not premultiplied) with each pixel's transparency
// taken from the grey at the same place (white invisible); opaque without greys.
QImage WithTransparency(const QImage& colours, const QImage* greys)
{
    return Mapped(ToStraight(colours), AlphaFormat, [greys](QRgba64 p, int x, int y) {
        p.setAlpha(greys ? quint16((255 - qGray(greys->pixel(x, y))) * 257) : quint16(65535));
        return p.premultiplied();
    });
}

// Points the reader at the file, trying first the format its name promises:
// then no image plug-in has to load to recognise a PNG or a JPEG. A file whose
// body is something else is recognised by its content, as without a name.
bool OpenReader(QImageReader& reader, const QString& path)
{
    QByteArray format;
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        format = "png";
    else if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)
             || path.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive))
        format = "jpeg";
    if (!format.isEmpty()) {
        // Without detection by content the reader asks no plug-in either.
        reader.setFileName(path);
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
        if (reader.canRead()) return true;
    }
    reader.setFileName(path);
    reader.setFormat(QByteArray());
    reader.setAutoDetectImageFormat(true);
    return reader.canRead();
}

// The file's pixels as an alpha-kind picture keeps them; null when it cannot be decoded.
QImage ArrivedFromFile(const QString& path)
{
    QImageReader reader;
    QImage image = OpenReader(reader, path) ? ReadWithReadyPages(reader) : QImage();
    return image.isNull() ? image : AsArrived(std::move(image));
}

} // namespace

Picture::Picture(int width, int height)
    : mPixels(std::max(width, 0), std::max(height, 0), AlphaFormat), mDrawnFormat(AlphaFormat)
{
    // Cleared when first used: a picture whose first drawing is an opaque
    // backdrop over all of it (a hot-spot map) never pays for it.
    if (mPixels.isNull()) return;
    mGraphics = std::make_unique<::Graphics>(&mPixels);
    mGraphics->SetUncleared();
}

Picture::Picture(int width, int height, int depth)
    : mPixels(std::max(width, 0), std::max(height, 0), ColourFormat), mDrawnFormat(ColourFormat), mAlpha(false),
      mDepth(depth)
{
    mPixels.fill(Qt::white);
}

PicturePtr Picture::ForScreen(int width, int height)
{
    auto picture = std::make_shared<Picture>(0, 0);
    picture->mDrawnFormat = ScreenFormat;
    picture->mPixels = QImage(std::max(width, 0), std::max(height, 0), ScreenFormat);
    // Cleared when first used: a composition that begins with an opaque
    // backdrop over the whole picture never pays for it.
    picture->mGraphics = std::make_unique<::Graphics>(&picture->mPixels);
    picture->mGraphics->SetUncleared();
    return picture;
}

PicturePtr Picture::ForScreen(QImage image)
{
    auto picture = std::make_shared<Picture>(0, 0);
    picture->mDrawnFormat = ScreenFormat;
    // Already in the screen's pixels (as the decoded-file cache keeps them): shared as they are.
    const QImage::Format format = image.format();
    QImage arrived = format == ScreenFormat || format == OpaqueFormat ? Normalised(std::move(image), format)
                                                                      : AsArrived(std::move(image));
    picture->mPixels = arrived.format() == OpaqueFormat ? std::move(arrived)
                                                        : Normalised(std::move(arrived), ScreenFormat);
    return picture;
}

void Picture::StartOverForScreen()
{
    // One painter to a set of pixels at a time: the old state goes first.
    mGraphics.reset();
    // A frame last covered by an opaque view took on its format; the next
    // may leave pixels transparent.
    mPixels.reinterpretAsFormat(ScreenFormat);
    mGraphics = std::make_unique<::Graphics>(&mPixels);
    mGraphics->SetUncleared();
    mGraphics->KeepOwnPixels();
}

bool Picture::IsForScreen() const { return mAlpha && mDrawnFormat == ScreenFormat; }

bool Picture::IsOpaque() const { return !mMask && !Pixels().hasAlphaChannel(); }

Picture::~Picture() = default;

PicturePtr Picture::Open(const QString& path)
{
    // Only the header is read now: many pictures come in two sizes of which a
    // run draws one, and decoding the other would cost time and memory.
    QImageReader reader;
    if (!OpenReader(reader, path)) return nullptr;
    const QSize size = reader.size();
    if (!size.isValid()) {
        QImage image = reader.read();
        return image.isNull() ? nullptr : FromImage(std::move(image));
    }
    auto picture = std::make_shared<Picture>(0, 0);
    picture->mPendingPath = path;
    picture->mPendingSize = size;
    return picture;
}

// Decodes a picture opened from a file at its first real use. A file whose
// body cannot be decoded gives a transparent picture of the size its header gave.
QImage& Picture::Pixels() const
{
    // Whoever reads or copies the pixels sees every drawing call made so far.
    if (mGraphics) mGraphics->Finish();
    if (!mPendingPath.isEmpty()) {
        QImage image = mAhead.Pending() ? mAhead.Take() : ArrivedFromFile(mPendingPath);
        if (image.isNull()) {
            mPixels = QImage(mPendingSize, LoadedFormat);
            mPixels.fill(Qt::transparent);
        } else {
            mPixels = std::move(image);
        }
        mPendingPath.clear();
    }
    return mPixels;
}

PicturePtr Picture::FromImage(QImage image)
{
    auto picture = std::make_shared<Picture>(0, 0);
    picture->mPixels = AsArrived(std::move(image));
    return picture;
}

PicturePtr Picture::MakeMasked(const QImage& colours, int depth)
{
    auto picture = std::make_shared<Picture>(0, 0, depth);
    picture->mPixels = Normalised(colours, ColourFormat);
    return picture;
}

::Graphics& Picture::Graphics()
{
    if (!mGraphics) {
        if (mAlpha) mPixels = Drawable(Pixels(), mDrawnFormat);
        mGraphics = std::make_unique<::Graphics>(&Pixels());
    }
    return *mGraphics;
}

Color Picture::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return Color(0xFF000000u);
    if (mAlpha) return Color::FromQColor(Pixels().pixelColor(x, y));
    const QRgb colour = Pixels().pixel(x, y);
    const int transparency = mMask ? qGray(mMask->Pixels().pixel(x, y)) : 0;
    return RGB(qRed(colour), qGreen(colour), qBlue(colour), transparency);
}

void Picture::SetPixel(int x, int y, Color color)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    if (mAlpha) {
        // An opaque file's pixels have no room for transparency yet.
        if (Pixels().format() == OpaqueFormat) mPixels = mPixels.convertToFormat(LoadedFormat);
        Pixels().setPixelColor(x, y, color.ToQColor());
        return;
    }
    Pixels().setPixel(x, y, qRgb(color.Red(), color.Green(), color.Blue()));
    if (mMask) {
        const int t = color.Alpha();
        mMask->Pixels().setPixel(x, y, qRgb(t, t, t));
    }
}

PicturePtr Picture::CopyMask() const
{
    if (mAlpha) return MakeMasked(TransparencyAsGreys(Pixels()), 32);
    if (!mMask) return nullptr;
    return MakeMasked(mMask->Pixels().copy(), mMask->mDepth);
}

void Picture::ApplyMask(const PicturePtr& mask)
{
    if (!mask) throw NilObjectException(QStringLiteral("ApplyMask was given no mask"));
    QImage greys = mask->mAlpha ? Drawable(mask->Pixels(), AlphaFormat).convertToFormat(ColourFormat) : mask->Pixels();
    if (greys.size() != Pixels().size())
        greys = greys.scaled(Pixels().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    greys = Normalised(greys, ColourFormat);

    if (!mAlpha) {
        mMask = MakeMasked(greys.copy(), 32);
        return;
    }
    mPixels = WithTransparency(Pixels(), &greys);
}

bool Picture::HasMaskMBS() const { return !mAlpha && mMask != nullptr; }

PicturePtr Picture::CopyPictureWithoutMaskMBS() const
{
    if (!mAlpha) return MakeMasked(Pixels().copy(), mDepth);
    return MakeMasked(ToStraight(WithTransparency(Pixels(), nullptr)), 32);
}

PicturePtr Picture::HMirrorMBS() const
{
    if (mAlpha) return FromImage(Pixels().mirrored(true, false));
    auto mirrored = MakeMasked(Pixels().mirrored(true, false), mDepth);
    if (mMask) mirrored->mMask = MakeMasked(mMask->Pixels().mirrored(true, false), mMask->mDepth);
    return mirrored;
}

PicturePtr Picture::InvertMBS() const
{
    if (mAlpha) {
        auto inverted = std::make_shared<Picture>(0, 0);
        inverted->mPixels = Mapped(ToStraight(Pixels()), AlphaFormat, [](QRgba64 p, int, int) {
            return QRgba64::fromRgba64(65535 - p.red(), 65535 - p.green(), 65535 - p.blue(), p.alpha()).premultiplied();
        });
        return inverted;
    }
    QImage colours = Pixels().copy();
    colours.invertPixels(QImage::InvertRgb);
    auto inverted = MakeMasked(colours, mDepth);
    if (mMask) inverted->mMask = MakeMasked(mMask->Pixels().copy(), mMask->mDepth);
    return inverted;
}

QImage Picture::ToImage() const
{
    if (mAlpha) return Pixels();
    return WithTransparency(Pixels(), mMask ? &mMask->Pixels() : nullptr);
}

void Picture::DecodeAhead()
{
    if (mPendingPath.isEmpty() || mAhead.Pending()) return;
    mAhead = ImageAhead([path = mPendingPath] { return ArrivedFromFile(path); });
}
