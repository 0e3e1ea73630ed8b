#pragma once
// The framework's combo box: a popup menu whose text can also be typed.
// TextChanged is raised for the user's edits; a text set by code, or by
// choosing a row of the list, changes the text without it. KeyDown and
// MouseDown come first and can veto; MouseDown also sees the contextual
// (right) click, with IsContextualClick True, and no other context menu is
// shown for a click it took.
#include "platform/gui/MenuItem.h"
#include "platform/gui/PopupMenu.h"

class QLineEdit;

class ComboBox : public PopupMenu {
public:
    explicit ComboBox(Window* owner);
    ~ComboBox() override;

    QString Text() const;
    void SetText(const QString& text);
    qint64 SelectionStart() const;
    qint64 SelectionLength() const;
    void SetSelectionStart(qint64 value);
    void SetSelectionLength(qint64 value);

    // Takes the keyboard focus; GotFocus has run when this returns.
    void SetFocus();
    bool IsFocused() const { return mFocused; }
    // Whether the press being reported is a contextual click.
    bool IsContextualClick() const { return mContextual; }

    // --- Events; subclasses override them.
    virtual bool Event_KeyDown(const QString& key) { return false; }
    virtual bool Event_MouseDown(int x, int y) { return false; }
    virtual void Event_TextChanged() {}
    virtual void Event_GotFocus() {}
    virtual void Event_LostFocus() {}
    virtual bool Event_ConstructContextualMenu(const MenuItemPtr& base, int x, int y) { return false; }
    virtual bool Event_ContextualMenuAction(const MenuItemPtr& item) { return false; }

    // --- Platform use: the widget reports here; tests may too.
    bool _KeyDown(const QString& key) { return Event_KeyDown(key); }
    bool _MousePressed(int x, int y, bool contextual);
    void _FocusIn();
    void _FocusOut();
    void _ContextualClick(int x, int y);
    void _UserEdited() { Event_TextChanged(); }

    QLineEdit* NativeEdit() const;

private:
    bool mFocused = false;
    bool mContextual = false;
};
