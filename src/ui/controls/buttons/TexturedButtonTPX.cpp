/*
 * Handles the textured button's input and its settings. The constructor routes the canvas's mouse,
 * open and paint events to private handlers. A press, a drag that crosses the edge, and a release
 * each update mMousePressed and mMouseIn and redraw at once, and Draw reads these flags for the
 * pressed look. Action is raised on a release over the button, by Push, and by the keys Push
 * answers. Every setter stores its value and schedules a redraw through Changed.
 */
#include "ui/controls/buttons/TexturedButtonTPX.h"

#include "ui/windows/ControlExtensions.h"

TexturedButtonTPX::TexturedButtonTPX(Window* owner) : CanvasTPX(owner)
{
    CanvasTPX::MouseDown = [this](qint64 x, qint64 y) { return HandleMouseDown(x, y); };
    CanvasTPX::MouseDrag = [this](qint64 x, qint64 y) { HandleMouseDrag(x, y); };
    CanvasTPX::MouseUp = [this](qint64 x, qint64 y) { HandleMouseUp(x, y); };
    CanvasTPX::Open = [this] { HandleOpen(); };
    CanvasTPX::Paint = [this](Graphics& g) { Draw(g); };
}

void TexturedButtonTPX::SetCaption(const QString& value)
{
    mCaption = value;
    Changed();
}

void TexturedButtonTPX::SetDrawPressed(bool value)
{
    mDrawPressed = value;
    Changed();
}

void TexturedButtonTPX::SetTextBold(bool value)
{
    mTextBold = value;
    Changed();
}

void TexturedButtonTPX::SetTextItalic(bool value)
{
    mTextItalic = value;
    Changed();
}

void TexturedButtonTPX::SetTextUnderline(bool value)
{
    mTextUnderline = value;
    Changed();
}

void TexturedButtonTPX::SetDarkButton(bool value)
{
    mDarkButton = value;
    Changed();
}

void TexturedButtonTPX::SetOnDarkBackground(bool value)
{
    mOnDarkBackground = value;
    Changed();
}

void TexturedButtonTPX::SetDynamicHeight(bool value)
{
    mDynamicHeight = value;
    Changed();
}

void TexturedButtonTPX::SetFontSize(qint64 value)
{
    mFontSize = value;
    Changed();
}

void TexturedButtonTPX::SetBold(bool value)
{
    mBold = value;
    Changed();
}

void TexturedButtonTPX::Push()
{
    // Action is raised with (0, 0) because there is no pointer position.
    if (Action) Action(0, 0);
}

void TexturedButtonTPX::InitializeControl()
{
    if (mHasInitialized) return;
    // This runs only once, so a later resize never changes the variant.
    mSmallVersion = Height() < 23;
    mHasInitialized = true;
}

// One pixel further right and down than the canvas's own test.
bool TexturedButtonTPX::Inside(qint64 x, qint64 y) const { return x >= 0 && x <= Width() && y >= 0 && y <= Height(); }

bool TexturedButtonTPX::HandleMouseDown(qint64, qint64)
{
    mMousePressed = true;
    mMouseIn = true;
    Refresh(true);
    // Returning true claims the press, so the drag and release events come to this button.
    return true;
}

void TexturedButtonTPX::HandleMouseDrag(qint64 x, qint64 y)
{
    const bool inside = Inside(x, y);
    // A redraw happens only when the pointer crosses the edge, not at every drag step.
    if (inside == mMouseIn) return;
    mMouseIn = inside;
    Refresh(true);
}

void TexturedButtonTPX::HandleMouseUp(qint64 x, qint64 y)
{
    mMousePressed = false;
    // Action follows the redraw, and only for a release over the button.
    mMouseIn = Inside(x, y);
    Refresh(true);
    if (mMouseIn && Action) Action(x, y);
}

bool TexturedButtonTPX::Event_KeyDown(const QString& key)
{
    const int code = key.isEmpty() ? -1 : key.at(0).unicode();
    // Only the character codes 3, 13 and 32 push the button; an empty key is read as -1 and passed
    // on.
    if (code != 3 && code != 13 && code != 32) return false;
    Push();
    return true;
}

void TexturedButtonTPX::HandleOpen()
{
    if (Open) Open();
    // The owner's Open runs before the focus setting is applied.
    SetAcceptFocus(CoreBasicUI::ButtonsAcceptFocus());
}
