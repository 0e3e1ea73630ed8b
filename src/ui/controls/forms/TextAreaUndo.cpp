#include "ui/controls/forms/TextAreaUndo.h"

#include "app/MenuAccessors.h"
#include "core/UniversalExtension.h"
#include "platform/gui/Clipboard.h"
#include "platform/runtime/Ticks.h"
#include "ui/controls/forms/EditMenuRows.h"
#include "ui/controls/forms/TextReplace.h"

TextAreaUndo::TextAreaUndo(Window* owner) : TextArea(owner)
{
    const std::pair<const char*, bool (TextAreaUndo::*)()> handlers[] = {
        {"EditUndo", &TextAreaUndo::_EditUndo_Action},
        {"EditPaste", &TextAreaUndo::_EditPaste_Action},
        {"SpeechStopSpeaking", &TextAreaUndo::_SpeechStopSpeaking_Action},
        {"EditSelectAll", &TextAreaUndo::_EditSelectAll_Action},
        {"SpeechStartSpeaking", &TextAreaUndo::_SpeechStartSpeaking_Action},
        {"EditCut", &TextAreaUndo::_EditCut_Action},
        {"EditClear", &TextAreaUndo::_EditClear_Action},
        {"EditFind", &TextAreaUndo::_EditFind_Action},
        {"FindNext", &TextAreaUndo::_FindNext_Action},
        {"FindPrevious", &TextAreaUndo::_FindPrevious_Action},
    };
    for (const auto& [name, handler] : handlers)
        AddMenuHandler(QString::fromLatin1(name), [this, handler = handler] { return (this->*handler)(); });
}

// --- The history

TextAreaUndo::Entry TextAreaUndo::CurrentEntry() const
{
    return Entry{Text(), AllowStyledText() ? StyledTextRTF() : QString(),
                 UniversalExtension::JoinIntegerArrayTPX(ParaghraphAlignments(), QStringLiteral(","))};
}

void TextAreaUndo::ResetHistory()
{
    if (DisableUndo) return;
    mHistory.Reset(CurrentEntry());
    mLastText = Text();
}

void TextAreaUndo::Event_TextChange()
{
    if (!DisableUndo && !MultiLine() && !mUndoing && !SameText(Text(), mLastText)) {
        mHistory.Record(CurrentEntry());
        mLastText = Text();
    }
    // A single-line area takes a line break at its end off again; the shorter
    // text runs through here once more before the assignment returns.
    if (!MultiLine()) {
        if (const int cut = TrailingLineBreakLength(Text())) {
            SetText(Text().left(Text().size() - cut));
            SetSelectionStart(Text().size());
            SetVerticalScrollPosition(0);
            if (Action) Action();
        }
    }
    if (TextChange) TextChange();
}

void TextAreaUndo::UndoAction()
{
    if (!CanUndo()) return;
    const qint64 scroll = VerticalScrollPosition();
    mUndoing = true;
    const Entry& previous = mHistory.SecondNewest();
    if (AllowStyledText()) {
        SetStyledTextRTF(previous.Styled);
        SetParaghraphAlignments(UniversalExtension::SplitIntegerArrayTPX(previous.Alignments, QStringLiteral(",")));
    } else {
        SetText(previous.Text);
    }
    mHistory.DropNewest();
    SetSelectionStart(Text().size());
    mUndoing = false;
    if (VerticalScrollPosition() != scroll) SetVerticalScrollPosition(scroll);
}

// --- Changes by code

void TextAreaUndo::SetText(const QString& text)
{
    TextArea::SetText(text);
    FixScrollbars();
}

void TextAreaUndo::SetSelectedText(const QString& text)
{
    TextArea::SetSelectedText(text);
    FixScrollbars();
}

void TextAreaUndo::AddText(const QString& text)
{
    TextArea::AddText(text);
    FixScrollbars();
}

void TextAreaUndo::Paste()
{
    TextArea::Paste();
    FixScrollbars();
}

