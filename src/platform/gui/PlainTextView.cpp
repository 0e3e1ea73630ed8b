/*
 * Wraps a QPlainTextEdit as a framework control: the constructor fixes its scroll bars, wrapping
 * and Tab behaviour, and the accessors pass text and the read-only state straight to the native
 * widget.
 */
#include "platform/gui/PlainTextView.h"

#include <QPlainTextEdit>

PlainTextView::PlainTextView(Window* owner) : Control(owner, new QPlainTextEdit)
{
    NativeTextEdit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines wrap at the widget's width, so no horizontal bar is needed.
    NativeTextEdit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NativeTextEdit()->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves the focus on rather than typing a tab character.
    NativeTextEdit()->setTabChangesFocus(true);
}

// The cast holds because the constructor handed Control a QPlainTextEdit.
QPlainTextEdit* PlainTextView::NativeTextEdit() const { return static_cast<QPlainTextEdit*>(NativeWidget()); }

QString PlainTextView::Text() const { return NativeTextEdit()->toPlainText(); }

void PlainTextView::SetText(const QString& text) { NativeTextEdit()->setPlainText(text); }

bool PlainTextView::ReadOnly() const { return NativeTextEdit()->isReadOnly(); }

void PlainTextView::SetReadOnly(bool value) { NativeTextEdit()->setReadOnly(value); }
