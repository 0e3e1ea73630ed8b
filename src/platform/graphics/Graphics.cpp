#include "platform/graphics/Graphics.h"

#include "platform/graphics/detail/Font.h"
#include "platform/graphics/Picture.h"
#include "platform/runtime/Exceptions.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstring>

Graphics::Graphics(QImage* image) : mImage(image), mWidth(image->width()), mHeight(image->height()) {}

Graphics::Graphics(QPainter* painter, double width, double height) : mPainter(painter), mWidth(width), mHeight(height)
{
}

Graphics::~Graphics() = default;

void Graphics::Finish()
{
    mImagePainter.reset();
    ClearIfPending();
}

void Graphics::ClearIfPending()
{
    if (!mClearPending) return;
    mClearPending = false;
    mImage->fill(Qt::transparent);
}

void Graphics::SetTransparency(double percent) { mTransparency = std::clamp(percent, 0.0, 100.0); }

const QPaintDevice* Graphics::Device() const
{
    if (mImage) return mImage;
    return mPainter->device();
}

QFont Graphics::CurrentFont() const
{
    QFont font = Fonts::Make(mFontName, mFontSize, mBold, mItalic, Device());
    font.setUnderline(mUnderline);
    return font;
}

void Graphics::Paint(const std::function<void(QPainter&)>& draw)
{
    // Only what differs is set: the painter works out its state again at
    // every change, which costs more than many a small call it draws.
    auto setUp = [this](QPainter& p) {
        constexpr QPainter::RenderHints ours = QPainter::Antialiasing | QPainter::TextAntialiasing
                                               | QPainter::SmoothPixmapTransform;
        const QPainter::RenderHints wanted = mAntiAliased ? ours
                                                          : QPainter::RenderHints(QPainter::SmoothPixmapTransform);
        if ((p.renderHints() & ours) != wanted) {
            p.setRenderHints(ours & ~wanted, false);
            p.setRenderHints(wanted, true);
        }
        if (p.compositionMode() != QPainter::CompositionMode_SourceOver)
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const double opacity = 1.0 - mTransparency / 100.0;
        if (p.opacity() != opacity) p.setOpacity(opacity);
    };
    if (mPainter) {
        mPainter->save();
        setUp(*mPainter);
        draw(*mPainter);
        mPainter->restore();
        return;
    }
    // Opening a painter on an image costs more than most single calls, so one
    // stays open until the image is read; every call sets up all the state it uses.
    if (!mImagePainter) {
        ClearIfPending();
        mImagePainter = std::make_unique<QPainter>(mImage);
    }
    setUp(*mImagePainter);
    draw(*mImagePainter);
}

namespace {

// Whether the image holds pixels of its own, unshared, of the source's size
// and depth: then the source's pixels can be copied in place.
bool OwnsPixelsFor(const QImage& image, const QImage& source)
{
    return image.isDetached() && image.size() == source.size() && source.depth() == image.depth();
}

void CopyPixels(const QImage& from, QImage& to)
{
    const qsizetype row = qsizetype(from.width()) * (from.depth() / 8);
    for (int y = 0; y < from.height(); ++y) std::memcpy(to.scanLine(y), from.constScanLine(y), size_t(row));
}

} // namespace

void Graphics::DrawPicture(const PicturePtr& picture, double x, double y)
{
    if (!picture) throw NilObjectException(QStringLiteral("DrawPicture was given no picture"));
    DrawPicture(picture, x, y, picture->Width(), picture->Height(), 0, 0, picture->Width(), picture->Height());
}