// Windows drawn by the system's compositor lose an area's scroll bars after
// its text changes by code. Qt draws every window itself, with no such
// composite mode, so there is nothing to redraw here.
void TextAreaUndo::FixScrollbars() {}

std::vector<qint64> TextAreaUndo::ParaghraphAlignments() const { return {}; }

void TextAreaUndo::SetParaghraphAlignments(const std::vector<qint64>& codes)
{
    if (!AllowStyledText()) return;
    for (int i = 0; i < ParagraphCount() && i < int(codes.size()); ++i) {
        switch (codes[size_t(i)]) {
        case 0: SetParagraphAlignment(i, AlignLeft); break;
        case 1: SetParagraphAlignment(i, AlignCenter); break;
        case 2: SetParagraphAlignment(i, AlignRight); break;
        case -1:
        case -2: SetParagraphAlignment(i, AlignDefault); break;
        default: break;
        }
    }
}

// --- Selection

void TextAreaUndo::SaveSelectionTPX()
{
    mSavedSelStart = SelectionStart();
    mSavedSelLength = SelectionLength();
}

void TextAreaUndo::RestoreSelectionTPX()
{
    SetSelectionStart(mSavedSelStart);
    SetSelectionLength(mSavedSelLength);
}

bool TextAreaUndo::SelBold() const { return SelectionLength() != 0 && SelectionBold(); }

void TextAreaUndo::SetSelBold(bool value)
{
    if (SelectionLength() != 0) SetSelectionBold(value);
}

bool TextAreaUndo::SelItalic() const { return SelectionLength() != 0 && SelectionItalic(); }

void TextAreaUndo::SetSelItalic(bool value)
{
    if (SelectionLength() != 0) SetSelectionItalic(value);
}

bool TextAreaUndo::SelUnderline() const { return SelectionLength() != 0 && SelectionUnderline(); }

void TextAreaUndo::SetSelUnderline(bool value)
{
    if (SelectionLength() != 0) SetSelectionUnderline(value);
}

int TextAreaUndo::SelAlignment() const { return SelectionLength() != 0 ? SelectionAlignment() : 0; }

void TextAreaUndo::SetSelAlignment(int value)
{
    if (SelectionLength() != 0) SetSelectionAlignment(value);
}

void TextAreaUndo::StyleReplace(const QString& find, const QString& replace)
{
    if (ReadOnly()) return;
    ReplaceFirst(*this, find, replace);
}

void TextAreaUndo::StyleReplaceAll(const QString& find, const QString& replace)
{
    if (ReadOnly()) return;
    ReplaceEvery(*this, find, replace);
}

// --- Number and currency modes

NumberFieldOptions TextAreaUndo::NumberOptions() const
{
    NumberFieldOptions options;
    options.Currency = CurrencyField;
    options.Number = NumberField;
    options.AllowDecimal = NumberFieldAllowDecimal;
    options.AllowEmpty = NumberFieldAllowEmpty;
    options.AllowNegative = NumberFieldAllowNegative;
    return options;
}

void TextAreaUndo::ValidateFieldTPX()
{
    const std::optional<QString> target = CleanedNumberText(Text(), NumberOptions());
    if (target && *target != Text()) SetText(*target);
}

// --- Menus

bool TextAreaUndo::Event_ConstructContextualMenu(const MenuItemPtr& base, int, int)
{
    Clipboard clipboard;
    const bool selection = SelectionLength() != 0;
    EditMenuStates states;
    states.HasUndoRow = !DisableUndo;
    states.Undo = CanUndo();
    states.Cut = !ReadOnly() && selection;
    states.Copy = selection;
    states.Paste = !ReadOnly() && clipboard.TextAvailable();
    states.Delete = !ReadOnly() && selection;
    states.SelectAll = CanSelectAll(Text(), SelectionLength());
    states.StartSpeaking = !Text().isEmpty();
    AppendEditMenuRows(base, states, true);
    clipboard.Close();
    return true;
}

