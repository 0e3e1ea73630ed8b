#pragma once
// The framework's drawing surface. A picture's surface is one object for the
// picture's life and keeps its settings (colour, font, pen, transparency) from
// one call to the next; a canvas hands its handlers a surface for one paint.
//
// Coordinates are pixels with (0, 0) at the top left. Outlines (lines,
// rectangles, ovals) are drawn with the pen's top-left corner on the given
// points, so a line from (0, 5) to (9, 5) at pen size 1 covers exactly the
// pixels 0 to 9 of row 5. Text is drawn with its baseline at the given y.
#include "platform/graphics/Color.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <functional>
#include <memory>

class QImage;
class QPainter;
class QPaintDevice;
class QRectF;
class QTransform;
class Picture;
using PicturePtr = std::shared_ptr<Picture>;

class Graphics {
public:
    // Draws into the image; the image must outlive the surface. One painter
    // serves a run of drawing calls: call Finish before the image is read,
    // copied or replaced.
    explicit Graphics(QImage* image);
    // Draws through a painter that stays open while the surface is used (a paint event).
    Graphics(QPainter* painter, double width, double height);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Ends the run of drawing into the image; the next call starts another.
    void Finish();
    // The image's pixels are not set yet: they become fully transparent before
    // anything reads or draws into them, unless the first call covers the
    // whole image with opaque pixels, which then spares the clearing.
    void SetUncleared() { mClearPending = true; }
    // The image is drawn over again and again (a window's frame): a first
    // call that covers it copies into its pixels instead of sharing the
    // source's, so the drawing after it needs no fresh pixels.
    void KeepOwnPixels() { mKeepOwnPixels = true; }

    double Width() const { return mWidth; }
    double Height() const { return mHeight; }

    // Drawing state.
    Color DrawingColor() const { return mDrawingColor; }
    void SetDrawingColor(Color color) { mDrawingColor = color; }
    QString FontName() const { return mFontName; }
    void SetFontName(const QString& name) { mFontName = name; }
    // Held in single precision, as the framework holds it; 0 is the system's size.
    float FontSize() const { return mFontSize; }
    void SetFontSize(double size) { mFontSize = float(size); }
    bool Bold() const { return mBold; }
    void SetBold(bool bold) { mBold = bold; }
    bool Italic() const { return mItalic; }
    void SetItalic(bool italic) { mItalic = italic; }
    bool Underline() const { return mUnderline; }
    void SetUnderline(bool underline) { mUnderline = underline; }
    // Whether edges and text are smoothed; on unless turned off.
    bool AntiAliased() const { return mAntiAliased; }
    void SetAntiAliased(bool value) { mAntiAliased = value; }
    double PenSize() const { return mPenSize; }
    void SetPenSize(double size) { mPenSize = size; }
    // Percent, 0 (opaque) to 100 (invisible); applies to everything drawn.
    double Transparency() const { return mTransparency; }
    void SetTransparency(double percent);

    // The whole picture at its own size.
    void DrawPicture(const PicturePtr& picture, double x, double y);
    // The source rectangle of the picture stretched over the destination rectangle.
    void DrawPicture(const PicturePtr& picture, double x, double y, double destWidth, double destHeight, double sourceX,
                     double sourceY, double sourceWidth, double sourceHeight);

    // Text with its first baseline at y. A positive wrap width wraps the text
    // into lines one TextHeight apart; with condense it is cut short with an
    // ellipsis to fit the width on one line instead.
    void DrawText(const QString& text, double x, double y, double wrapWidth = 0, bool condense = false);

    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawRectangle(double x, double y, double width, double height);
    void DrawRect(double x, double y, double width, double height) { DrawRectangle(x, y, width, height); }
    void FillRectangle(double x, double y, double width, double height);
    void FillRect(double x, double y, double width, double height) { FillRectangle(x, y, width, height); }
    void DrawOval(double x, double y, double width, double height);
    void FillOval(double x, double y, double width, double height);
    // A rectangle whose corners are quarters of an ellipse arcWidth x arcHeight.
    void DrawRoundRectangle(double x, double y, double width, double height, double arcWidth, double arcHeight);
    void FillRoundRectangle(double x, double y, double width, double height, double arcWidth, double arcHeight);
    // The polygon through the points, filled.
    void FillPolygon(const QList<QPointF>& points);
    // Makes the rectangle fully transparent (on a surface without transparency: white).
    void ClearRectangle(double x, double y, double width, double height);

    // Measurements in the current font, in pixels.
    double TextWidth(const QString& text) const;
    // The height of one line, leading included.
    double TextHeight() const;
    // The height of the text wrapped to the width (not wrapped when the width is 0 or less).
    double TextHeight(const QString& text, double wrapWidth) const;
    double FontAscent() const;

    // The current font as Qt sizes it on this surface.
    QFont CurrentFont() const;

private:
    void Paint(const std::function<void(QPainter&)>& draw);
    void ClearIfPending();
    bool CoversImageOpaquely(const QImage& source, const QRectF& dest, const QRectF& from) const;
    // Whether the source rectangle lands on the device one pixel to one pixel.
    static bool PixelForPixel(const QTransform& device, const QRectF& dest, const QRectF& from);
    const QPaintDevice* Device() const;

    QImage* mImage = nullptr;
    QPainter* mPainter = nullptr;
    // The painter of the image's current run of drawing calls.
    std::unique_ptr<QPainter> mImagePainter;
    bool mClearPending = false;
    bool mKeepOwnPixels = false;
    double mWidth = 0;
    double mHeight = 0;

    Color mDrawingColor;
    QString mFontName = QStringLiteral("System");
    float mFontSize = 0;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    bool mAntiAliased = true;
    double mPenSize = 1;
    double mTransparency = 0;
};
