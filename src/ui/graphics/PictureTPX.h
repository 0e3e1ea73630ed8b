#pragma once
// One image held at two pixel densities: Pic at 1x and Pic2x at twice the
// width and height. Text, font, colour and rectangle calls go to both halves,
// with coordinates and sizes doubled on Pic2x, so callers lay out in 1x units;
// measurements are Pic's. Transforms answer a new pair.
#include "platform/graphics/Color.h"
#include "platform/graphics/Picture.h"

#include <QString>
#include <memory>

#include <functional>

class PictureTPX;
using PictureTPXPtr = std::shared_ptr<PictureTPX>;

// One half of a pair: a picture, or the way to make it from the other half,
// followed at the first use. A pair drawn at one density never pays for
// scaling the other. Reads like the PicturePtr it stands for.
class PictureHalf {
public:
    PictureHalf() = default;
    PictureHalf(PicturePtr picture) : mPicture(std::move(picture)) {}
    PictureHalf(std::nullptr_t) {}
    explicit PictureHalf(std::function<PicturePtr()> make) : mMake(std::move(make)) {}

    const PicturePtr& get() const
    {
        if (mMake) {
            auto make = std::move(mMake);
            mMake = nullptr;
            mPicture = make();
        }
        return mPicture;
    }
    operator const PicturePtr&() const { return get(); }
    // The picture as it stands, never made: nil for a half still to be made.
    const PicturePtr& IfMade() const { return mPicture; }
    Picture* operator->() const { return get().get(); }
    Picture& operator*() const { return *get(); }
    explicit operator bool() const { return mMake || mPicture; }
    friend bool operator==(const PictureHalf& a, const PictureHalf& b) { return a.get() == b.get(); }
    friend bool operator==(const PictureHalf& a, const PicturePtr& b) { return a.get() == b; }
    friend bool operator==(const PictureHalf& a, std::nullptr_t) { return !a; }

private:
    mutable PicturePtr mPicture;
    mutable std::function<PicturePtr()> mMake;
};

class PictureTPX {
public:
    // Either picture may be nil: the missing half is made by scaling the other
    // one. Two nil pictures make an empty pair, whose every other operation
    // raises NilObjectException. Both halves are set to 72 dots per inch (the
    // given pictures themselves, not copies).
    PictureTPX(const PicturePtr& pic, const PicturePtr& pic2x);

    PictureHalf Pic;
    PictureHalf Pic2x;

    // Neither picture given: canvases, windows and buttons draw nothing for it.
    bool IsEmpty() const { return !Pic && !Pic2x; }

    qint64 WidthTPX() const;
    qint64 HeightTPX() const;

    void DrawTextTPX(const QString& text, qint64 x, qint64 y, qint64 wrap = 0, bool condense = false);
    void FillRectangleTPX(qint64 x, qint64 y, qint64 width, qint64 height);

    QString TextFontTPX() const;
    void SetTextFontTPX(const QString& name);
    // Pic2x gets twice the size; both surfaces keep it in single precision.
    double FontSizeTPX() const;
    void SetFontSizeTPX(double size);
    Color ForeColorTPX() const;
    void SetForeColorTPX(Color color);
    void SetBoldTPX(bool bold);

    // Pic's measurements, in 1x units.
    double TextWidthTPX(const QString& text) const;
    qint64 TextHeightTPX() const;
    qint64 StringHeightTPX(const QString& text, qint64 width) const;
    qint64 FontAscentTPX() const;

    PictureTPXPtr CloneTPX() const;
    PictureTPXPtr ScaleTPX(qint64 width, qint64 height, bool enlarge, bool center, bool exactSize, bool reserved) const;
    PictureTPXPtr MakeDisabledTPX() const;
    PictureTPXPtr CreateDisabledTPX() const;
    PictureTPXPtr HMirrorTPX() const;
    PictureTPXPtr InvertTPX() const;

private:
    void BothHalves() const;
    Picture& Half1x() const;
    Picture& Half2x() const;
};
