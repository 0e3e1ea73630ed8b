/*
 * Builds the framework's text area on a QTextEdit subclass from TextWidgetBridge, whose Owner
 * field points back to the area until the area is destroyed. Native text, cursor and selection
 * signals go through RuntimeCall into _NativeTextChanged and _NativeSelectionChanged. The methods
 * that change text, selection or formatting wrap their change in ChangeByCode. Plain text is the
 * default; styled text, paragraph alignment and character formats work on the widget's
 * QTextDocument, while wrapping and scroll bars are set through the widget's policies.
 */
#include "platform/gui/TextArea.h"

#include "platform/gui/Clipboard.h"
#include "platform/gui/detail/NativeWidget.h"
#include "platform/gui/detail/TextWidgetBridge.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

using AreaWidget = TextWidgetBridge<QTextEdit>;

// The cast holds because the constructor passes an AreaWidget to TextControl.
AreaWidget* WidgetOf(const TextArea* area) { return static_cast<AreaWidget*>(NativeWidgetOf(area)); }

// The framework's default alignment is a paragraph without an alignment of its own.
void ApplyAlignment(QTextBlockFormat& format, int alignment)
{
    // Any value other than the three named ones, AlignDefault included, removes the paragraph's
    // own alignment.
    switch (alignment) {
    case TextArea::AlignCenter: format.setAlignment(Qt::AlignHCenter); break;
    case TextArea::AlignRight: format.setAlignment(Qt::AlignRight); break;
    case TextArea::AlignLeft: format.setAlignment(Qt::AlignLeft); break;
    default: format.clearProperty(QTextFormat::BlockAlignment); break;
    }
}

int AlignmentOf(const QTextBlockFormat& format)
{
    // AlignmentOf reverses ApplyAlignment for the four framework values; any other set alignment,
    // such as justified, reads back as AlignLeft.
    if (!format.hasProperty(QTextFormat::BlockAlignment)) return TextArea::AlignDefault;
    const Qt::Alignment alignment = format.alignment();
    if (alignment & Qt::AlignHCenter) return TextArea::AlignCenter;
    if (alignment & Qt::AlignRight) return TextArea::AlignRight;
    return TextArea::AlignLeft;
}

} // namespace

TextArea::TextArea(Window* owner) : TextControl(owner, new AreaWidget)
{
    AreaWidget* widget = WidgetOf(this);
    widget->Owner = this;
    // Undo is off and rich text is refused at first; SetAllowStyledText can turn rich text back
    // on.
    widget->setUndoRedoEnabled(false);
    widget->setAcceptRichText(false);
    // As in the framework's text area, whose tabs are off: Tab moves the focus
    // on, Shift+Tab back, and no tab character is typed.
    widget->setTabChangesFocus(true);
    // All three connections use SignalContext, so these signals stop reaching the area once that
    // context is gone.
    QObject::connect(widget, &QTextEdit::textChanged, SignalContext(),
                     [this] { RuntimeCall([this] { _NativeTextChanged(); }); });
    // Cursor moves and selection changes both report through _NativeSelectionChanged.
    QObject::connect(widget, &QTextEdit::cursorPositionChanged, SignalContext(),
                     [this] { RuntimeCall([this] { _NativeSelectionChanged(); }); });
    QObject::connect(widget, &QTextEdit::selectionChanged, SignalContext(),
                     [this] { RuntimeCall([this] { _NativeSelectionChanged(); }); });
}

// The widget outlives the area for a moment; it reports nothing more.
TextArea::~TextArea() { WidgetOf(this)->Owner = nullptr; }

QTextEdit* TextArea::NativeArea() const { return WidgetOf(this); }

QString TextArea::Text() const { return NativeArea()->toPlainText(); }

void TextArea::SetText(const QString& text)
{
    ChangeByCode([&] { NativeArea()->setPlainText(text); });
}

qint64 TextArea::SelectionStart() const { return NativeArea()->textCursor().selectionStart(); }

