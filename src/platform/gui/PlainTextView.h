#pragma once
// A multi-line text of plain characters with a vertical scroll bar, editable
// unless made read-only. Markup in the text is shown as written.
#include "platform/gui/Control.h"

class QPlainTextEdit;

class PlainTextView : public Control {
public:
    explicit PlainTextView(Window* owner);

    // What the view shows now, edits included.
    QString Text() const;
    void SetText(const QString& text);
    bool ReadOnly() const;
    void SetReadOnly(bool value);

    QPlainTextEdit* NativeTextEdit() const;
};
