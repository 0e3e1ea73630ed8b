#pragma once
// One segment of a bar of small canvas-drawn utility buttons: a caption and
// an icon over a two-band background, with border lines on the sides its
// owner chooses. It serves as a push button (IsButton), as a handle the user
// drags to move a split between two areas (IsResizerHandle), or, with
// neither, as a drawn area whose mouse events go to its owner.
#include "platform/graphics/Color.h"
#include "ui/graphics/CanvasTPX.h"
#include "ui/graphics/PictureTPX.h"

#include <QVariant>
#include <functional>
#include <optional>

class UtilityButtonBar : public CanvasTPX {
public:
    explicit UtilityButtonBar(Window* owner);

    // Set by the owner, read by the segment.
    QString FontName;
    qint64 FontSize = 0;
    // Redraws at every press, drag step and release, raises Action on every
    // release and on Push, and answers Return, Enter and space.
    bool IsButton = false;
    bool HasLeftBorder = false;
    bool HasBottomBorder = false;
    bool HasRightBorder = false;
    // Drawn with the arrow of a popup button.
    bool IsPopupButton = false;
    // A value the owner keeps with the segment.
    QVariant CaptionTag;
    bool HasTopBorder = false;
    // A splitter cursor; drags ask the owner for new positions.
    bool IsResizerHandle = false;

    QString Caption() const { return mCaption; }
    void SetCaption(const QString& value);
    bool TextItalic() const { return mTextItalic; }
    void SetTextItalic(bool value);
    bool TextUnderline() const { return mTextUnderline; }
    void SetTextUnderline(bool value);
    bool TextBold() const { return mTextBold; }
    void SetTextBold(bool value);
    // The pressed look whatever the mouse does; an unchanged value does not redraw.
    bool DrawPressed() const { return mDrawPressed; }
    void SetDrawPressed(bool value);
    // 1 places the caption from the left; any other value centres it. Shows at the next redraw.
    qint64 CaptionAlignment() const { return mCaptionAlignment; }
    void SetCaptionAlignment(qint64 value) { mCaptionAlignment = value; }
    // The border lines' colour. Shows at the next redraw.
    Color BorderColor() const { return mBorderColor; }
    void SetBorderColor(Color value) { mBorderColor = value; }
    PictureTPXPtr Icon() const { return mIcon; }
    void SetIcon(const PictureTPXPtr& value);

    // Raises Action with (0, 0) on a button; nothing on other segments.
    virtual void Push();

    // Events raised to the owner.
    std::function<void(qint64 x, qint64 y)> Action;
    // The icon pair to show while Icon is none; asked at every paint.
    std::function<PictureTPXPtr()> ProvideIcons;
    // An unhandled MouseDown answers False.
    std::function<bool(qint64 x, qint64 y)> MouseDown;
    std::function<void(qint64 x, qint64 y)> MouseDrag;
    std::function<void(qint64 x, qint64 y)> MouseUp;
    std::function<void()> Open;
    // A resizer handle's new top (wider than tall) or left while dragged;
    // the owner moves it and bounds the position.
    std::function<void(qint64 position)> RequestNewPosition;
    std::function<void(qint64 x, qint64 y)> DoubleClick;

    bool Event_KeyDown(const QString& key) override;
    void Event_DoubleClick(int x, int y) override;

    // The pairs the last paint settled on (the faded one is made once).
    PictureTPXPtr ShownIcon() const { return pIcon; }
    PictureTPXPtr ShownIconDisabled() const { return pIconDisabled; }

private:
    using CanvasTPX::Paint;

    bool HandleMouseDown(qint64 x, qint64 y);
    void HandleMouseDrag(qint64 x, qint64 y);
    void HandleMouseUp(qint64 x, qint64 y);
    void HandleOpen();
    void Draw(Graphics& g);

    QString mCaption;
    bool mTextItalic = false;
    bool mTextUnderline = false;
    bool mTextBold = false;
    bool mDrawPressed = false;
    qint64 mCaptionAlignment = 0;
    Color mBorderColor{0u};
    PictureTPXPtr mIcon;

    PictureTPXPtr pIcon;
    PictureTPXPtr pIconDisabled;
    qint64 xMouseDown = 0;
    qint64 yMouseDown = 0;
    qint64 iDownMode = 0;
    // None before the first press, so that press is never taken for the second of a double click.
    std::optional<qint64> lastClickTicks;
};
