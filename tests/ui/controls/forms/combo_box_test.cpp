// The combo box's history, which grows only by changes the framework did not
// report, and its context menu.
#include "ui/controls/forms/ComboBoxUndo.h"

#include "forms_fixture.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Each test places one combo box and logs LostFocus and every TextChanged, along with the text at
// that moment.
class ComboBoxTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        combo = Place<ComboBoxUndo>();
        combo->TextChanged = [this] { events << "TextChanged:" + combo->Text(); };
        combo->LostFocus = [this] { events << "LostFocus"; };
    }

    QStringList ContextMenu() { return ContextMenuOf(combo); }
    void Choose(const QString& row) { ChooseIn(combo, row); }

    // Leave gives the focus and then takes it away; the focus-out is when a changed text gets
    // recorded.
    void Leave()
    {
        combo->_FocusIn();
        combo->_FocusOut();
    }

    ComboBoxUndo* combo = nullptr;
    QStringList events;
};

TEST_F(ComboBoxTest, TypedChangesAreReportedButNotRecorded)
{
    // A fresh box holds one entry. A "~" on a menu row marks it disabled, so Undo is off while
    // there is nothing to undo.
    EXPECT_EQ(combo->UndoCount(), 1u);
    EXPECT_EQ(ContextMenu().first(), "~Undo");
    // Typing "ab" reports the text after each keystroke but adds no entry.
    Type(combo->NativeEdit(), "ab");
    Leave();
    EXPECT_EQ(events, (QStringList{"TextChanged:a", "TextChanged:ab", "LostFocus"}));
    EXPECT_EQ(combo->UndoCount(), 1u);
}

TEST_F(ComboBoxTest, ATextSetByCodeIsRecordedWhenTheFocusGoes)
{
    combo->SetText("first");
    Leave();
    combo->SetText("second");
    Leave();
    EXPECT_EQ(events, (QStringList{"TextChanged:first", "LostFocus", "TextChanged:second", "LostFocus"}));
    // Three entries: the starting empty text, "first" and "second". Each Undo steps back one text
    // and drops one entry, down to the single starting entry.
    EXPECT_EQ(combo->UndoCount(), 3u);
    EXPECT_EQ(ContextMenu().first(), "Undo");
    Choose("Undo");
    EXPECT_EQ(combo->Text(), "first");
    Choose("Undo");
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(combo->UndoCount(), 1u);
    EXPECT_EQ(ContextMenu().first(), "~Undo");
}

TEST_F(ComboBoxTest, AnUndoneTextIsNotRecordedAgainWhenTheFocusGoes)
{
    combo->SetText("first");
    Leave();
    Choose("Undo");
    EXPECT_EQ(combo->Text(), "");
    Leave();
    EXPECT_EQ(combo->UndoCount(), 1u) << "the restore is no new entry";
    EXPECT_EQ(ContextMenu().first(), "~Undo");
    EXPECT_EQ(events, (QStringList{"TextChanged:first", "LostFocus", "TextChanged:", "LostFocus"}))
        << "the restore is reported once, by the undo";
}

TEST_F(ComboBoxTest, ARowChosenFromTheListIsATextTheFrameworkDidNotReport)
{
    combo->AddRowWithTagTPX("Apples", "a");
    combo->AddRowWithTagTPX("Pears", "p");
    EXPECT_EQ(combo->Text(), "") << "adding rows leaves the text alone";
    // Selecting row 1 sets the text to "Pears" without a framework report, so leaving records it
    // as entry 1; the row keeps its tag "p".
    combo->SetSelectedRowIndex(1);
    Leave();
    EXPECT_EQ(combo->UndoCount(), 2u);
    EXPECT_EQ(combo->UndoEntry(1), "Pears");
    EXPECT_EQ(combo->RowTagAt(1).StringValue(), "p");
}

TEST_F(ComboBoxTest, ResetWithAnUnseenTextHoldsItTwice)
{
    // ResetHistory comes after SetText but before any focus-out, so the text has not been seen
    // yet. ForceCheckTextChanged then records it on top of the reset's own entry, which gives two
    // entries, and Undo returns to "typed".
    combo->SetText("typed");
    combo->ResetHistory();
    combo->ForceCheckTextChanged();
    EXPECT_EQ(combo->UndoCount(), 2u);
    Choose("Undo");
    EXPECT_EQ(combo->Text(), "typed");
    EXPECT_EQ(combo->UndoCount(), 1u);

    window->ResetUndo();
    EXPECT_EQ(combo->UndoCount(), 1u) << "the window's reset reaches the combo box";
}

