// The text field's own undo history, its context menu and the Edit and Speech
// menu items while it has the focus.
#include "ui/controls/forms/TextFieldUndo.h"

#include "forms_fixture.h"

#include <QLineEdit>

namespace {

// Each test gets a `TextFieldUndo` placed by `FormsTest`, with its `TextChange` events logged into
// `events`.
class TextFieldUndoTest : public FormsTest {
protected:
    TextFieldUndo* field = nullptr;
    // Each entry is "TextChange:" plus the text as it stands when the event is raised, so nested
    // raises show what each one saw.
    QStringList events;

    void SetUp() override
    {
        FormsTest::SetUp();
        field = Place<TextFieldUndo>();
        field->TextChange = [this] { events << "TextChange:" + field->Text(); };
    }

    // Index 0 is the oldest entry. The typing test expects `first()` to be the oldest kept text
    // and `last()` to be the current one.
    QStringList History() const
    {
        QStringList entries;
        for (std::size_t i = 0; i < field->UndoCount(); ++i) entries << field->UndoEntry(i);
        return entries;
    }

    QStringList ContextMenu() { return ContextMenuOf(field); }
    void Choose(const QString& row) { ChooseIn(field, row); }
};

// Thirty keystrokes give the empty start plus thirty texts. Keeping only the last 21 leaves the
// texts of length 10 through 30. Only 20 steps back exist, so the last 5 of the 25 undos must
// change nothing. The caret then sits at 10, the length of the restored text.
TEST_F(TextFieldUndoTest, TypingPastTheLimitKeepsTheLast21TextsAndUndoWalksBack)
{
    const QString typed = "abcdefghijklmnopqrstuvwxyz1234";
    Type(field->NativeField(), typed);
    ASSERT_EQ(field->Text(), typed);
    ASSERT_EQ(field->UndoCount(), 21u);
    EXPECT_EQ(History().first(), typed.left(10));
    EXPECT_EQ(History().last(), typed);

    for (int i = 0; i < 25; ++i) field->HandleMenu("EditUndo");
    EXPECT_EQ(field->Text(), typed.left(10)) << "20 undos lead back to the first ten characters and no further";
    EXPECT_EQ(field->UndoCount(), 1u);
    EXPECT_EQ(field->SelectionStart(), 10) << "the caret goes to the end";
}

// A control added straight to the window is opened by hand. The test expects `_Open` to reset the
// history to the current text alone, so Undo stays disabled.
TEST_F(TextFieldUndoTest, AnOpenedFieldHoldsOneEntryAndOffersNoUndo)
{
    auto* opened = window->AddControl<TextFieldUndo>();
    opened->SetText("abc");
    opened->_Open();
    EXPECT_EQ(opened->UndoCount(), 1u);
    EXPECT_EQ(opened->LastText(), "abc");
    ASSERT_TRUE(FocusOn(opened));
    // Enabled states are only recomputed here, so the check after it sees the one-entry history.
    Application::Current()->UpdateMenuItems();
    EXPECT_FALSE(EditUndo()->Enabled());
}

// "" is the starting entry. "ABC" differs from "abc" only in case, so the test expects no third
// entry.
TEST_F(TextFieldUndoTest, ACaseOnlyChangeIsNotRecorded)
{
    field->SetText("abc");
    field->SetText("ABC");
    EXPECT_EQ(History(), (QStringList{"", "abc"}));
}

// All three break forms are expected to be recorded twice: first the raw pasted text, then the
// text with its break cut. Both raises read "hello", because the handler reads the text only when
// it is called.
TEST_F(TextFieldUndoTest, APastedTrailingLineBreakIsCutAndRecordedTwice)
{
    for (const QString& pasted : {QString("hello\r\n"), QString("hello\n"), QString("hello\r")}) {
        // Percent-encoding makes the CR and LF in each case readable in the failure trace.
        SCOPED_TRACE(pasted.toUtf8().toPercentEncoding().constData());
        // Clearing the text and history each round makes History start as {""} again.
        field->SetText("");
        field->ResetHistory();
        events.clear();
        host.Clipboard = pasted;
        Choose("Paste");
        EXPECT_EQ(field->Text(), "hello");
        EXPECT_EQ(field->SelectionStart(), 5);
        EXPECT_EQ(History(), (QStringList{"", pasted, "hello"}));
        EXPECT_EQ(events, (QStringList{"TextChange:hello", "TextChange:hello"})) << "the nested change is raised first";

        // The first undo restores the raw entry, which loses its break again. The second undo
        // reaches the empty start.
        field->HandleMenu("EditUndo");
        EXPECT_EQ(field->Text(), "hello") << "the restored entry loses its break again";
        field->HandleMenu("EditUndo");
        EXPECT_EQ(field->Text(), "");
    }
}

// Menu undo, context undo and both replace calls are each expected to leave a read-only field's
// text as "two".
TEST_F(TextFieldUndoTest, AReadOnlyFieldRefusesUndoAndReplacements)
{
    field->SetText("one");
    field->SetText("two");
    field->SetReadOnly(true);
    field->HandleMenu("EditUndo");
    Choose("Undo");
    field->StyleReplace("two", "three");
    field->StyleReplaceAll("t", "x");
    EXPECT_EQ(field->Text(), "two");
}

// Going by the cases, a leading "~" goes with rows that cannot act, such as Undo with one entry or
// Paste with an empty clipboard. "-" is a separator, and "Speech>" heads the indented Speech rows.
TEST_F(TextFieldUndoTest, ContextMenuRowsFollowTheFieldsState)
{
    struct Case {
        const char* name;
        QString text;
        int selStart, selLength;
        bool readOnly, password;
        QString clipboard;
        QStringList rows;
    };
    const QStringList speech = {"Speech>", "  Start Speaking", "  Stop Speaking"};
    const QStringList speechOff = {"Speech>", "  ~Start Speaking", "  Stop Speaking"};
    const std::vector<Case> cases = {
        {"empty", "", 0, 0, false, false, "",
         QStringList{"~Undo", "-", "~Cut", "~Copy", "~Paste", "~Delete", "-", "~Select All", "-"} + speechOff},
        {"selection, clipboard", "hello", 1, 2, false, false, "x",
         QStringList{"~Undo", "-", "Cut", "Copy", "Paste", "Delete", "-", "Select All", "-"} + speech},
        {"all selected", "hello", 0, 5, false, false, "",
         QStringList{"~Undo", "-", "Cut", "Copy", "~Paste", "Delete", "-", "~Select All", "-"} + speech},
        {"read-only", "hello", 1, 2, true, false, "x",
         QStringList{"~Undo", "-", "~Cut", "Copy", "~Paste", "~Delete", "-", "Select All", "-"} + speech},
        {"password", "hello", 1, 2, false, true, "",
         QStringList{"~Undo", "-", "~Cut", "~Copy", "~Paste", "Delete", "-", "Select All", "-"} + speech},
    };
    // Each case resets the history, so Undo is always "~Undo". Read-only and password are cleared
    // after each case so the next one starts from a plain field.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->SetText(c.text);
        field->ResetHistory();
        field->SetSelectionStart(c.selStart);
        field->SetSelectionLength(c.selLength);
        field->SetReadOnly(c.readOnly);
        field->SetPassword1(c.password);
        host.Clipboard = c.clipboard;
        EXPECT_EQ(ContextMenu(), c.rows);
        field->SetReadOnly(false);
        field->SetPassword1(false);
    }
    // After the last case's reset, one `SetText` makes a second entry, which is enough to enable
    // Undo.
    field->SetText("changed");
    EXPECT_EQ(ContextMenu().first(), "Undo") << "with two entries";
}

