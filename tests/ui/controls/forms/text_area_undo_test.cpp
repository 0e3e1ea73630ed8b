// The text area's history (text, styles and alignments together), its
// commands from the context menu and the menu bar, and its selection.
#include "ui/controls/forms/TextAreaUndo.h"

#include "forms_fixture.h"

#include <QTextEdit>

namespace {

// The area is made single-line before _Open, so history is kept from the start. A multi-line area
// records only its opening state, as the second test shows.
class TextAreaUndoTest : public FormsTest {
protected:
    TextAreaUndo* area = nullptr;

    void SetUp() override
    {
        FormsTest::SetUp();
        area = window->AddControl<TextAreaUndo>();
        area->SetMultiLine(false);
        area->_Open();
    }

    QStringList ContextMenu() { return ContextMenuOf(area); }
    void Choose(const QString& row) { ChooseIn(area, row); }
};

TEST_F(TextAreaUndoTest, ASingleLineAreaKeepsTheLast21States)
{
    // Thirty keys give thirty-one states, counting the empty start, and only the last 21 are kept:
    // the texts of lengths 10 through 30.
    const QString typed = "abcdefghijklmnopqrstuvwxyz1234";
    Type(area->NativeArea(), typed);
    ASSERT_EQ(area->Text(), typed);
    EXPECT_EQ(area->UndoCount(), 21u);
    EXPECT_EQ(area->UndoEntry(0), typed.left(10));
    // More undos than entries stop at the oldest kept state, with the caret at its end (10).
    for (int i = 0; i < 25; ++i) area->HandleMenu("EditUndo");
    EXPECT_EQ(area->Text(), typed.left(10));
    EXPECT_EQ(area->SelectionStart(), 10);
}

TEST_F(TextAreaUndoTest, AMultiLineAreaRecordsNothingAndKeepsItsLineBreaks)
{
    // AddControl with no SetMultiLine(false) leaves the area multi-line, and its text is set
    // before it opens.
    auto* multi = window->AddControl<TextAreaUndo>();
    multi->SetText("abc");
    multi->_Open();
    multi->SetSelectionStart(3);
    Type(multi->NativeArea(), "x");
    Press(multi->NativeArea(), Qt::Key_Return, "\r");
    Type(multi->NativeArea(), "y");
    Press(multi->NativeArea(), Qt::Key_Return, "\r");
    EXPECT_TRUE(multi->Text().endsWith("\n"));
    // Typed text and breaks add nothing past the opening state.
    EXPECT_EQ(multi->UndoCount(), 1u);
    // The Undo row is still offered even though nothing can be undone.
    EXPECT_EQ(ContextMenuOf(multi).first(), "~Undo");
}

TEST_F(TextAreaUndoTest, APastedLineBreakIsCutWithTwoEntriesAndOneAction)
{
    int actions = 0, changes = 0;
    area->Action = [&] { ++actions; };
    area->TextChange = [&] { ++changes; };
    // In a single-line area, the pasted line break is taken off after the paste.
    host.Clipboard = "pasted\r\n";
    area->HandleMenu("EditPaste");
    EXPECT_EQ(area->Text(), "pasted");
    EXPECT_EQ(area->SelectionStart(), 6);
    // The history holds three entries: the empty start, the pasted text with its break, and the
    // text with the break cut. The paste raises TextChange twice and Action once.
    EXPECT_EQ(area->UndoCount(), 3u);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(actions, 1);
    // The restored entry still has the break, so it is cut again and Action is raised again.
    area->HandleMenu("EditUndo");
    EXPECT_EQ(area->Text(), "pasted");
    EXPECT_EQ(actions, 2) << "the restored entry loses its break again";
    area->HandleMenu("EditUndo");
    EXPECT_EQ(area->Text(), "");
}

TEST_F(TextAreaUndoTest, AfterAnUndoRetypingTheUndoneTextIsNotRecorded)
{
    area->SetText("a");
    area->HandleMenu("EditUndo");
    // Setting the text that was just undone does not add an entry.
    area->SetText("a");
    EXPECT_EQ(area->UndoCount(), 1u);
}

TEST_F(TextAreaUndoTest, AStyledAreaGetsItsStylesBackWithAnUndo)
{
    auto* styled = window->AddControl<TextAreaUndo>();
    styled->SetMultiLine(false);
    // Styled and set before opening, so the opening state is plain "bold" with no bold style.
    styled->SetAllowStyledText(true);
    styled->SetText("bold");
    styled->_Open();
    styled->SelectAll();
    styled->SetSelBold(true);
    EXPECT_TRUE(styled->SelBold());
    styled->SetSelectionStart(4);
    // Typing adds the second entry, after the bold one.
    Type(styled->NativeArea(), "!");
    ASSERT_EQ(styled->UndoCount(), 2u);
    styled->SetText("plain");
    // Two undos go back through the styled entries to the opening state, which restores the text
    // together with its lack of bold.
    styled->HandleMenu("EditUndo");
    styled->HandleMenu("EditUndo");
    EXPECT_EQ(styled->Text(), "bold");
    styled->SelectAll();
    EXPECT_FALSE(styled->SelBold()) << "the opening state had no bold";
}

TEST_F(TextAreaUndoTest, DisableUndoKeepsNoHistoryAndOffersNoUndoRow)
{
    auto* plain = window->AddControl<TextAreaUndo>();
    // Set before _Open, so no history is kept from the start and the menu's first row is a
    // separator instead of Undo.
    plain->DisableUndo = true;
    plain->SetMultiLine(false);
    plain->_Open();
    plain->SetText("x");
    plain->ResetHistory();
    EXPECT_EQ(plain->UndoCount(), 0u);
    EXPECT_EQ(ContextMenuOf(plain).first(), "-");
}

TEST_F(TextAreaUndoTest, AReadOnlyAreaNeverChangesThroughItsMenus)
{
    area->SetText("one two");
    area->SetReadOnly(true);
    area->SetSelectionStart(0);
    area->SetSelectionLength(3);
    host.Clipboard = "pasted";
    // A read-only area still lists its edit rows in the context menu.
    EXPECT_EQ(ContextMenu().mid(0, 6), (QStringList{"~Undo", "-", "~Cut", "Copy", "~Paste", "~Delete"}));
    for (const char* row : {"Undo", "Cut", "Paste", "Delete"}) Choose(row);
    for (const char* item : {"EditUndo", "EditCut", "EditPaste", "EditClear"}) area->HandleMenu(item);
    EXPECT_EQ(area->Text(), "one two");
    // The clipboard still holds its earlier text, so Cut did not take the selection.
    EXPECT_EQ(host.Clipboard, "pasted");
    Choose("Copy");
    // Copy still works, and it takes the selected "one".
    EXPECT_EQ(host.Clipboard, "one");
}

TEST_F(TextAreaUndoTest, MenuBarCommandsChangeTheTextAsRecordedEdits)
{
    area->SetText("hello world");
    // Clears the history so that the cut is the first recorded edit.
    area->ResetHistory();
    area->SetSelectionStart(5);
    area->SetSelectionLength(6);
    area->HandleMenu("EditCut");
    EXPECT_EQ(area->Text(), "hello");
    EXPECT_EQ(host.Clipboard, " world");
    area->HandleMenu("EditUndo");
    EXPECT_EQ(area->Text(), "hello world");
    area->SelectAll();
    area->HandleMenu("EditClear");
    EXPECT_EQ(area->Text(), "");
    area->SetText("abc");
    area->HandleMenu("EditSelectAll");
    EXPECT_EQ(area->SelectionLength(), 3);
    area->HandleMenu("SpeechStartSpeaking");
    area->HandleMenu("SpeechStopSpeaking");
    // The speech seam records one entry for starting and one for stopping.
    EXPECT_EQ(speech.Said, (QStringList{"!abc", "! "}));
}

TEST_F(TextAreaUndoTest, TheSelectionIsDroppedOrKeptOnLeaving)
{
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        area->SetText("hello");
        area->SetKeepSelectionOnLosingFocus(keep);
        area->SetSelectionStart(1);
        area->SetSelectionLength(3);
        area->_FocusIn();
        area->_FocusOut();
        // Leaving keeps the selection start either way, and drops the length unless keeping is on.
        EXPECT_EQ(area->SelectionStart(), 1);
        EXPECT_EQ(area->SelectionLength(), keep ? 3 : 0);
    }
    area->SetSelectionStart(1);
    area->SetSelectionLength(2);
    // Restoring brings back the saved start 1 and length 2, which select "el".
    area->SaveSelectionTPX();
    area->SetSelectionStart(4);
    area->RestoreSelectionTPX();
    EXPECT_EQ(area->SelectedText(), "el");
}

