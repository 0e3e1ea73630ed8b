#pragma once
// What the framework's text field and text area have in common: the text and
// its selection (positions in characters, from 0), and the events in the
// framework's order and meaning rather than Qt's:
// - assigning Text or SelectedText raises TextChange before it returns, as a
//   user edit does (nothing is raised when the text stays the same);
// - KeyDown (with the framework's key text) and MouseDown come first and can
//   veto the key or the press; MouseUp follows only a press that was taken;
// - the context menu is the one ConstructContextualMenu fills (Qt's own is
//   never shown), and ContextualMenuAction receives the chosen item;
// - the Edit menu's Cut, Copy, Paste and Delete are handled here by name, and
//   Qt's own undo and redo are switched off, so only the library's history
//   and menus act on the text.
#include "platform/gui/Control.h"
#include "platform/gui/MenuItem.h"

#include <QObject>
#include <QString>

class TextControl : public Control {
public:
    TextControl(Window* owner, QWidget* widget);

    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;

    // With nothing selected, SelectionStart is the caret and SelectionLength 0.
    virtual qint64 SelectionStart() const = 0;
    virtual qint64 SelectionLength() const = 0;
    // Puts the caret at the position, selecting nothing.
    virtual void SetSelectionStart(qint64 value) = 0;
    // Selects that many characters from SelectionStart.
    virtual void SetSelectionLength(qint64 value) = 0;
    QString SelectedText() const { return Text().mid(SelectionStart(), SelectionLength()); }
    // Replaces the selection (inserts at the caret when nothing is selected).
    virtual void SetSelectedText(const QString& text) = 0;
    virtual void SelectAll() = 0;

    virtual bool ReadOnly() const = 0;
    virtual void SetReadOnly(bool value) = 0;
    // Only a text field can hide its text.
    virtual bool IsPasswordField() const { return false; }

    // The Edit menu's Cut, Copy, Paste and Delete are on when they would act;
    // the items the library's controls handle wait for their enabling handlers.
    bool _EnablesMenuItem(const QString& itemName) const override;

    // Takes the keyboard focus; GotFocus has run when this returns.
    void SetFocus();
    bool IsFocused() const { return mFocused; }

    // --- Events; subclasses override them.
    virtual bool Event_KeyDown(const QString& key) { return false; }
    virtual bool Event_MouseDown(int x, int y) { return false; }
    virtual void Event_MouseUp(int x, int y) {}
    virtual void Event_TextChange() {}
    virtual void Event_SelChange() {}
    virtual void Event_GotFocus() {}
    virtual void Event_LostFocus() {}
    virtual bool Event_ConstructContextualMenu(const MenuItemPtr& base, int x, int y) { return false; }
    virtual bool Event_ContextualMenuAction(const MenuItemPtr& item) { return false; }

    // --- Platform use: the widget reports here; tests may too.
    bool _KeyDown(const QString& key);
    // Answers whether the control took the press (its MouseUp follows).
    bool _MousePressed(int x, int y);
    void _MouseReleased(int x, int y);
    void _FocusIn();
    void _FocusOut();
    // A contextual click: builds the menu through the events and shows it.
    void _ContextualClick(int x, int y);
    // The widget's text or selection changed; raised at most once per change.
    void _NativeTextChanged();
    void _NativeSelectionChanged();

protected:
    // Runs a change made by code: the widget's own notices are held back and
    // TextChange is raised once after it, when the text changed.
    template <class Change>
    void ChangeByCode(Change change)
    {
        const QString before = Text();
        ++mChangingByCode;
        change();
        --mChangingByCode;
        ReportSelection();
        if (Text() != before) Event_TextChange();
    }
    void ReportSelection();
    // The receiver of the widget's signals: it goes, and with it every
    // connection, before the widget is hidden and deleted.
    QObject* SignalContext() { return &mSignalContext; }

private:
    void FrameworkCut();
    void FrameworkCopy();
    void FrameworkPaste();
    void FrameworkClear();

    bool mFocused = false;
    bool mPressTaken = false;
    int mChangingByCode = 0;
    qint64 mReportedStart = 0, mReportedLength = 0;
    QObject mSignalContext;
};
