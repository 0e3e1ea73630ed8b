/*
 * Keeps the label's settings in fields and pushes each change straight to the QLabel the Control
 * base holds, so the getters answer from the fields while the widget shows the same values.
 */
#include "platform/gui/Label.h"

#include <QLabel>

Label::Label(Window* owner) : Control(owner, new QLabel)
{
    QLabel* label = NativeLabel();
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ApplyFont();
}

// The static_cast relies on the constructor having passed a QLabel as the native widget.
QLabel* Label::NativeLabel() const { return static_cast<QLabel*>(NativeWidget()); }

void Label::SetText(const QString& text)
{
    mText = text;
    NativeLabel()->setText(text);
}

// Builds the whole font from mFont each time, so every font setter changes one field and then
// calls this.
void Label::ApplyFont() { NativeLabel()->setFont(ToQFont(mFont, NativeLabel())); }

void Label::SetFontName(const QString& name)
{
    mFont.Name = name;
    ApplyFont();
}

void Label::SetFontSize(float size)
{
    mFont.Size = size;
    ApplyFont();
}

void Label::SetBold(bool value)
{
    mFont.Bold = value;
    ApplyFont();
}

void Label::SetItalic(bool value)
{
    mFont.Italic = value;
    ApplyFont();
}

void Label::SetUnderline(bool value)
{
    mFont.Underline = value;
    ApplyFont();
}

void Label::SetMultiline(bool value)
{
    mMultiline = value;
    NativeLabel()->setWordWrap(value);
}

void Label::SetSelectable(bool value)
{
    mSelectable = value;
    NativeLabel()->setTextInteractionFlags(value ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

void Label::SetTextAlignment(int value)
{
    mAlignment = value;
    // Any value other than 2 or 3 falls back to left; for example, 2 gives AlignHCenter |
    // AlignTop. Vertical placement stays at the top in every case.
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (value == 2)
        horizontal = Qt::AlignHCenter;
    else if (value == 3)
        horizontal = Qt::AlignRight;
    NativeLabel()->setAlignment(horizontal | Qt::AlignTop);
}

void Label::SetTextColor(const QColor& color)
{
    mTextColor = color;
    // Works on a copy of the palette and changes only WindowText, the role a QLabel draws its text
    // with, so the other colours stay as they were.
    QPalette palette = NativeLabel()->palette();
    palette.setColor(QPalette::WindowText, color);
    NativeLabel()->setPalette(palette);
}