void Graphics::DrawPicture(const PicturePtr& picture, double x, double y, double destWidth, double destHeight,
                           double sourceX, double sourceY, double sourceWidth, double sourceHeight)
{
    if (!picture) throw NilObjectException(QStringLiteral("DrawPicture was given no picture"));
    if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
    // A copy that shares the pixels: drawing a picture into itself then reads
    // the pixels as they were before the call.
    const QImage source = picture->ToImage();
    const QRectF dest(x, y, destWidth, destHeight), from(sourceX, sourceY, sourceWidth, sourceHeight);
    if (CoversImageOpaquely(source, dest, from)) {
        // Nothing beneath can show through: the pixels are the source's, as the
        // painter would have made them, at the cost of one copy.
        mImagePainter.reset();
        mClearPending = false;
        if (mKeepOwnPixels && mImage->depth() == 32 && OwnsPixelsFor(*mImage, source)) {
            mImage->reinterpretAsFormat(source.format());
            CopyPixels(source, *mImage);
        } else if (mImage->depth() == 32) {
            // The source's own pixels, shared: opaque pixels mean the same in
            // every 32-bit format, and the next painter on them detaches a
            // copy of its own, so only a picture drawn into again pays for one.
            *mImage = source;
        } else {
            // Each 8-bit channel widened to 16 bits, as the painter widens it;
            // a plain loop, cheaper here than Qt's conversion on worker threads.
            QImage pixels(source.size(), mImage->format());
            const int width = source.width(), height = source.height();
            for (int row = 0; row < height; ++row) {
                const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(row));
                QRgba64* out = reinterpret_cast<QRgba64*>(pixels.scanLine(row));
                for (int column = 0; column < width; ++column) out[column] = QRgba64::fromArgb32(in[column]);
            }
            *mImage = pixels;
        }
        return;
    }
    Paint([&](QPainter& p) {
        // One source pixel to one device pixel (a 2x picture at half size on a
        // screen of twice the density) comes out the same unsmoothed, and the
        // painter then copies it instead of sampling every pixel.
        if (PixelForPixel(p.deviceTransform(), dest, from)) p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(dest, source, from);
    });
}

bool Graphics::PixelForPixel(const QTransform& device, const QRectF& dest, const QRectF& from)
{
    if (device.type() > QTransform::TxScale) return false;
    const QPointF corner = device.map(dest.topLeft());
    return device.m11() * dest.width() == from.width() && device.m22() * dest.height() == from.height()
           && corner.x() == std::round(corner.x()) && corner.y() == std::round(corner.y())
           && from.x() == std::round(from.x()) && from.y() == std::round(from.y());
}

// An opaque source (RGB32 holds no transparency) drawn unscaled over the whole
// image, at full opacity.
bool Graphics::CoversImageOpaquely(const QImage& source, const QRectF& dest, const QRectF& from) const
{
    if (!mImage || mTransparency != 0 || source.format() != QImage::Format_RGB32) return false;
    const QImage::Format format = mImage->format();
    if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32
        && format != QImage::Format_RGBA64_Premultiplied)
        return false;
    const QRectF whole(0, 0, mImage->width(), mImage->height());
    return dest == whole && from == QRectF(0, 0, source.width(), source.height()) && source.size() == mImage->size();
}

void Graphics::DrawText(const QString& text, double x, double y, double wrapWidth, bool condense)
{
    const QFont font = CurrentFont();
    const QFontMetricsF metrics(font, const_cast<QPaintDevice*>(Device()));
    QStringList lines;
    if (condense && wrapWidth > 0)
        lines << metrics.elidedText(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')), Qt::ElideRight,
                                    wrapWidth);
    else
        lines = Fonts::WrapLines(text, font, Device(), wrapWidth);
    const double lineHeight = Fonts::LineHeight(font, Device());
    const QColor color = mDrawingColor.ToQColor();
    Paint([&](QPainter& p) {
        p.setFont(font);
        p.setPen(color);
        for (int i = 0; i < lines.size(); ++i) p.drawText(QPointF(x, y + i * lineHeight), lines[i]);
    });
}

