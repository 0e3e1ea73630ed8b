/*
 * Maps the Edit menu's Cut, Copy, Paste and Delete to clipboard work and decides when each is
 * enabled, and turns the widget's raw notices into the framework's events. Three pieces of state
 * keep those events in order: mFocused makes GotFocus and LostFocus alternate, mPressTaken pairs a
 * MouseUp with a press the control took, and mChangingByCode drops the widget's notices while
 * ChangeByCode runs. ReportSelection remembers the last start and length it reported, so SelChange
 * is raised only when one of them really moves.
 */
#include "platform/gui/TextControl.h"

#include "platform/gui/Clipboard.h"
#include "platform/gui/MenuPopUp.h"

#include <QWidget>

TextControl::TextControl(Window* owner, QWidget* widget) : Control(owner, widget)
{
    // StrongFocus lets the widget take the focus both by Tab and by a click.
    widget->setFocusPolicy(Qt::StrongFocus);
    // Each handler goes through a Framework method that checks its own conditions again, so one
    // that runs while its item is disabled does nothing.
    AddMenuHandler(QStringLiteral("EditCut"), [this] {
        FrameworkCut();
        return true;
    });
    AddMenuHandler(QStringLiteral("EditCopy"), [this] {
        FrameworkCopy();
        return true;
    });
    AddMenuHandler(QStringLiteral("EditPaste"), [this] {
        FrameworkPaste();
        return true;
    });
    AddMenuHandler(QStringLiteral("EditClear"), [this] {
        FrameworkClear();
        return true;
    });
}

bool TextControl::_EnablesMenuItem(const QString& itemName) const
{
    // Names match in any case, so "editcut" counts as EditCut.
    const auto is = [&itemName](const char* name) {
        return itemName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    const bool selection = SelectionLength() > 0;
    if (is("EditCut")) return selection && !ReadOnly() && !IsPasswordField();
    if (is("EditCopy")) return selection && !IsPasswordField();
    if (is("EditPaste")) return !ReadOnly() && Clipboard().TextAvailable();
    if (is("EditClear")) return selection && !ReadOnly();
    // The listed names answer false here even when a handler for them is registered.
    static const char* const kLibraryItems[] = {"EditUndo",           "EditSelectAll", "SpeechStartSpeaking",
                                                "SpeechStopSpeaking", "EditFind",      "FindNext",
                                                "FindPrevious"};
    for (const char* name : kLibraryItems)
        if (is(name)) return false;
    // Any other name is enabled exactly when a handler exists for it.
    return HasMenuHandler(itemName);
}

// A hidden text never leaves the control, and a read-only one never changes.
void TextControl::FrameworkCut()
{
    if (ReadOnly() || IsPasswordField() || SelectionLength() == 0) return;
    Clipboard().SetText(SelectedText());
    SetSelectedText(QString());
}

void TextControl::FrameworkCopy()
{
    if (IsPasswordField() || SelectionLength() == 0) return;
    Clipboard().SetText(SelectedText());
}

void TextControl::FrameworkPaste()
{
    // One Clipboard object serves both the check and the read.
    Clipboard clipboard;
    if (ReadOnly() || !clipboard.TextAvailable()) return;
    SetSelectedText(clipboard.Text());
}

void TextControl::FrameworkClear()
{
    if (ReadOnly()) return;
    SetSelectedText(QString());
}

void TextControl::SetFocus()
{
    NativeWidget()->setFocus(Qt::OtherFocusReason);
    // An inactive window (or none on screen) gives the widget no focus event
    // yet; the framework's focus change is immediate all the same.
    _FocusIn();
}

bool TextControl::_KeyDown(const QString& key) { return Event_KeyDown(key); }

bool TextControl::_MousePressed(int x, int y)
{
    mPressTaken = Event_MouseDown(x, y);
    return mPressTaken;
}

void TextControl::_MouseReleased(int x, int y)
{
    // The flag is cleared, so a second release with no press in between raises nothing.
    if (!mPressTaken) return;
    mPressTaken = false;
    Event_MouseUp(x, y);
}

void TextControl::_FocusIn()
{
    // A focus event that arrives after SetFocus has already called this raises no second GotFocus.
    if (mFocused) return;
    mFocused = true;
    Event_GotFocus();
}

void TextControl::_FocusOut()
{
    if (!mFocused) return;
    mFocused = false;
    Event_LostFocus();
}

void TextControl::_ContextualClick(int x, int y)
{
    // A fresh, empty root is built on each click; a menu that is dismissed without a choice gives
    // PopUpMenu nothing, so no action event follows.
    MenuItemPtr base = MenuItem::Create();
    if (!Event_ConstructContextualMenu(base, x, y)) return;
    if (MenuItemPtr chosen = PopUpMenu(base)) Event_ContextualMenuAction(chosen);
}

void TextControl::_NativeTextChanged()
{
    // ChangeByCode raises the events itself once the change is done.
    if (mChangingByCode > 0) return;
    // The selection is reported before TextChange.
    ReportSelection();
    Event_TextChange();
}

void TextControl::_NativeSelectionChanged()
{
    if (mChangingByCode > 0) return;
    ReportSelection();
}

void TextControl::ReportSelection()
{
    const qint64 start = SelectionStart(), length = SelectionLength();
    // When selectionChanged and cursorPositionChanged both fire for one move, the second call
    // finds the same values and raises nothing. Starting from 0 and 0, a caret at 0 is never
    // reported.
    if (start == mReportedStart && length == mReportedLength) return;
    mReportedStart = start;
    mReportedLength = length;
    Event_SelChange();
}
