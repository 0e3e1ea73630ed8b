#pragma once
// The library's combo box: an editable text with a list, a history of its
// texts for undo one step at a time (no limit), its own context menu with
// Undo, the edit rows and Speech, and focus tracking. The history grows only
// when a change that the framework did not report is found: at every focus
// loss and when the window resets the undo histories.
#include "platform/gui/ComboBox.h"
#include "ui/controls/forms/TextHistory.h"
#include "ui/windows/UndoHistoryInterface.h"

#include <functional>

class ComboBoxUndo : public ComboBox, public UndoHistoryInterface {
public:
    explicit ComboBoxUndo(Window* owner);

    // The events, each raised after the combo box's own handling.
    std::function<void()> LostFocus;
    std::function<void()> GotFocus;
    std::function<bool(qint64 x, qint64 y)> MouseDown;
    std::function<void()> TextChanged;
    std::function<bool(const QString& key)> KeyDown;
    std::function<void()> Open;

    void ResetHistory() override;
    void ForceCheckTextChanged() override;
    virtual void AddRowWithTagTPX(const QString& text, const Variant& tag);

    bool HasFocus() const { return mHasFocus; }
    QString LastChangedText() const { return mLastChangedText; }
    std::size_t UndoCount() const { return mHistory.Count(); }
    QString UndoEntry(std::size_t index) const { return mHistory.At(index); }

    // Handlers of the framework combo box's events.
    bool Event_ContextualMenuAction(const MenuItemPtr& item) override;
    bool Event_ConstructContextualMenu(const MenuItemPtr& base, int x, int y) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_GotFocus() override;
    void Event_LostFocus() override;
    bool Event_KeyDown(const QString& key) override;
    void Event_Open() override;
    void Event_TextChanged() override;

private:
    void UndoAction();
    void PopulateBase(const MenuItemPtr& base);
    void HandleItem(const MenuItemPtr& item);

    bool mUndoing = false;
    bool mHasFocus = false;
    QString mLastChangedText;
    CappedHistory<QString, 0> mHistory;
};
