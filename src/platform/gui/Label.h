#pragma once
// The framework's label: static text, always shown as plain text (a message may
// carry file names or server replies, which must never be read as markup).
// Multiline labels wrap at their width.
#include "platform/graphics/detail/FrameworkFont.h"
#include "platform/gui/Control.h"

#include <QColor>

class QLabel;

class Label : public Control {
public:
    explicit Label(Window* owner);

    QString Text() const { return mText; }
    void SetText(const QString& text);
    // The older name of Text.
    QString Caption() const { return mText; }
    void SetCaption(const QString& text) { SetText(text); }

    QString FontName() const { return mFont.Name; }
    void SetFontName(const QString& name);
    float FontSize() const { return mFont.Size; }
    void SetFontSize(float size);
    // Only the default unit (0, points) is known here.
    int FontUnit() const { return 0; }
    bool Bold() const { return mFont.Bold; }
    void SetBold(bool value);
    bool Italic() const { return mFont.Italic; }
    void SetItalic(bool value);
    bool Underline() const { return mFont.Underline; }
    void SetUnderline(bool value);

    bool Multiline() const { return mMultiline; }
    void SetMultiline(bool value);
    // Whether the user can select the text to copy it.
    bool Selectable() const { return mSelectable; }
    void SetSelectable(bool value);
    // 0 default (left), 1 left, 2 centre, 3 right.
    int TextAlignment() const { return mAlignment; }
    void SetTextAlignment(int value);
    QColor TextColor() const { return mTextColor; }
    void SetTextColor(const QColor& color);

    QLabel* NativeLabel() const;

private:
    void ApplyFont();

    QString mText;
    FrameworkFont mFont;
    bool mMultiline = false;
    bool mSelectable = false;
    int mAlignment = 0;
    QColor mTextColor = Qt::black;
};