TEST_F(ComboBoxTest, EditRowsWorkOnTheSelection)
{
    struct Case {
        const char* row;
        int start, length;
        QString clipboardBefore;
        QString text, clipboard;
        int selStart, selLength;
    };
    // Each case sets "hello world" and a selection, then chooses a row. Cut of 0..11 empties the
    // text into the clipboard; Copy of 6,5 copies "world"; Paste replaces "world" with "there";
    // Delete of 5,6 removes " world" and leaves the clipboard alone; Select All selects all 11
    // characters from 0.
    const std::vector<Case> cases = {
        {"Cut", 0, 11, "", "", "hello world", 0, 0},
        {"Copy", 6, 5, "", "hello world", "world", 6, 5},
        {"Paste", 6, 5, "there", "hello there", "there", 6, 5},
        {"Delete", 5, 6, "x", "hello", "x", 5, 0},
        {"Select All", 2, 0, "", "hello world", "", 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        combo->SetText("hello world");
        combo->SetSelectionStart(c.start);
        combo->SetSelectionLength(c.length);
        host.Clipboard = c.clipboardBefore;
        Choose(c.row);
        EXPECT_EQ(combo->Text(), c.text);
        EXPECT_EQ(host.Clipboard, c.clipboard);
        EXPECT_EQ(combo->SelectionStart(), c.selStart);
        EXPECT_EQ(combo->SelectionLength(), c.selLength);
    }
}

TEST_F(ComboBoxTest, ContextMenuEnabling)
{
    combo->SetText("");
    // With an empty text every row except Stop Speaking is disabled; "-" rows are separators, and
    // the indented rows belong to the Speech submenu.
    EXPECT_EQ(ContextMenu(), (QStringList{"~Undo", "-", "~Cut", "~Copy", "~Paste", "~Delete", "-", "~Select All", "-",
                                          "Speech>", "  ~Start Speaking", "  Stop Speaking"}));
    combo->SetText("abc");
    combo->SetSelectionStart(0);
    combo->SetSelectionLength(3);
    host.Clipboard = "x";
    // Rows 2 to 7: with all three characters selected and a clipboard text, Cut, Copy, Paste and
    // Delete are enabled, while Select All stays disabled because everything is already selected.
    EXPECT_EQ(ContextMenu().mid(2, 6), (QStringList{"Cut", "Copy", "Paste", "Delete", "-", "~Select All"}));
}

TEST_F(ComboBoxTest, SpeechSpeaksTheSelectionOrTheWholeText)
{
    combo->SetText("hello world");
    combo->SetSelectionStart(0);
    // With selection length 0 the whole text is spoken; with length 5 only "hello" is.
    Choose("Start Speaking");
    combo->SetSelectionLength(5);
    Choose("Start Speaking");
    Choose("Stop Speaking");
    EXPECT_EQ(speech.Said, (QStringList{"!hello world", "!hello", "! "}));
}

TEST_F(ComboBoxTest, AClickTakesTheFocusFirstAndAContextualClickShowsTheMenuOnce)
{
    QStringList seen;
    combo->GotFocus = [&] { seen << "GotFocus"; };
    combo->MouseDown = [&](qint64, qint64) {
        seen << "MouseDown";
        return false;
    };
    // A plain press gives the focus before MouseDown is raised.
    combo->_MousePressed(2, 2, false);
    EXPECT_EQ(seen, (QStringList{"GotFocus", "MouseDown"}));

    // menus.Choice makes the shown menu pick Select All. The contextual press returns true, shows
    // the menu once, selects all three characters and raises no MouseDown.
    menus.Choice = "Select All";
    combo->SetText("abc");
    EXPECT_TRUE(combo->_MousePressed(2, 2, true));
    EXPECT_EQ(menus.Count, 1);
    EXPECT_EQ(combo->SelectionLength(), 3);
    EXPECT_EQ(seen.size(), 2) << "a contextual click raises no MouseDown";
}

} // namespace