// Selection 6 with length 5 is "world". Cut leaves "hello ", and pasting "there" at the caret
// gives "hello there" (11 characters). Select All covers all 11, Delete empties the field, and
// Undo brings "hello there" back.
TEST_F(TextFieldUndoTest, ContextRowsActByTheirTag)
{
    field->SetText("hello world");
    field->SetSelectionStart(6);
    field->SetSelectionLength(5);
    Choose("Copy");
    EXPECT_EQ(host.Clipboard, "world");
    Choose("Cut");
    EXPECT_EQ(field->Text(), "hello ");
    host.Clipboard = "there";
    Choose("Paste");
    EXPECT_EQ(field->Text(), "hello there");
    Choose("Select All");
    EXPECT_EQ(field->SelectionLength(), 11);
    Choose("Delete");
    EXPECT_EQ(field->Text(), "");
    Choose("Undo");
    EXPECT_EQ(field->Text(), "hello there");

    // A row is chosen by its tag, not by its caption.
    auto row = MenuItem::Create();
    // The caption "whatever" matches no action. The lowercase tag "select all" still selects all
    // 11 characters.
    row->SetText("whatever");
    row->SetTag(QString("select all"));
    field->Event_ContextualMenuAction(row);
    EXPECT_EQ(field->SelectionLength(), 11);
    // A null row is expected to return true.
    EXPECT_TRUE(field->Event_ContextualMenuAction(nullptr));
}

