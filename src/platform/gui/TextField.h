#pragma once
// The framework's single-line text field (see TextControl for its events).
#include "platform/gui/TextControl.h"

#include <QColor>

class QLineEdit;

class TextField : public TextControl {
public:
    explicit TextField(Window* owner);
    ~TextField() override;

    QString Text() const override;
    void SetText(const QString& text) override;
    qint64 SelectionStart() const override;
    qint64 SelectionLength() const override;
    void SetSelectionStart(qint64 value) override;
    void SetSelectionLength(qint64 value) override;
    void SetSelectedText(const QString& text) override;
    void SelectAll() override;
    bool ReadOnly() const override;
    void SetReadOnly(bool value) override;

    bool Password() const;
    void SetPassword(bool value);
    bool IsPasswordField() const override { return Password(); }

    bool AllowFocusRing() const { return mAllowFocusRing; }
    void SetAllowFocusRing(bool value);
    QColor TextColor() const { return mTextColor; }
    void SetTextColor(const QColor& color);
    bool Underline() const;
    void SetUnderline(bool value);
    // Kept for callers: the field scrolls itself to keep the caret in view.
    qint64 ScrollPositionX() const { return mScrollPositionX; }
    void SetScrollPositionX(qint64 value);
    // Whether Tab and Shift+Tab reach KeyDown instead of moving the focus.
    bool AcceptTabs() const { return mAcceptTabs; }
    void SetAcceptTabs(bool value);
    // 0 default (left), 1 left, 2 centre, 3 right.
    int Alignment() const { return mAlignment; }
    void SetAlignment(int value);
    // The most characters the user can enter; 0 for no limit.
    int MaximumCharacterCount() const;
    void SetMaximumCharacterCount(int count);
    // An input mask of digit places ("#"): the user can type digits only.
    // Text set by code is not filtered.
    void SetDigitMask(const QString& mask);
    // The character offset nearest to a point inside the field.
    qint64 CharacterPosition(int x, int y) const;

    // The grey text shown while the field is empty.
    QString Hint() const;
    void SetHint(const QString& hint);

    QLineEdit* NativeField() const;

private:
    bool mAllowFocusRing = true;
    QColor mTextColor = Qt::black;
    qint64 mScrollPositionX = 0;
    bool mAcceptTabs = false;
    int mAlignment = 0;
};
