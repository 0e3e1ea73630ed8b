/*
 * Adds an undo history, a context menu, menu bar handlers, number modes and single-line behaviour
 * to the framework text area. Open and ResetHistory start the history from the current entry,
 * which holds the text, the styled text and the alignments. Event_TextChange records a new entry,
 * but only for single-line areas. UndoAction restores the second-newest entry and drops the
 * newest. mUndoing keeps that restore from being recorded as a change.
 */
#include "ui/controls/forms/TextAreaUndo.h"

#include "core/UniversalExtension.h"
#include "ui/controls/forms/TextCommands.h"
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
    // Each lambda captures its member pointer by value, so the table may go out of scope.
    for (const auto& [name, handler] : handlers)
        AddMenuHandler(QString::fromLatin1(name), [this, handler = handler] { return (this->*handler)(); });
}

// --- The history

TextAreaUndo::Entry TextAreaUndo::CurrentEntry() const
{
    // The styled text is kept only when styled text is allowed, so an entry's Styled is empty
    // otherwise.
    return Entry{Text(), AllowStyledText() ? StyledTextRTF() : QString(),
                 UniversalExtension::JoinIntegerArrayTPX(ParaghraphAlignments(), QStringLiteral(","))};
}

void TextAreaUndo::ResetHistory()
{
    // With DisableUndo set, the history and mLastText are left untouched.
    if (DisableUndo) return;
    mHistory.Reset(CurrentEntry());
    mLastText = Text();
}

void TextAreaUndo::Event_TextChange()
{
    // A change is recorded only when SameText finds the text different from the last one recorded,
    // so a style-only change adds no entry.
    if (!DisableUndo && !MultiLine() && !mUndoing && !SameText(Text(), mLastText)) {
        mHistory.Record(CurrentEntry());
        mLastText = Text();
    }
    // A single-line area takes a line break at its end off again; the shorter
    // text runs through here once more before the assignment returns.
    if (!MultiLine()) {
        // A trailing line break is cut off, the caret moves to the end, and Action is raised as if
        // Return had been pressed.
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
    // The scroll position is saved because replacing the text can move it; it is put back after
    // the restore.
    const qint64 scroll = VerticalScrollPosition();
    mUndoing = true;
    // The second-newest entry is the state before the last change. A styled area gets back its
    // styled text and alignments, and a plain area gets back its text.
    const Entry& previous = mHistory.SecondNewest();
    if (AllowStyledText()) {
        SetStyledTextRTF(previous.Styled);
        SetParaghraphAlignments(UniversalExtension::SplitIntegerArrayTPX(previous.Alignments, QStringLiteral(",")));
    } else {
        SetText(previous.Text);
    }
    // The entry is dropped only after its values were read.
    mHistory.DropNewest();
    // After an undo the caret sits at the end of the text.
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

// No alignments are read here, so an undo restores none.
std::vector<qint64> TextAreaUndo::ParaghraphAlignments() const { return {}; }

void TextAreaUndo::SetParaghraphAlignments(const std::vector<qint64>& codes)
{
    if (!AllowStyledText()) return;
    // Only as many paragraphs as both sides have are set. Codes 0, 1 and 2 mean left, center and
    // right; -1 and -2 mean default; any other code leaves the paragraph as it is.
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

// These getters report false or 0 with an empty selection. The setters do nothing then, so no
// style is set at a bare caret.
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
    // A read-only area is never changed by replacing.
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
    // AllowFirstPlus stays false, so in number mode a "+" is always refused.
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
    // A text that is already clean is not assigned again.
    if (target && *target != Text()) SetText(*target);
}

// --- Menus

bool TextAreaUndo::Event_ConstructContextualMenu(const MenuItemPtr& base, int, int)
{
    EditMenuStates states = TextMenuStates(*this, CanUndo());
    // The Undo row is left out while undo is disabled.
    states.HasUndoRow = !DisableUndo;
    AppendEditMenuRows(base, states, true);
    return true;
}

bool TextAreaUndo::Event_ContextualMenuAction(const MenuItemPtr& item)
{
    // The item's caption tag chooses the action, and UndoAction is run when that action is Undo.
    if (item) RunTextMenuWord(*this, item->Tag().toString(), [this] { UndoAction(); });
    return true;
}

void TextAreaUndo::Event_EnableMenuItems()
{
    // The items are enabled first, then the owner can adjust them.
    EnableTextMenuItems(*this, CanUndo());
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
    // Cut and Delete take the same path as the context menu, with no undo step to run.
    RunTextMenuWord(*this, QStringLiteral("Cut"), [] {});
    return true;
}

bool TextAreaUndo::_EditClear_Action()
{
    RunTextMenuWord(*this, QStringLiteral("Delete"), [] {});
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
    // The owner's handler runs first; when it returns true, the key is consumed and nothing else
    // happens.
    if (KeyDown && KeyDown(key)) return true;
    // In a single-line area, Enter (3) or Return (13) raises Action. The key is not consumed here,
    // so it still goes through the number filter.
    if (!MultiLine() && !key.isEmpty() && (key.at(0).unicode() == 3 || key.at(0).unicode() == 13))
        if (Action) Action();
    return NumberKeyRefused(key, Text(), SelectionStart(), NumberOptions());
}

bool TextAreaUndo::Event_MouseDown(int x, int y)
{
    // The press is noted before the owner sees it, so a press the owner consumes still counts
    // toward the next double click.
    const double previous = NotePress(LastMouseDownTicks);
    if (MouseDown && MouseDown(x, y)) return true;
    if (IsDoubleClick(previous)) {
        if (DoubleClick) DoubleClick(x, y);
        // Resetting the ticks keeps a third quick press from counting as another double click.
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
    // The selection is collapsed unless it is to be kept. The number clean-up then runs before the
    // owner's LostFocus.
    if (!mKeepSelectionOnLosingFocus && SelectionLength() > 0) SetSelectionLength(0);
    ValidateFieldTPX();
    if (LostFocus) LostFocus();
}

void TextAreaUndo::Event_Open()
{
    // The history starts from the text the area opens with.
    ResetHistory();
    if (Open) Open();
}