bool TextAreaUndo::Event_ContextualMenuAction(const MenuItemPtr& item)
{
    if (item) HandleMenuAction(item->Tag().toString());
    return true;
}

void TextAreaUndo::HandleMenuAction(const QString& word)
{
    Clipboard clipboard;
    const auto is = [&word](const char* caption) { return SameText(word, QString::fromLatin1(caption)); };
    if (is("Undo")) {
        UndoAction();
    } else if (is("Cut")) {
        if (!ReadOnly()) {
            clipboard.SetText(SelectedText());
            SetSelectedText(QString());
        }
    } else if (is("Copy")) {
        clipboard.SetText(SelectedText());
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

void TextAreaUndo::Event_EnableMenuItems()
{
    if (MenuItemPtr undo = EditUndo(); undo && CanUndo()) undo->Enable();
    if (MenuItemPtr selectAll = EditSelectAll()) selectAll->SetEnabled(CanSelectAll(Text(), SelectionLength()));
    if (MenuItemPtr start = SpeechStartSpeaking(); start && !Text().isEmpty()) start->Enable();
    if (MenuItemPtr stop = SpeechStopSpeaking()) stop->Enable();
    if (EnableMenuItems) EnableMenuItems();
}

bool TextAreaUndo::_EditUndo_Action()
{
    UndoAction();
    return true;
}

// Cut, Paste and Delete from the menu bar leave a read-only area as it is.
bool TextAreaUndo::_EditPaste_Action()
{
    if (!ReadOnly()) Paste();
    return true;
}

bool TextAreaUndo::_EditCut_Action()
{
    if (ReadOnly()) return true;
    Clipboard clipboard;
    clipboard.SetText(SelectedText());
    clipboard.Close();
    SetSelectedText(QString());
    return true;
}

bool TextAreaUndo::_EditClear_Action()
{
    if (!ReadOnly()) SetSelectedText(QString());
    return true;
}

bool TextAreaUndo::_SpeechStopSpeaking_Action()
{
    StopSpeaking();
    return true;
}

bool TextAreaUndo::_EditSelectAll_Action()
{
    SelectAll();
    return true;
}

bool TextAreaUndo::_SpeechStartSpeaking_Action()
{
    SpeakSelectionOrText(Text(), SelectedText(), SelectionLength());
    return true;
}

// The find panel belongs to the system's text view, which this platform does
// not have; nothing enables these items, so they are answered and left be.
bool TextAreaUndo::_EditFind_Action() { return true; }

bool TextAreaUndo::_FindNext_Action() { return true; }

bool TextAreaUndo::_FindPrevious_Action() { return true; }

// --- Keys, presses and focus

bool TextAreaUndo::Event_KeyDown(const QString& key)
{
    if (KeyDown && KeyDown(key)) return true;
    if (!MultiLine() && !key.isEmpty() && (key.at(0).unicode() == 3 || key.at(0).unicode() == 13))
        if (Action) Action();
    return NumberKeyRefused(key, Text(), SelectionStart(), NumberOptions());
}

bool TextAreaUndo::Event_MouseDown(int x, int y)
{
    const double previous = LastMouseDownTicks;
    LastMouseDownTicks = double(System::Ticks());
    if (MouseDown && MouseDown(x, y)) return true;
    if (double(System::Ticks()) - previous <= 60) {
        if (DoubleClick) DoubleClick(x, y);
        LastMouseDownTicks = -1;
    }
    return false;
}

void TextAreaUndo::Event_GotFocus()
{
    HasFocus = true;
    if (GotFocus) GotFocus();
}

void TextAreaUndo::Event_LostFocus()
{
    HasFocus = false;
    if (!mKeepSelectionOnLosingFocus && SelectionLength() > 0) SetSelectionLength(0);
    ValidateFieldTPX();
    if (LostFocus) LostFocus();
}

void TextAreaUndo::Event_Open()
{
    ResetHistory();
    if (Open) Open();
}
