#pragma once
// What the undo reset of windows and panels needs of the library's undo-aware
// text controls (text field, text area, combo box): each of them implements it.
class UndoHistoryInterface {
public:
    virtual ~UndoHistoryInterface() = default;
    // Empties the undo history and keeps the present state as its only entry.
    virtual void ResetHistory() = 0;
    // A combo box reports a text typed since its last check; nothing for the others.
    virtual void ForceCheckTextChanged() {}
};
