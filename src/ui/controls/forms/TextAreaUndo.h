#pragma once
// The library's text area: an undo history of its own that keeps, for each
// state, the plain text, the styled text and the paragraph alignments (the
// current state and twenty earlier ones; undo only), its own context menu,
// the Edit, Speech and Find menu items while it has the focus, number and
// currency input with a clean-up when it is left, a selection that can be kept
// on leaving and saved and restored, and the styles of the selection. A
// single-line area takes a line break at the end of its text off again; a
// multi-line area keeps its line breaks and records no history.
#include "platform/gui/TextArea.h"
#include "ui/controls/forms/NumberFieldRules.h"
#include "ui/controls/forms/TextHistory.h"
#include "ui/windows/UndoHistoryInterface.h"

#include <functional>
#include <vector>

class TextAreaUndo : public TextArea, public UndoHistoryInterface {
public:
    explicit TextAreaUndo(Window* owner);

    bool DisableUndo = false;
    bool HasFocus = false;
    // Ticks of the last press; -1 right after a double-click was reported.
    double LastMouseDownTicks = 0;
    bool NumberField = false;
    bool NumberFieldAllowNegative = false;
    bool NumberFieldAllowDecimal = false;
    bool NumberFieldAllowEmpty = false;
    bool CurrencyField = false;

    // The events, raised to the window that places the area (or a subclass).
    std::function<void()> Action;
    std::function<void()> TextChange;
    std::function<void()> Open;
    std::function<bool(const QString& key)> KeyDown;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void()> EnableMenuItems;
    std::function<void(qint64 x, qint64 y)> DoubleClick;
    std::function<bool(qint64 x, qint64 y)> MouseDown;

    void ResetHistory() override;
    QString LastText() const { return mLastText; }

    // Changes of the text by code; each is recorded like a typed change.
    void SetText(const QString& text) override;
    void SetSelectedText(const QString& text) override;
    void AddText(const QString& text) override;
    void Paste() override;

    // Always empty: the paragraphs' alignments are not read back.
    virtual std::vector<qint64> ParaghraphAlignments() const;
    // 0 left, 1 centre, 2 right, -1 and -2 the default; other codes leave a
    // paragraph alone, as do paragraphs beyond the list.
    virtual void SetParaghraphAlignments(const std::vector<qint64>& codes);

    bool KeepSelectionOnLosingFocus() const { return mKeepSelectionOnLosingFocus; }
    void SetKeepSelectionOnLosingFocus(bool value) { mKeepSelectionOnLosingFocus = value; }
    virtual void SaveSelectionTPX();
    virtual void RestoreSelectionTPX();

    // The selection's styles; with nothing selected they read False (0) and
    // assigning them does nothing.
    bool SelBold() const;
    void SetSelBold(bool value);
    bool SelItalic() const;
    void SetSelItalic(bool value);
    bool SelUnderline() const;
    void SetSelUnderline(bool value);
    int SelAlignment() const;
    void SetSelAlignment(int value);

    virtual void StyleReplace(const QString& find, const QString& replace);
    virtual void StyleReplaceAll(const QString& find, const QString& replace);
    // The number and currency clean-up, run whenever the area is left.
    virtual void ValidateFieldTPX();
    // For subclasses; the area does nothing here.
    virtual void CocoaBeginEditingTPX() {}
    virtual void CocoaEndEditingTPX() {}

    // The history as it stands, oldest first.
    std::size_t UndoCount() const { return mHistory.Count(); }
    QString UndoEntry(std::size_t index) const { return mHistory.At(index).Text; }

    // Handlers of the framework area's events.
    bool Event_KeyDown(const QString& key) override;
    void Event_LostFocus() override;
    void Event_GotFocus() override;
    bool Event_ContextualMenuAction(const MenuItemPtr& item) override;
    bool Event_ConstructContextualMenu(const MenuItemPtr& base, int x, int y) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_Open() override;
    void Event_TextChange() override;
    void Event_EnableMenuItems() override;

    // Menu handlers, by item name.
    virtual bool _EditUndo_Action();
    virtual bool _EditPaste_Action();
    virtual bool _SpeechStopSpeaking_Action();
    virtual bool _EditSelectAll_Action();
    virtual bool _SpeechStartSpeaking_Action();
    virtual bool _EditCut_Action();
    virtual bool _EditClear_Action();
    virtual bool _EditFind_Action();
    virtual bool _FindNext_Action();
    virtual bool _FindPrevious_Action();

    qint64 SavedSelStart() const { return mSavedSelStart; }
    qint64 SavedSelLength() const { return mSavedSelLength; }

private:
    struct Entry {
        QString Text;
        QString Styled;
        QString Alignments;
    };

    Entry CurrentEntry() const;
    void UndoAction();
    bool CanUndo() const { return !ReadOnly() && !DisableUndo && mHistory.CanUndo(); }
    void FixScrollbars();
    NumberFieldOptions NumberOptions() const;

    QString mLastText;
    bool mUndoing = false;
    bool mKeepSelectionOnLosingFocus = false;
    qint64 mSavedSelStart = 0;
    qint64 mSavedSelLength = 0;
    CappedHistory<Entry, kTextUndoLimit> mHistory;
};