namespace {

QPen OutlinePen(Color color, double size)
{
    QPen pen(color.ToQColor());
    pen.setWidthF(size);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

void Graphics::DrawLine(double x1, double y1, double x2, double y2)
{
    if (mPenSize <= 0) return;
    const double half = mPenSize / 2.0;
    Paint([&](QPainter& p) {
        p.setPen(OutlinePen(mDrawingColor, mPenSize));
        p.drawLine(QPointF(x1 + half, y1 + half), QPointF(x2 + half, y2 + half));
    });
}

void Graphics::DrawRectangle(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0 || mPenSize <= 0) return;
    const double pen = mPenSize;
    if (width <= 2 * pen || height <= 2 * pen) {
        FillRectangle(x, y, width, height);
        return;
    }
    // Four bands, so the corners are whole pixels.
    const QColor color = mDrawingColor.ToQColor();
    Paint([&](QPainter& p) {
        p.fillRect(QRectF(x, y, width, pen), color);
        p.fillRect(QRectF(x, y + height - pen, width, pen), color);
        p.fillRect(QRectF(x, y + pen, pen, height - 2 * pen), color);
        p.fillRect(QRectF(x + width - pen, y + pen, pen, height - 2 * pen), color);
    });
}

void Graphics::FillRectangle(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0) return;
    Paint([&](QPainter& p) { p.fillRect(QRectF(x, y, width, height), mDrawingColor.ToQColor()); });
}

void Graphics::DrawOval(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0 || mPenSize <= 0) return;
    const double half = mPenSize / 2.0;
    Paint([&](QPainter& p) {
        p.setPen(OutlinePen(mDrawingColor, mPenSize));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(x + half, y + half, std::max(width - mPenSize, 0.0), std::max(height - mPenSize, 0.0)));
    });
}

void Graphics::FillOval(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0) return;
    Paint([&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(mDrawingColor.ToQColor());
        p.drawEllipse(QRectF(x, y, width, height));
    });
}

void Graphics::ClearRectangle(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0) return;
    const bool transparentSurface = mImage ? mImage->hasAlphaChannel() : true;
    Paint([&](QPainter& p) {
        p.setOpacity(1.0);
        if (transparentSurface) {
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(QRectF(x, y, width, height), Qt::transparent);
        } else {
            p.fillRect(QRectF(x, y, width, height), Qt::white);
        }
    });
}

double Graphics::TextWidth(const QString& text) const
{
    const QFont font = CurrentFont();
    const QFontMetricsF metrics(font, const_cast<QPaintDevice*>(Device()));
    double widest = 0;
    for (const QString& line : Fonts::WrapLines(text, font, Device(), 0))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

double Graphics::TextHeight() const { return Fonts::LineHeight(CurrentFont(), Device()); }

double Graphics::TextHeight(const QString& text, double wrapWidth) const
{
    const QFont font = CurrentFont();
    const QStringList lines = Fonts::WrapLines(text, font, Device(), wrapWidth);
    return std::max<qsizetype>(lines.size(), 1) * Fonts::LineHeight(font, Device());
}

double Graphics::FontAscent() const
{
    return QFontMetricsF(CurrentFont(), const_cast<QPaintDevice*>(Device())).ascent();
}

void Graphics::DrawRoundRectangle(double x, double y, double width, double height, double arcWidth, double arcHeight)
{
    if (width <= 0 || height <= 0 || mPenSize <= 0) return;
    const double half = mPenSize / 2.0;
    Paint([&](QPainter& p) {
        p.setPen(OutlinePen(mDrawingColor, mPenSize));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(x + half, y + half, std::max(width - mPenSize, 0.0), std::max(height - mPenSize, 0.0)),
                          std::max(arcWidth, 0.0) / 2.0, std::max(arcHeight, 0.0) / 2.0);
    });
}

void Graphics::FillRoundRectangle(double x, double y, double width, double height, double arcWidth, double arcHeight)
{
    if (width <= 0 || height <= 0) return;
    Paint([&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(mDrawingColor.ToQColor());
        p.drawRoundedRect(QRectF(x, y, width, height), std::max(arcWidth, 0.0) / 2.0, std::max(arcHeight, 0.0) / 2.0);
    });
}

void Graphics::FillPolygon(const QList<QPointF>& points)
{
    if (points.size() < 3) return;
    Paint([&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(mDrawingColor.ToQColor());
        p.drawPolygon(points.constData(), int(points.size()));
    });
}