// Both context rows and both menu-bar items are tried. The clipboard keeps "before", and Cut
// removes nothing either.
TEST_F(TextFieldUndoTest, APasswordFieldNeverGivesItsTextToTheClipboard)
{
    field->SetText("secret");
    field->SetPassword1(true);
    field->SelectAll();
    host.Clipboard = "before";
    Choose("Copy");
    Choose("Cut");
    field->HandleMenu("EditCopy");
    field->HandleMenu("EditCut");
    EXPECT_EQ(host.Clipboard, "before");
    EXPECT_EQ(field->Text(), "secret");
}

// Settings made before switching to password mode are expected to survive the switch.
TEST_F(TextFieldUndoTest, PasswordSwitchKeepsReadOnlyAndFocusRing)
{
    field->SetReadOnly(true);
    field->SetAllowFocusRing(false);
    field->SetPassword1(true);
    EXPECT_TRUE(field->Password1());
    EXPECT_TRUE(field->ReadOnly());
    EXPECT_FALSE(field->AllowFocusRing());
}

// The cases run in order on the same field. "abc" adds a second history entry, which enables Undo.
// Select All is off when the text is empty or already wholly selected. Stop Speaking is on in
// every case.
TEST_F(TextFieldUndoTest, MenuBarItemsAreEnabledForTheFocusedField)
{
    ASSERT_TRUE(FocusOn(field));
    struct Case {
        const char* name;
        QString text;
        bool selectAll;
        bool undo, selectAllItem, start;
    };
    const std::vector<Case> cases = {
        {"empty", "", false, false, false, false},
        {"text, nothing selected", "abc", false, true, true, true},
        {"all selected", "abc", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->SetText(c.text);
        if (c.selectAll)
            field->SelectAll();
        else
            field->SetSelectionStart(0);
        Application::Current()->UpdateMenuItems();
        EXPECT_EQ(EditUndo()->Enabled(), c.undo);
        EXPECT_EQ(EditSelectAll()->Enabled(), c.selectAllItem);
        EXPECT_EQ(SpeechStartSpeaking()->Enabled(), c.start);
        EXPECT_TRUE(SpeechStopSpeaking()->Enabled());
    }
}

// The table expects Cut to need a selection, no read-only and no password. Copy needs a selection
// and no password. Paste needs a clipboard and no read-only. Clear needs a selection and no
// read-only.
TEST_F(TextFieldUndoTest, TheEditMenusCutCopyPasteAndDeleteFollowTheField)
{
    ASSERT_TRUE(FocusOn(field));
    struct Case {
        const char* name;
        bool readOnly, password, selection;
        QString clipboard;
        bool cut, copy, paste, clear;
    };
    const std::vector<Case> cases = {
        {"selection", false, false, true, "x", true, true, true, true},
        {"no selection, empty clipboard", false, false, false, "", false, false, false, false},
        {"read-only", true, false, true, "x", false, true, false, false},
        {"password", false, true, true, "x", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Text, selection, read-only, password and clipboard are all set again in each case, so
        // nothing carries over from the previous row.
        field->SetText("secret");
        field->SetSelectionStart(0);
        field->SetSelectionLength(c.selection ? 3 : 0);
        field->SetReadOnly(c.readOnly);
        field->SetPassword1(c.password);
        host.Clipboard = c.clipboard;
        Application::Current()->UpdateMenuItems();
        MenuItemPtr bar = Application::Current()->MenuBar();
        EXPECT_EQ(bar->_Lookup("EditCut")->Enabled(), c.cut);
        EXPECT_EQ(bar->_Lookup("EditCopy")->Enabled(), c.copy);
        EXPECT_EQ(bar->_Lookup("EditPaste")->Enabled(), c.paste);
        EXPECT_EQ(bar->_Lookup("EditClear")->Enabled(), c.clear);
    }
}

// With no selection the menu item speaks the whole text. The context row speaks the selected
// "world". The third entry is what Stop Speaking records.
TEST_F(TextFieldUndoTest, SpeechSpeaksTheSelectionOrTheWholeText)
{
    field->SetText("hello world");
    field->HandleMenu("SpeechStartSpeaking");
    field->SetSelectionStart(6);
    field->SetSelectionLength(5);
    Choose("Start Speaking");
    field->HandleMenu("SpeechStopSpeaking");
    EXPECT_EQ(speech.Said, (QStringList{"!hello world", "!world", "! "}));
}

// Advancing 1000 ticks before each pair keeps earlier presses from pairing with the new ones. A
// 60-tick gap makes a double-click and a 61-tick gap does not.
TEST_F(TextFieldUndoTest, DoubleClicksAreTwoPressesWithin60Ticks)
{
    int doubles = 0;
    field->DoubleClick = [&](qint64, qint64) { ++doubles; };
    struct Case {
        qint64 gap;
        int doubles;
    };
    for (const Case c : {Case{60, 1}, Case{61, 0}}) {
        SCOPED_TRACE(c.gap);
        doubles = 0;
        ticks.AddTicks(1000);
        Click(field->NativeField());
        ticks.AddTicks(c.gap);
        Click(field->NativeField());
        EXPECT_EQ(doubles, c.doubles);
    }
    ticks.AddTicks(1000);
    doubles = 0;
    // Presses 10 ticks apart: the first two make one double-click, and the third starts no second
    // one.
    for (int i = 0; i < 3; ++i) {
        Click(field->NativeField());
        ticks.AddTicks(10);
    }
    EXPECT_EQ(doubles, 1) << "a third quick press is not a second double-click";

    // When the owner's handler returns true it takes the press, and the two further presses add
    // nothing.
    field->MouseDown = [](qint64, qint64) { return true; };
    Click(field->NativeField());
    Click(field->NativeField());
    EXPECT_EQ(doubles, 1) << "a press the owner took is not counted";
}

TEST_F(TextFieldUndoTest, AKeyTheOwnerTakesNeverReachesTheField)
{
    // Returning true for "x" swallows that key, so only "a" and "b" are typed.
    field->KeyDown = [](const QString& key) { return key == "x"; };
    Type(field->NativeField(), "axb");
    EXPECT_EQ(field->Text(), "ab");
}

// The search ignores case. Each "a" in "banana" becomes "aa", giving "baanaanaa". A single replace
// changes only the first "an", at index 2, giving "ba" + "-" + "aanaa". An empty search string
// changes nothing.
TEST_F(TextFieldUndoTest, ReplaceOperations)
{
    field->SetText("banana");
    field->StyleReplaceAll("A", "aa");
    EXPECT_EQ(field->Text(), "baanaanaa");
    const std::size_t entries = field->UndoCount();
    field->StyleReplace("kiwi", "x");
    EXPECT_EQ(field->UndoCount(), entries) << "nothing found, nothing recorded";
    field->StyleReplace("AN", "-");
    EXPECT_EQ(field->Text(), "ba-aanaa");
    field->StyleReplaceAll("", "x");
    EXPECT_EQ(field->Text(), "ba-aanaa");
}

TEST_F(TextFieldUndoTest, LeavingTheFieldDropsTheSelection)
{
    QStringList seen;
    // The handlers record `HasFocus` as it is when they run: 1 inside `GotFocus`, 0 inside
    // `LostFocus`.
    field->GotFocus = [&] { seen << QString("got %1").arg(field->HasFocus); };
    field->LostFocus = [&] { seen << QString("lost %1").arg(field->HasFocus); };
    field->SetText("hello");
    window->Show();
    field->SetFocus();
    field->SetSelectionStart(1);
    field->SetSelectionLength(3);
    // Losing focus collapses the selection to its start, so length 3 becomes 0 and the start stays
    // at 1.
    field->_FocusOut();
    EXPECT_EQ(field->SelectionLength(), 0);
    EXPECT_EQ(field->SelectionStart(), 1);
    EXPECT_EQ(seen, (QStringList{"got 1", "lost 0"}));
}

} // namespace