qint64 TextArea::SelectionLength() const
{
    const QTextCursor cursor = NativeArea()->textCursor();
    // selectionEnd is never below selectionStart, so the length is never negative, whichever way
    // the selection was dragged.
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TextArea::Select(qint64 start, qint64 length)
{
    // Example: with a 10-character text, Select(8, 5) becomes start 8, length 2, and Select(-3, 4)
    // becomes start 0, length 4.
    const qint64 size = Text().size();
    start = qBound<qint64>(0, start, size);
    length = qBound<qint64>(0, length, size - start);
    ChangeByCode([&] {
        QTextCursor cursor = NativeArea()->textCursor();
        cursor.setPosition(int(start));
        // The anchor stays at start and the cursor moves to the end, so the selection runs
        // forward.
        cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
        NativeArea()->setTextCursor(cursor);
    });
}

void TextArea::SetSelectionStart(qint64 value) { Select(value, 0); }

// Keeps the current start; Select clamps the new length to the text after it.
void TextArea::SetSelectionLength(qint64 value) { Select(SelectionStart(), value); }

void TextArea::SetSelectedText(const QString& text)
{
    // Inserting through the cursor replaces the selected text; with nothing selected it inserts at
    // the caret.
    ChangeByCode([&] { NativeArea()->textCursor().insertText(text); });
}

void TextArea::SelectAll()
{
    ChangeByCode([&] { NativeArea()->selectAll(); });
}

bool TextArea::ReadOnly() const { return NativeArea()->isReadOnly(); }

void TextArea::SetReadOnly(bool value) { NativeArea()->setReadOnly(value); }

void TextArea::AddText(const QString& text)
{
    ChangeByCode([&] {
        // A separate cursor on the document places the text at the end, rather than the widget's
        // own cursor placing it.
        QTextCursor cursor(NativeArea()->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    });
}

void TextArea::Paste()
{
    // Only the clipboard's text is pasted, over the current selection.
    const QString text = Clipboard().Text();
    SetSelectedText(text);
}

void TextArea::SetMultiLine(bool value)
{
    mMultiLine = value;
    // Multi-line only changes the wrap mode: on wraps at the widget's width, off keeps each
    // paragraph on one line.
    NativeArea()->setLineWrapMode(value ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TextArea::SetAllowStyledText(bool value)
{
    mAllowStyled = value;
    NativeArea()->setAcceptRichText(value);
}

// The styled text is the document as HTML; an area that does not allow styled text answers an
// empty string.
QString TextArea::StyledTextRTF() const { return mAllowStyled ? NativeArea()->toHtml() : QString(); }

void TextArea::SetStyledTextRTF(const QString& rtf)
{
    // The HTML is set whatever mAllowStyled says.
    ChangeByCode([&] { NativeArea()->setHtml(rtf); });
}

int TextArea::ParagraphCount() const { return NativeArea()->document()->blockCount(); }

int TextArea::ParagraphAlignment(int index) const
{
    // An index outside 0 .. ParagraphCount - 1 finds no valid block and answers AlignDefault.
    const QTextBlock block = NativeArea()->document()->findBlockByNumber(index);
    return block.isValid() ? AlignmentOf(block.blockFormat()) : AlignDefault;
}

void TextArea::SetParagraphAlignment(int index, int alignment)
{
    const QTextBlock block = NativeArea()->document()->findBlockByNumber(index);
    // An unknown paragraph index is ignored, with no error.
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    QTextBlockFormat format = block.blockFormat();
    ApplyAlignment(format, alignment);
    // The cursor on that block changes only its paragraph format, not the user's selection.
    ChangeByCode([&] { cursor.setBlockFormat(format); });
}

// Reads the character format at the cursor; any weight at or above QFont::Bold counts as bold.
bool TextArea::SelectionBold() const { return NativeArea()->textCursor().charFormat().fontWeight() >= QFont::Bold; }

void TextArea::SetSelectionBold(bool value)
{
    // Only the weight is set in this format, so merging it leaves the selection's other character
    // properties as they were.
    QTextCharFormat format;
    format.setFontWeight(value ? QFont::Bold : QFont::Normal);
    ChangeByCode([&] { NativeArea()->textCursor().mergeCharFormat(format); });
}

bool TextArea::SelectionItalic() const { return NativeArea()->textCursor().charFormat().fontItalic(); }

void TextArea::SetSelectionItalic(bool value)
{
    QTextCharFormat format;
    format.setFontItalic(value);
    ChangeByCode([&] { NativeArea()->textCursor().mergeCharFormat(format); });
}

bool TextArea::SelectionUnderline() const { return NativeArea()->textCursor().charFormat().fontUnderline(); }

void TextArea::SetSelectionUnderline(bool value)
{
    QTextCharFormat format;
    format.setFontUnderline(value);
    ChangeByCode([&] { NativeArea()->textCursor().mergeCharFormat(format); });
}

int TextArea::SelectionAlignment() const { return AlignmentOf(NativeArea()->textCursor().blockFormat()); }

void TextArea::SetSelectionAlignment(int value)
{
    QTextCursor cursor = NativeArea()->textCursor();
    // The current paragraph's format, with its alignment changed, is set on every paragraph the
    // selection covers.
    QTextBlockFormat format = cursor.blockFormat();
    ApplyAlignment(format, value);
    ChangeByCode([&] { cursor.setBlockFormat(format); });
}

qint64 TextArea::VerticalScrollPosition() const { return NativeArea()->verticalScrollBar()->value(); }

// The scroll bar clamps the value to its own range.
void TextArea::SetVerticalScrollPosition(qint64 value) { NativeArea()->verticalScrollBar()->setValue(int(value)); }

void TextArea::SetHasHorizontalScrollbar(bool value)
{
    mHorizontalBar = value;
    // Turning the bar on shows it only when needed, not always.
    NativeArea()->setHorizontalScrollBarPolicy(value ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TextArea::SetHasVerticalScrollbar(bool value)
{
    mVerticalBar = value;
    NativeArea()->setVerticalScrollBarPolicy(value ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}
