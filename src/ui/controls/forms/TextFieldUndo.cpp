/*
 * Gives the framework's single-line field an undo history, a context menu and the number, address
 * and Enter modes. Every text change passes through Event_TextChange, which records the new text
 * unless an undo is under way, takes off a trailing line break and updates mLastText. UndoAction
 * puts back the second-newest entry and drops the newest. Event_Open resets the history to a
 * single entry holding the opening text, and menu rows and menu-bar items go through the shared
 * text commands with UndoAction passed in as the undo.
 */
#include "ui/controls/forms/TextFieldUndo.h"

#include "platform/gui/Keyboard.h"
#include "platform/runtime/Host.h"
#include "ui/controls/forms/TextCommands.h"
#include "ui/controls/forms/NumberFieldRules.h"
#include "ui/controls/forms/SafeAddress.h"
#include "ui/controls/forms/TextReplace.h"

namespace {

const QColor kLinkColor(0, 0, 255);
const QColor kPressedLinkColor(255, 0, 0);

} // namespace

TextFieldUndo::TextFieldUndo(Window* owner) : TextField(owner)
{
    AddMenuHandler(QStringLiteral("EditUndo"), [this] { return _EditUndo_Action(); });
    AddMenuHandler(QStringLiteral("EditSelectAll"), [this] { return _EditSelectAll_Action(); });
    AddMenuHandler(QStringLiteral("SpeechStartSpeaking"), [this] { return _SpeechStartSpeaking_Action(); });
    AddMenuHandler(QStringLiteral("SpeechStopSpeaking"), [this] { return _SpeechStopSpeaking_Action(); });
}

void TextFieldUndo::ResetHistory()
{
    // A single entry, so CanUndo is false until the next recorded change, and mLastText matches it
    // so that change is compared against it.
    mHistory.Reset(Text());
    mLastText = Text();
}

void TextFieldUndo::SetPassword1(bool value)
{
    // Both are read before the switch and written back after it, so they keep their values
    // whatever the switch does to them.
    const bool focusRing = AllowFocusRing();
    const bool readOnly = ReadOnly();
    SetPassword(value);
    SetAllowFocusRing(focusRing);
    SetReadOnly(readOnly);
}

void TextFieldUndo::StyleReplace(const QString& find, const QString& replace)
{
    if (ReadOnly()) return;
    ReplaceFirst(*this, find, replace);
}

void TextFieldUndo::StyleReplaceAll(const QString& find, const QString& replace)
{
    if (ReadOnly()) return;
    ReplaceEvery(*this, find, replace);
}

void TextFieldUndo::ValidateFieldTPX()
{
    const std::optional<QString> target = CleanedNumberText(Text(), NumberOptions());
    // Assigned only when the cleaned text differs, so leaving an already valid field adds no
    // history entry; no value means nothing to clean.
    if (target && *target != Text()) SetText(*target);
}

// --- Recording and undoing

void TextFieldUndo::Event_TextChange()
{
    // A change of letter case alone, e.g. "abc" to "ABC", is not recorded, since SameText ignores
    // case.
    if (!mUndoing && !SameText(Text(), mLastText)) mHistory.Record(Text());
    // A line break pasted or typed at the end is taken off again; the shorter
    // text runs through here once more before the assignment returns.
    if (const int cut = TrailingLineBreakLength(Text())) {
        // Example: "ab\r\n" gives cut 2, so the text becomes "ab" and the caret goes to 2.
        SetText(Text().left(Text().size() - cut));
        SetSelectionStart(Text().size());
        SetScrollPositionX(0);
    }
    // Set after the trimming, so the next change is compared with the text as shown.
    mLastText = Text();
    if (TextChange) TextChange();
}

void TextFieldUndo::UndoAction()
{
    // Needs at least two entries and a changeable field.
    if (!CanUndo()) return;
    mUndoing = true;
    // Example: history "a", "ab", "abc" gives the text "ab" and leaves "a", "ab"; mUndoing keeps
    // this assignment from being recorded.
    SetText(mHistory.SecondNewest());
    mHistory.DropNewest();
    SetSelectionStart(Text().size());
    mUndoing = false;
}

// --- Menus

