/*
 * Gives an editable combo box its own undo history and its own edit context menu. The history
 * starts from the text at construction and gets a new entry when ForceCheckTextChanged finds the
 * text differs from mLastChangedText. That check runs on focus loss and after an undo. Both the
 * platform's contextual-menu events and a contextual click in Event_MouseDown build the menu with
 * PopulateBase and run the chosen row through HandleItem. The remaining events set the focus flag
 * or keep mLastChangedText current and are passed on to the owner's callbacks.
 */
#include "ui/controls/forms/ComboBoxUndo.h"

#include "platform/gui/Clipboard.h"
#include "platform/gui/MenuPopUp.h"
#include "ui/controls/forms/EditMenuRows.h"

ComboBoxUndo::ComboBoxUndo(Window* owner) : ComboBox(owner)
{
    // The text at construction is the first history entry and the baseline for change checks.
    mLastChangedText = Text();
    ResetHistory();
}

void ComboBoxUndo::ResetHistory() { mHistory.Reset(Text()); }

void ComboBoxUndo::ForceCheckTextChanged()
{
    // An unchanged text leaves the history alone and raises nothing.
    if (SameText(Text(), mLastChangedText)) return;
    // A text restored by an undo is taken as seen but is not recorded again.
    if (!mUndoing) mHistory.Record(Text());
    mLastChangedText = Text();
    if (TextChanged) TextChanged();
}

void ComboBoxUndo::AddRowWithTagTPX(const QString& text, const Variant& tag)
{
    AddRow(text);
    // The tag goes on the row just added, the last one.
    SetRowTagAt(RowCount() - 1, tag);
}

void ComboBoxUndo::UndoAction()
{
    if (!mHistory.CanUndo()) return;
    mUndoing = true;
    // The newest entry is the current text, so the one before it is restored and the newest is
    // then dropped.
    SetText(mHistory.SecondNewest());
    mHistory.DropNewest();
    // The platform reports no change for a text set by code: the restore is
    // seen here, unrecorded, or the next focus loss would record it again.
    ForceCheckTextChanged();
    // The caret goes to the end of the restored text.
    SetSelectionStart(Text().size());
    mUndoing = false;
}

void ComboBoxUndo::PopulateBase(const MenuItemPtr& base)
{
    Clipboard clipboard;
    const bool selection = SelectionLength() != 0;
    EditMenuStates states;
    states.Undo = mHistory.CanUndo();
    states.Cut = selection;
    states.Copy = selection;
    states.Paste = clipboard.TextAvailable();
    states.Delete = selection;
    states.SelectAll = CanSelectAll(Text(), SelectionLength());
    states.StartSpeaking = !Text().isEmpty();
    // Each row's enabled state follows the current selection, clipboard and history.
    AppendEditMenuRows(base, states, false);
    clipboard.Close();
}

void ComboBoxUndo::HandleItem(const MenuItemPtr& item)
{
    Clipboard clipboard;
    const QString caption = item->Text();
    // A row is found by comparing its caption with these fixed captions through SameText, so the
    // menu rows must carry them.
    const auto is = [&caption](const char* word) { return SameText(caption, QString::fromLatin1(word)); };
    const QString text = Text();
    const qint64 start = SelectionStart(), length = SelectionLength();
    // With text "abcdef", start 2 and length 2, left is "ab", selected "cd" and right "ef".
    // Pasting "XY" gives "abXYef" with "XY" selected.
    const QString left = text.left(start), right = text.mid(start + length), selected = text.mid(start, length);
    if (is("Undo")) {
        UndoAction();
    } else if (is("Cut") || is("Delete")) {
        if (is("Cut")) clipboard.SetText(selected);
        // Cut and Delete set the text by code, so the change is recorded only at the next
        // ForceCheckTextChanged.
        SetText(left + right);
        SetSelectionStart(start);
        SetSelectionLength(0);
    } else if (is("Copy")) {
        clipboard.SetText(selected);
    } else if (is("Paste")) {
        const QString pasted = clipboard.Text();
        SetText(left + pasted + right);
        SetSelectionStart(start);
        SetSelectionLength(pasted.size());
    } else if (is("Select All")) {
        SetSelectionStart(0);
        SetSelectionLength(Text().size());
    } else if (is("Start Speaking")) {
        SpeakSelectionOrText(text, selected, length);
    } else if (is("Stop Speaking")) {
        StopSpeaking();
    }
    clipboard.Close();
}

bool ComboBoxUndo::Event_ConstructContextualMenu(const MenuItemPtr& base, int, int)
{
    PopulateBase(base);
    return true;
}

bool ComboBoxUndo::Event_ContextualMenuAction(const MenuItemPtr& item)
{
    if (item) HandleItem(item);
    return true;
}

bool ComboBoxUndo::Event_MouseDown(int x, int y)
{
    // The focus is taken first, so a contextual click also focuses the box.
    if (!mHasFocus) SetFocus();
    if (IsContextualClick()) {
        MenuItemPtr menu = MenuItem::Create();
        PopulateBase(menu);
        // The menu is shown and handled here and the click is claimed. A dismissed menu returns
        // null and runs nothing.
        if (MenuItemPtr chosen = PopUpMenu(menu)) HandleItem(chosen);
        return true;
    }
    return MouseDown ? MouseDown(x, y) : false;
}

void ComboBoxUndo::Event_GotFocus()
{
    mHasFocus = true;
    if (GotFocus) GotFocus();
}

void ComboBoxUndo::Event_LostFocus()
{
    mHasFocus = false;
    // The text is checked before LostFocus is raised, so the owner gets TextChanged first.
    ForceCheckTextChanged();
    if (LostFocus) LostFocus();
}

bool ComboBoxUndo::Event_KeyDown(const QString& key) { return KeyDown ? KeyDown(key) : false; }

void ComboBoxUndo::Event_Open()
{
    if (Open) Open();
}

void ComboBoxUndo::Event_TextChanged()
{
    // A change the platform reports updates mLastChangedText and raises TextChanged but adds
    // nothing to the history.
    mLastChangedText = Text();
    if (TextChanged) TextChanged();
}
