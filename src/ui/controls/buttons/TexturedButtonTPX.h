#pragma once
// The library's canvas-drawn push button: a face with curved corners in a
// light or a dark look, the caption centred on it. It raises Action when the
// mouse is released over it after a press on it (the right and bottom edges
// count as over it), or when it is pushed from the keyboard or by code.
// Below 23 pixels high at its first paint it is the small variant for good.
#include "ui/graphics/CanvasTPX.h"

#include <functional>

class TexturedButtonTPX : public CanvasTPX {
public:
    explicit TexturedButtonTPX(Window* owner);

    // Each setter stores the value and marks the button for redrawing.
    QString Caption() const { return mCaption; }
    void SetCaption(const QString& value);
    // The pressed look whatever the mouse does.
    bool DrawPressed() const { return mDrawPressed; }
    void SetDrawPressed(bool value);
    bool TextBold() const { return mTextBold; }
    void SetTextBold(bool value);
    bool TextItalic() const { return mTextItalic; }
    void SetTextItalic(bool value);
    bool TextUnderline() const { return mTextUnderline; }
    void SetTextUnderline(bool value);
    // The dark look also when the desktop is not dark.
    bool DarkButton() const { return mDarkButton; }
    void SetDarkButton(bool value);
    // The colour of the dark look's bottom line where the translucent white cannot be had.
    bool OnDarkBackground() const { return mOnDarkBackground; }
    void SetOnDarkBackground(bool value);
    // The normal variant drawn at the control's height instead of 23.
    bool DynamicHeight() const { return mDynamicHeight; }
    void SetDynamicHeight(bool value);
    qint64 FontSize() const { return mFontSize; }
    void SetFontSize(qint64 value);
    // Kept only: the caption's weight follows TextBold.
    bool Bold() const { return mBold; }
    void SetBold(bool value);
    qint64 mFontSize = 0;

    // Raises Action with (0, 0), enabled or not.
    void Push();
    // Decides the variant at the first call.
    void InitializeControl();

    // The press state: pressed from a press until its release; MouseIn whether
    // the pointer is over the button during a press, and after it whether the
    // release was.
    bool MousePressed() const { return mMousePressed; }
    bool MouseIn() const { return mMouseIn; }
    bool SmallVersion() const { return mSmallVersion; }

    // Events raised to the owner.
    std::function<void(qint64 x, qint64 y)> Action;
    std::function<void()> Open;

    bool Event_KeyDown(const QString& key) override;

private:
    // The button handles these itself; its owner cannot.
    using CanvasTPX::MouseDown;
    using CanvasTPX::MouseDrag;
    using CanvasTPX::MouseUp;
    using CanvasTPX::Paint;

    void Changed() { Invalidate(true); }
    bool HandleMouseDown(qint64 x, qint64 y);
    void HandleMouseDrag(qint64 x, qint64 y);
    void HandleMouseUp(qint64 x, qint64 y);
    void HandleOpen();
    bool Inside(qint64 x, qint64 y) const;
    void Draw(Graphics& g);

    QString mCaption;
    bool mDrawPressed = false;
    bool mTextBold = false;
    bool mTextItalic = false;
    bool mTextUnderline = false;
    bool mDarkButton = false;
    bool mOnDarkBackground = false;
    bool mDynamicHeight = false;
    bool mBold = false;
    bool mMousePressed = false;
    bool mMouseIn = false;
    bool mHasInitialized = false;
    bool mSmallVersion = false;
};