bool TextFieldUndo::Event_ConstructContextualMenu(const MenuItemPtr& base, int, int)
{
    AppendEditMenuRows(base, TextMenuStates(*this, CanUndo()), true);
    return true;
}

bool TextFieldUndo::Event_ContextualMenuAction(const MenuItemPtr& item)
{
    // A null item does nothing; the item's tag is the word run.
    if (item) RunTextMenuWord(*this, item->Tag().toString(), [this] { UndoAction(); });
    return true;
}

void TextFieldUndo::Event_EnableMenuItems()
{
    EnableTextMenuItems(*this, CanUndo());
    if (EnableMenuItems) EnableMenuItems();
}

bool TextFieldUndo::_EditUndo_Action()
{
    UndoAction();
    return true;
}

bool TextFieldUndo::_EditSelectAll_Action()
{
    SelectAll();
    return true;
}

bool TextFieldUndo::_SpeechStartSpeaking_Action()
{
    SpeakSelectionOrText(Text(), SelectedText(), SelectionLength());
    return true;
}

bool TextFieldUndo::_SpeechStopSpeaking_Action()
{
    StopSpeaking();
    return true;
}

// --- Keys, presses and focus

bool TextFieldUndo::Event_KeyDown(const QString& key)
{
    // The owner sees the key first; if it answers true the field's modes are skipped.
    if (KeyDown && KeyDown(key)) return true;
    return FieldModeTakesKey(key);
}

bool TextFieldUndo::FieldModeTakesKey(const QString& key)
{
    // Either of the two key codes raises Action and is taken when Enter capture is on.
    if (CaptureEnterKey && !key.isEmpty() && (key.at(0).unicode() == 13 || key.at(0).unicode() == 3)) {
        if (Action) Action();
        return true;
    }
    return NumberKeyRefused(key, Text(), SelectionStart(), NumberOptions());
}

NumberFieldOptions TextFieldUndo::NumberOptions() const
{
    NumberFieldOptions options;
    options.Currency = CurrencyField;
    options.Number = NumberField;
    options.AllowDecimal = NumberFieldAllowDecimal;
    options.AllowEmpty = NumberFieldAllowEmpty;
    options.AllowNegative = NumberFieldAllowNegative;
    options.AllowFirstPlus = NumberFieldAllowFirstPlus;
    return options;
}

bool TextFieldUndo::Event_MouseDown(int x, int y)
{
    // Noted before the owner's MouseDown, so presses the owner takes still count towards a
    // double-click.
    const double previous = NotePress(LastMouseDownTicks);
    // Cleared first, so a release after a press the owner took opens nothing.
    mAddressPress = false;
    if (MouseDown && MouseDown(x, y)) return true;
    if (IsDoubleClick(previous)) {
        if (DoubleClick) DoubleClick(x, y);
        // Keeps a third quick press from counting as another double-click.
        LastMouseDownTicks = -1;
    }
    // Only an Alt-press on a non-empty address field is taken, marking it for Event_MouseUp.
    if (URLField && !Text().isEmpty() && Keyboard::AsyncAltKey()) {
        SetTextColor(kPressedLinkColor);
        mAddressPress = true;
        return true;
    }
    return false;
}

void TextFieldUndo::Event_MouseUp(int, int)
{
    // Only the field's own Alt-press opens the address: a press that the
    // owner took is not a request to open anything.
    if (!URLField || !mAddressPress) return;
    mAddressPress = false;
    SetTextColor(kLinkColor);
    // Opened only when the text gives an address.
    if (const std::optional<QString> address = AddressForFieldText(Text())) Host().ShowURL(*address);
}

void TextFieldUndo::Event_GotFocus()
{
    HasFocus = true;
    if (GotFocus) GotFocus();
}

void TextFieldUndo::Event_LostFocus()
{
    HasFocus = false;
    // The selection is collapsed and the text cleaned before LostFocus, so the owner sees the
    // cleaned text.
    if (SelectionLength() > 0) SetSelectionLength(0);
    ValidateFieldTPX();
    if (LostFocus) LostFocus();
}

void TextFieldUndo::Event_Open()
{
    if (URLField) {
        SetUnderline(true);
        SetTextColor(kLinkColor);
    }
    // Run before the owner's Open, so the history starts from the text the field opens with.
    ResetHistory();
    if (Open) Open();
}
