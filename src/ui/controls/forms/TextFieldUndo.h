#pragma once
// The library's single-line text field: an undo history of its own (the
// current text and twenty earlier ones; undo only), its own context menu, the
// Edit menu's Undo and Select All and the Speech menu while it has the focus,
// a line break at the end of the text taken off, focus and double-click
// tracking, and the field modes: Enter capture, number and currency input
// with a clean-up when the field is left, and the web or mail address field.
#include "platform/gui/TextField.h"
#include "ui/controls/forms/NumberFieldRules.h"
#include "ui/controls/forms/TextHistory.h"
#include "ui/windows/UndoHistoryInterface.h"

#include <functional>

class TextFieldUndo : public TextField, public UndoHistoryInterface {
public:
    explicit TextFieldUndo(Window* owner);

    // Modes, all off by default.
    bool CaptureEnterKey = false;
    bool CurrencyField = false;
    bool NumberField = false;
    bool NumberFieldAllowDecimal = false;
    bool NumberFieldAllowEmpty = false;
    bool NumberFieldAllowFirstPlus = false;
    bool NumberFieldAllowNegative = false;
    bool URLField = false;

    // True from the field's GotFocus to its LostFocus.
    bool HasFocus = false;
    // Ticks of the last press; -1 right after a double-click was reported.
    double LastMouseDownTicks = 0;

    // The events, raised to the window that places the field (or a subclass).
    // KeyDown and MouseDown come before the field does anything and answer
    // whether they used the key or press up.
    std::function<void()> TextChange;
    std::function<void()> Action;
    std::function<void(qint64 x, qint64 y)> DoubleClick;
    std::function<void()> GotFocus;
    std::function<bool(const QString& key)> KeyDown;
    std::function<void()> LostFocus;
    std::function<void()> EnableMenuItems;
    std::function<bool(qint64 x, qint64 y)> MouseDown;
    std::function<void()> Open;

    void ResetHistory() override;
    QString LastText() const { return mLastText; }
    // Switches the hidden display without touching the focus ring or read-only state.
    void SetPassword1(bool value);
    bool Password1() const { return Password(); }
    // Replace the first, or every, occurrence of find (letter case ignored);
    // nothing in a read-only field or for an empty find.
    virtual void StyleReplace(const QString& find, const QString& replace);
    virtual void StyleReplaceAll(const QString& find, const QString& replace);
    // The number and currency clean-up, run whenever the field is left.
    virtual void ValidateFieldTPX();

    // The history as it stands, oldest first.
    std::size_t UndoCount() const { return mHistory.Count(); }
    QString UndoEntry(std::size_t index) const { return mHistory.At(index); }

    // Handlers of the framework field's events.
    void Event_Open() override;
    bool Event_ConstructContextualMenu(const MenuItemPtr& base, int x, int y) override;
    bool Event_ContextualMenuAction(const MenuItemPtr& item) override;
    void Event_GotFocus() override;
    bool Event_KeyDown(const QString& key) override;
    void Event_LostFocus() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_TextChange() override;
    void Event_EnableMenuItems() override;

    // Menu handlers, by item name.
    virtual bool _EditUndo_Action();
    virtual bool _EditSelectAll_Action();
    virtual bool _SpeechStartSpeaking_Action();
    virtual bool _SpeechStopSpeaking_Action();

private:
    void UndoAction();
    bool CanUndo() const { return !ReadOnly() && mHistory.CanUndo(); }
    bool FieldModeTakesKey(const QString& key);
    NumberFieldOptions NumberOptions() const;

    QString mLastText;
    bool mUndoing = false;
    // Whether this field itself took the press whose release follows.
    bool mAddressPress = false;
    CappedHistory<QString, kTextUndoLimit> mHistory;
};
