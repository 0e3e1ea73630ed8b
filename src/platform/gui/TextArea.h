#pragma once
// The framework's text area (see TextControl for its events): plain or styled
// text, one line or many. Its styled text is exchanged as a whole in the
// platform's rich-text form (Qt's markup; the framework calls it RTF) and by
// paragraph alignment.
#include "platform/gui/TextControl.h"

class QTextEdit;

class TextArea : public TextControl {
public:
    // Paragraph alignments of the styled text.
    enum Alignments { AlignDefault = 0, AlignLeft = 1, AlignCenter = 2, AlignRight = 3 };

    explicit TextArea(Window* owner);
    ~TextArea() override;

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

    // Adds the text at the end; Paste puts the clipboard's text in place of the selection.
    virtual void AddText(const QString& text);
    virtual void Paste();

    bool MultiLine() const { return mMultiLine; }
    void SetMultiLine(bool value);
    bool AllowStyledText() const { return mAllowStyled; }
    void SetAllowStyledText(bool value);

    // The styled text as a whole (empty when styled text is not allowed).
    QString StyledTextRTF() const;
    void SetStyledTextRTF(const QString& rtf);
    int ParagraphCount() const;
    int ParagraphAlignment(int index) const;
    void SetParagraphAlignment(int index, int alignment);

    // Styles of the selection.
    bool SelectionBold() const;
    void SetSelectionBold(bool value);
    bool SelectionItalic() const;
    void SetSelectionItalic(bool value);
    bool SelectionUnderline() const;
    void SetSelectionUnderline(bool value);
    int SelectionAlignment() const;
    void SetSelectionAlignment(int value);

    qint64 VerticalScrollPosition() const;
    void SetVerticalScrollPosition(qint64 value);
    bool HasHorizontalScrollbar() const { return mHorizontalBar; }
    void SetHasHorizontalScrollbar(bool value);
    bool HasVerticalScrollbar() const { return mVerticalBar; }
    void SetHasVerticalScrollbar(bool value);

    QTextEdit* NativeArea() const;

private:
    void Select(qint64 start, qint64 length);

    bool mMultiLine = true;
    bool mAllowStyled = false;
    bool mHorizontalBar = false;
    bool mVerticalBar = true;
};
