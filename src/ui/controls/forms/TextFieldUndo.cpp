#include "ui/controls/forms/TextFieldUndo.h"

#include "app/MenuAccessors.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/Keyboard.h"
#include "platform/runtime/Host.h"
#include "platform/runtime/Ticks.h"
#include "ui/controls/forms/EditMenuRows.h"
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
    mHistory.Reset(Text());
    mLastText = Text();
}

void TextFieldUndo::SetPassword1(bool value)
{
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
    if (target && *target != Text()) SetText(*target);
}

// --- Recording and undoing

void TextFieldUndo::Event_TextChange()
{
    if (!mUndoing && !SameText(Text(), mLastText)) mHistory.Record(Text());
    // A line break pasted or typed at the end is taken off again; the shorter
    // text runs through here once more before the assignment returns.
    if (const int cut = TrailingLineBreakLength(Text())) {
        SetText(Text().left(Text().size() - cut));
        SetSelectionStart(Text().size());
        SetScrollPositionX(0);
    }
    mLastText = Text();
    if (TextChange) TextChange();
}

void TextFieldUndo::UndoAction()
{
    if (!CanUndo()) return;
    mUndoing = true;
    SetText(mHistory.SecondNewest());
    mHistory.DropNewest();
    SetSelectionStart(Text().size());
    mUndoing = false;
}

// --- Menus

bool TextFieldUndo::Event_ConstructContextualMenu(const MenuItemPtr& base, int, int)
{
    Clipboard clipboard;
    const bool selection = SelectionLength() != 0;
    EditMenuStates states;
    states.Undo = CanUndo();
    states.Cut = !ReadOnly() && selection && !Password();
    states.Copy = selection && !Password();
    states.Paste = !ReadOnly() && clipboard.TextAvailable();
    states.Delete = !ReadOnly() && selection;
    states.SelectAll = CanSelectAll(Text(), SelectionLength());
    states.StartSpeaking = !Text().isEmpty();
    AppendEditMenuRows(base, states, true);
    clipboard.Close();
    return true;
}

bool TextFieldUndo::Event_ContextualMenuAction(const MenuItemPtr& item)
{
    if (item) HandleMenuAction(item->Tag().toString());
    return true;
}

void TextFieldUndo::HandleMenuAction(const QString& word)
{
    Clipboard clipboard;
    const auto is = [&word](const char* caption) { return SameText(word, QString::fromLatin1(caption)); };
    if (is("Undo")) {
        UndoAction();
    } else if (is("Cut")) {
        if (!ReadOnly() && !Password()) {
            clipboard.SetText(SelectedText());
            SetSelectedText(QString());
        }
    } else if (is("Copy")) {
        if (!Password()) clipboard.SetText(SelectedText());
    } else if (is("Paste")) {
        if (!ReadOnly()) SetSelectedText(clipboard.Text());
    } else if (is("Delete")) {
        if (!ReadOnly()) SetSelectedText(QString());
    } else if (is("Select All")) {
        SelectAll();
    } else if (is("Start Speaking")) {
        _SpeechStartSpeaking_Action();
    } else if (is("Stop Speaking")) {
        _SpeechStopSpeaking_Action();
    }
    clipboard.Close();
}

void TextFieldUndo::Event_EnableMenuItems()
{
    if (MenuItemPtr undo = EditUndo(); undo && CanUndo()) undo->Enable();
    if (MenuItemPtr selectAll = EditSelectAll()) selectAll->SetEnabled(CanSelectAll(Text(), SelectionLength()));
    if (MenuItemPtr start = SpeechStartSpeaking(); start && !Text().isEmpty()) start->Enable();
    if (MenuItemPtr stop = SpeechStopSpeaking()) stop->Enable();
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
    if (KeyDown && KeyDown(key)) return true;
    return FieldModeTakesKey(key);
}

bool TextFieldUndo::FieldModeTakesKey(const QString& key)
{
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
    const double previous = LastMouseDownTicks;
    LastMouseDownTicks = double(System::Ticks());
    mAddressPress = false;
    if (MouseDown && MouseDown(x, y)) return true;
    if (double(System::Ticks()) - previous <= 60) {
        if (DoubleClick) DoubleClick(x, y);
        LastMouseDownTicks = -1;
    }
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
    ResetHistory();
    if (Open) Open();
}