TEST_F(TextAreaUndoTest, SelectionStylesNeedASelection)
{
    area->SetAllowStyledText(true);
    area->SetText("abc");
    area->SetSelectionStart(1);
    // With only a caret and no selection, nothing is bolded.
    area->SetSelBold(true);
    EXPECT_FALSE(area->SelBold());
    area->SelectAll();
    EXPECT_FALSE(area->SelBold()) << "assigning with no selection changed nothing";
    area->SetSelBold(true);
    area->SetSelItalic(true);
    EXPECT_TRUE(area->SelBold());
    EXPECT_TRUE(area->SelItalic());
    EXPECT_FALSE(area->SelUnderline());
}

TEST_F(TextAreaUndoTest, ParagraphAlignmentCodes)
{
    area->SetMultiLine(true);
    area->SetAllowStyledText(true);
    area->SetText("one\ntwo\nthree");
    area->SetParagraphAlignment(1, TextArea::AlignCenter);
    area->SetParagraphAlignment(2, TextArea::AlignCenter);
    // Codes apply to paragraphs in order: 2 gives right and 0 gives left. Paragraphs past the list
    // keep their alignment, and the list is not kept afterwards.
    area->SetParaghraphAlignments({2, 0});
    EXPECT_EQ(area->ParagraphAlignment(0), TextArea::AlignRight);
    EXPECT_EQ(area->ParagraphAlignment(1), TextArea::AlignLeft);
    EXPECT_EQ(area->ParagraphAlignment(2), TextArea::AlignCenter) << "a paragraph past the codes is left alone";
    EXPECT_TRUE(area->ParaghraphAlignments().empty());
}

TEST_F(TextAreaUndoTest, ReplaceOperations)
{
    area->SetText("banana");
    area->StyleReplaceAll("a", "aa");
    EXPECT_EQ(area->Text(), "baanaanaa");
    // A text that is not found leaves the area unchanged.
    area->StyleReplace("kiwi", "x");
    EXPECT_EQ(area->Text(), "baanaanaa");
}

TEST_F(TextAreaUndoTest, TwoPressesWithin60TicksAreADoubleClick)
{
    int doubles = 0;
    area->DoubleClick = [&](qint64, qint64) { ++doubles; };
    // Presses are spaced 60, 10, 100 and 61 ticks apart on the test clock, and only one pair among
    // them counts as a double click.
    area->_MousePressed(1, 1);
    ticks.AddTicks(60);
    area->_MousePressed(1, 1);
    ticks.AddTicks(10);
    area->_MousePressed(1, 1);
    ticks.AddTicks(100);
    area->_MousePressed(1, 1);
    ticks.AddTicks(61);
    area->_MousePressed(1, 1);
    EXPECT_EQ(doubles, 1);
}

} // namespace
