#pragma once
// The framework's picture, in two kinds:
// - the alpha kind (made from a width and a height): every pixel carries its
//   own transparency, and a new picture is fully transparent;
// - the masked kind (made from a width, a height and a colour depth): opaque
//   colour pixels, white when new, with an optional separate mask picture in
//   which black is opaque and white fully transparent.
//
// Pixels read back exactly as drawn: red, green, blue and transparency, never
// premultiplied (key colours are compared for equality). The one exception is
// a picture made for the screen (ForScreen): composed to be shown, never read
// back, it keeps 8-bit premultiplied pixels, the format a screen draws fastest;
// its opaque pixels still read back exactly. Pictures never carry a
// device-pixel ratio: one pixel of a picture is one pixel, also for files
// named "@2x".
#include "platform/graphics/Color.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/ImageAhead.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

class Picture;
using PicturePtr = std::shared_ptr<Picture>;

class Picture {
public:
    // The alpha kind, fully transparent.
    Picture(int width, int height);
    // The masked kind, white, without a mask.
    Picture(int width, int height, int depth);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // The alpha kind, fully transparent, made to be shown rather than read
    // back: half-transparent pixels read back within a step of rounding.
    static PicturePtr ForScreen(int width, int height);
    // The image as a picture for the screen: premultiplied, or kept as it is
    // when it holds no transparency. Drawn over others it needs no conversion.
    static PicturePtr ForScreen(QImage image);
    bool IsForScreen() const;
    // A picture for the screen drawn over from the start, as one newly made
    // by ForScreen(width, height): its drawing state fresh, its pixels
    // cleared when first used. Only for a picture nothing else shows.
    void StartOverForScreen();
    // Whether no pixel can let what lies beneath show through: the pixels
    // have no room for transparency and no mask goes with them.
    bool IsOpaque() const;

    // A PNG or JPEG file as an alpha-kind picture; nullptr when the file is
    // missing or cannot be decoded.
    static PicturePtr Open(const QString& path);
    // An alpha-kind copy of the image. Handed over whole (moved), an image
    // whose format needs no change is taken as it is, without a copy.
    static PicturePtr FromImage(QImage image);

    int Width() const { return mPendingPath.isEmpty() ? mPixels.width() : mPendingSize.width(); }
    int Height() const { return mPendingPath.isEmpty() ? mPixels.height() : mPendingSize.height(); }
    // The masked kind's colour depth; 32 for the alpha kind.
    int Depth() const { return mDepth; }
    bool HasAlphaChannel() const { return mAlpha; }

    // Dots per inch, 72 unless set.
    qint64 HorizontalResolution() const { return mHorizontalResolution; }
    void SetHorizontalResolution(qint64 dpi) { mHorizontalResolution = dpi; }
    qint64 VerticalResolution() const { return mVerticalResolution; }
    void SetVerticalResolution(qint64 dpi) { mVerticalResolution = dpi; }

    // The picture's drawing surface: the same object at every call, so its
    // settings stay between calls.
    ::Graphics& Graphics();

    // One pixel with its transparency. Outside the picture: fully transparent black.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    // A copy of the mask: for the alpha kind its transparency as a mask
    // picture; for the masked kind a copy of its mask, or nullptr without one.
    PicturePtr CopyMask() const;
    // Takes the mask's greys as transparency (a copy of it; scaled when its
    // size differs). A nil mask raises NilObjectException.
    void ApplyMask(const PicturePtr& mask);

    // Picture utilities.
    // Whether the picture carries a separate mask (only the masked kind can).
    bool HasMaskMBS() const;
    // The colour pixels without transparency, as a masked picture without a mask.
    PicturePtr CopyPictureWithoutMaskMBS() const;
    // Mirrored left to right; the transparency (or mask) goes along.
    PicturePtr HMirrorMBS() const;
    // Colours inverted; the transparency (or mask) stays as it was.
    PicturePtr InvertMBS() const;

    // The picture as Qt draws it: colours with their transparency (the mask
    // applied for the masked kind), device-pixel ratio 1.
    QImage ToImage() const;

    // A picture opened from a file and not yet decoded starts decoding on a
    // worker thread, for its first use to find the pixels ready.
    void DecodeAhead();

private:
    static PicturePtr MakeMasked(const QImage& colours, int depth);

    // Alpha kind: RGBA64 premultiplied once drawn into (ARGB32 premultiplied
    // for the screen), straight ARGB32 as an 8-bit file arrives (RGB32 when it
    // is opaque); masked kind: RGB32.
    mutable QImage mPixels;
    // The format the alpha kind is drawn into.
    QImage::Format mDrawnFormat;
    // A file opened but not yet decoded, and its size.
    mutable QString mPendingPath;
    QSize mPendingSize;
    mutable ImageAhead mAhead;
    QImage& Pixels() const;
    bool mAlpha = true;
    int mDepth = 32;
    PicturePtr mMask;
    qint64 mHorizontalResolution = 72;
    qint64 mVerticalResolution = 72;
    std::unique_ptr<::Graphics> mGraphics;
};
