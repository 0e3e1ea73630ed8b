// The date field: its display by the short-date settings, the segment keys and
// clicks, digits typed into a segment, and stepping with carries.
#include "ui/controls/forms/DateFieldTPX.h"

#include "forms_fixture.h"

#include <QLineEdit>

#include <gmock/gmock.h>

namespace {

// Builds the settings from a separator, one zero-padding flag and an ordering code. The first
// test's cases show the ordering codes: "1" gives day.month.year, "0" gives month/day/year and "2"
// gives year-month-day.
ShortDateSettings Settings(const char* separator, bool zeros, const char* ordering)
{
    // Both middle fields get the same "1" or "0" from the one flag, so these tests never set them
    // apart.
    return {separator, zeros ? "1" : "0", zeros ? "1" : "0", ordering};
}

// Every test here starts with a placed, opened field under dotted, zero-padded, day-first settings
// (for example "31.05.2023"), and counts each DateChanged the field raises.
class DateFieldTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        shortDate.Settings = Settings(".", true, "1");
        field = Place<DateFieldTPX>();
        // Only Show resets this counter, so a test that skips Show also counts whatever setting
        // the date raised.
        field->DateChanged = [this] { ++changes; };
    }

    // The field shows the date, focused, with the segment selected.
    void Show(int year, int month, int day, qint64 segment = DateFieldTPX::SegmentDay)
    {
        // The fixed time of day 13:45:30 lets later tests check that typing and stepping leave the
        // hour and minute alone.
        field->SetCurrentDate(DateTime(year, month, day, 13, 45, 30, 0));
        field->SetFocus();
        field->UpdateDateDisplay(segment);
        // Reset after the setup calls, so only the edits made by the test itself are counted.
        changes = 0;
    }

    // Calls the field's key handler directly with the key's text, with no Qt event involved.
    void Key(const QString& key) { field->_KeyDown(key); }

    // Dereferences the optional date, so it is only used while the field holds one. The result is
    // in year-month-day form, for example "2023-05-31".
    QString Date() const { return field->GetCurrentDate()->SQLDate(); }

    FixedShortDate shortDate;
    DateFieldTPX* field = nullptr;
    int changes = 0;
};

// The text and the start offset of each segment both follow the settings. For example, "5/31/2023"
// has the month at 0, the day at 2 and the year at 5.
TEST_F(DateFieldTest, TheTextFollowsTheShortDateSettings)
{
    struct Case {
        ShortDateSettings settings;
        QString text;
        qint64 dayStart, monthStart, yearStart;
    };
    const std::vector<Case> cases = {
        {Settings(".", true, "1"), "31.05.2023", 0, 3, 6},
        {Settings("/", false, "0"), "5/31/2023", 2, 0, 5},
        {Settings("-", true, "2"), "2023-05-31", 8, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        shortDate.Settings = c.settings;
        field->SetCurrentDate(DateTime(2023, 5, 31));
        EXPECT_EQ(field->Text(), c.text);
        EXPECT_EQ(field->iPositionDayStart, c.dayStart);
        EXPECT_EQ(field->iPositionMonthStart, c.monthStart);
        EXPECT_EQ(field->iPositionYearStart, c.yearStart);
    }
    // With no settings, month and day are shown unpadded while the year is still padded to four
    // digits: year 235 shows as "0235".
    shortDate.Settings.reset();
    field->SetCurrentDate(DateTime(235, 5, 3));
    EXPECT_EQ(field->Text(), "5/3/0235") << "without settings: month, day, year with slashes";
}

TEST_F(DateFieldTest, OpeningShowsTodayWithNoSegmentSelected)
{
    int opens = 0;
    // Added without Place, so that the _Open below is the first open and is the call under test.
    auto* opened = window->AddControl<DateFieldTPX>();
    opened->Open = [&] { ++opens; };
    // Read on both sides of the open, so a run across midnight still knows
    // which days count as today.
    const QString before = DateTime::Now().SQLDate();
    opened->_Open();
    const QString after = DateTime::Now().SQLDate();
    EXPECT_EQ(opens, 1);
    ASSERT_TRUE(opened->GetCurrentDate());
    EXPECT_THAT(opened->GetCurrentDate()->SQLDate(), ::testing::AnyOf(before, after));
    // After opening, nothing is selected and iLastFrameType is 0.
    EXPECT_EQ(opened->SelectionLength(), 0);
    EXPECT_EQ(opened->iLastFrameType, 0);
    EXPECT_TRUE(opened->AcceptTabs());
    // Only the handler assigned above counts as implemented; DateChanged was never assigned on
    // this control.
    EXPECT_TRUE(opened->IsEventImplemented("open"));
    EXPECT_FALSE(opened->IsEventImplemented("DateChanged"));
}

TEST_F(DateFieldTest, SegmentKeysMoveAndStopAtTheEnds)
{
    field->SetCurrentDate(DateTime(2023, 5, 31));
    field->SetFocus();
    // In the day-first layout the day is the first segment, so gaining the focus selects "31".
    EXPECT_EQ(field->GetSelectedText(), "31") << "the first segment is selected with the focus";
    struct Step {
        QString key;
        bool shift;
        bool handled;
        QString selected;
    };
    const QString tab = "\t", left = "\x1c", right = "\x1d";
    // Tab and the arrow keys move between segments. A Tab past either end returns false so it can
    // travel on, while an arrow at either end is still handled. Letters, backspace and the
    // separator are swallowed without changing anything. The three control keys tried here are
    // never handled.
    const std::vector<Step> steps = {
        {tab, false, true, "05"},     {tab, false, true, "2023"},   {tab, false, false, "2023"},
        {right, false, true, "2023"}, {left, false, true, "05"},    {tab, true, true, "31"},
        {tab, true, false, "31"},     {left, false, true, "31"},    {"\x1b", false, false, "31"},
        {"\r", false, false, "31"},   {"\x03", false, false, "31"}, {"a", false, true, "31"},
        {"\x08", false, true, "31"},  {".", false, true, "31"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(QString("key %1 shift %2").arg(int(s.key.at(0).unicode())).arg(s.shift).toStdString());
        // The held-Shift flag is set for each step, because a Tab's direction comes from it when
        // the key reaches _KeyDown directly.
        keys.Shift = s.shift;
        EXPECT_EQ(field->_KeyDown(s.key), s.handled);
        EXPECT_EQ(field->GetSelectedText(), s.selected);
    }
    EXPECT_EQ(field->Text(), "31.05.2023") << "no key edits the text";
}

TEST_F(DateFieldTest, ShiftTabGoesBackByTheShiftOfTheKeyPressItself)
{
    // Shift is up again by the time the key is handled: the key press's own
    // modifiers decide.
    keys.Shift = false;
    Show(2023, 5, 31, DateFieldTPX::SegmentYear);
    // Shift is held only in this event's modifiers (keys.Shift is false), yet the selection still
    // moves back from the year to the month.
    Press(field->NativeField(), Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(field->GetSelectedText(), "05");
    Press(field->NativeField(), Qt::Key_Tab, "\t");
    keys.Shift = true;
    // Here Shift is reported as held but the event carries no modifier. A forward Tab at the year
    // is expected to stay at "2023" instead of going back to the month.
    Press(field->NativeField(), Qt::Key_Tab, "\t");
    EXPECT_EQ(field->GetSelectedText(), "2023") << "a Tab without Shift goes forward";
}

TEST_F(DateFieldTest, DigitsAreTypedIntoTheSegmentFromTheRight)
{
    // dates holds the expected date after each digit, in the same order as the digits in typed.
    struct Case {
        const char* name;
        QDate start;
        qint64 segment;
        QString typed;
        QStringList dates; // after each digit
    };
    using S = DateFieldTPX::Segment;
    // A digit enters from the right of the segment. Day 31 with 4 gives 14. When the shifted value
    // is not a valid day or month, the digit alone is used: day 05 with 1 gives 01, and February
    // 29 is refused in 2023, giving 09. Month 00 comes out as 01, and a day past the month's end
    // is cut to its last day: 31 January with month 02 gives 28 February.
    const std::vector<Case> cases = {
        {"day 05, 1 then 2", {2023, 5, 5}, S::SegmentDay, "12", {"2023-05-01", "2023-05-12"}},
        {"day 31, 4", {2023, 5, 31}, S::SegmentDay, "4", {"2023-05-14"}},
        {"day 12 of February, 9, common year", {2023, 2, 12}, S::SegmentDay, "9", {"2023-02-09"}},
        {"day 12 of February, 9, leap year", {2024, 2, 12}, S::SegmentDay, "9", {"2024-02-29"}},
        {"day 11, 1 keeps 11", {2023, 5, 11}, S::SegmentDay, "1", {"2023-05-11"}},
        {"month 01 on 31 January, 2", {2023, 1, 31}, S::SegmentMonth, "2", {"2023-12-31"}},
        {"month 01 on 31 January, 0 then 2", {2023, 1, 31}, S::SegmentMonth, "02", {"2023-10-31", "2023-02-28"}},
        {"month, leap year", {2024, 1, 31}, S::SegmentMonth, "02", {"2024-10-31", "2024-02-29"}},
        {"month 10, 0", {2023, 10, 15}, S::SegmentMonth, "0", {"2023-01-15"}},
        {"year 2023, 1 9 9 9",
         {2023, 6, 1},
         S::SegmentYear,
         "1999",
         {"0231-06-01", "2319-06-01", "3199-06-01", "1999-06-01"}},
        {"29 February 2024, 3", {2024, 2, 29}, S::SegmentYear, "3", {"0243-02-28"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.start.year(), c.start.month(), c.start.day(), c.segment);
        for (int i = 0; i < c.typed.size(); ++i) {
            EXPECT_TRUE(field->_KeyDown(c.typed.mid(i, 1)));
            EXPECT_EQ(Date(), c.dates[i]);
        }
        // The day 11 case counts a change even though the date does not move, so each accepted
        // digit raises DateChanged.
        EXPECT_EQ(changes, c.typed.size()) << "every accepted digit is a change";
        EXPECT_EQ(field->iLastFrameType, c.segment) << "the segment stays selected";
    }
    Show(2023, 6, 1, DateFieldTPX::SegmentYear);
    Key("1");
    // The year segment keeps four digits after the shift, so typing 1 into 2023 shows "0231".
    EXPECT_EQ(field->GetSelectedText(), "0231") << "shown with four digits";
    EXPECT_EQ(field->GetCurrentDate()->Hour(), 13) << "the time of day survives typing";
}

TEST_F(DateFieldTest, StepsCarryAcrossMonthAndYearEnds)
{
    struct Case {
        QDate start;
        qint64 segment;
        bool up;
        QString date;
    };
    using S = DateFieldTPX::Segment;
    // Steps carry into the neighbouring month or year instead of wrapping inside the segment. A
    // day past the new month's end is cut: 29 February 2024 plus one year gives 28 February 2025.
    const std::vector<Case> cases = {
        {{2023, 12, 31}, S::SegmentDay, true, "2024-01-01"},   {{2024, 1, 15}, S::SegmentMonth, false, "2023-12-15"},
        {{2023, 12, 15}, S::SegmentMonth, true, "2024-01-15"}, {{2024, 2, 29}, S::SegmentYear, true, "2025-02-28"},
        {{2023, 3, 1}, S::SegmentDay, false, "2023-02-28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toStdString());
        Show(c.start.year(), c.start.month(), c.start.day(), c.segment);
        if (c.up)
            field->Up();
        else
            field->Down();
        EXPECT_EQ(Date(), c.date);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(field->iLastFrameType, c.segment);
        EXPECT_EQ(field->GetCurrentDate()->Minute(), 45);
    }
}

TEST_F(DateFieldTest, FractionsOfASecondSurviveSteppingButNotTyping)
{
    // Half a second (500000000 ns) is set, so that keeping or losing it can be seen.
    field->SetCurrentDate(DateTime(2023, 5, 30, 8, 9, 10, 500000000));
    field->SetFocus();
    field->Up();
    EXPECT_EQ(field->GetCurrentDate()->Nanosecond(), 500000000);
    Key("1");
    // Typing a digit rebuilds the date with zero nanoseconds but keeps the whole seconds (10).
    EXPECT_EQ(field->GetCurrentDate()->Nanosecond(), 0);
    EXPECT_EQ(field->GetCurrentDate()->Second(), 10);
}

TEST_F(DateFieldTest, UpWithoutTheFocusTakesItAndStepsTheDay)
{
    field->SetCurrentDate(DateTime(2023, 5, 30));
    // SetCurrentDate alone does not give the field the focus.
    ASSERT_FALSE(field->HasFocus);
    field->Up();
    EXPECT_TRUE(field->HasFocus);
    EXPECT_EQ(Date(), "2023-05-31");
    // After taking the focus, Up works on the day segment, which is the first segment in this
    // layout.
    EXPECT_EQ(field->GetSelectedText(), "31");
}

TEST_F(DateFieldTest, AClickSelectsTheSegmentAtOrNextToIt)
{
    // Month-first with slashes and no padding gives "5/31/2023", where the day starts at offset 2.
    shortDate.Settings = Settings("/", false, "0");
    field->SetCurrentDate(DateTime(2023, 5, 31));
    window->Show();
    QLineEdit* edit = field->NativeField();
    edit->resize(200, 24);
    field->SetAlignment(1);
    // A click between the first slash and the 3.
    int x = 0;
    while (x < 200 && field->CharacterPosition(x, 12) != 2) ++x;
    // Makes sure the scan found an x inside the 200-pixel-wide widget that maps to character 2;
    // otherwise the click below would test nothing.
    ASSERT_LT(x, 200);
    // Character 2 is the boundary between the slash and the day, and the click still selects the
    // whole day.
    Click(edit, QPoint(x, 12));
    EXPECT_TRUE(field->HasFocus);
    EXPECT_EQ(field->GetSelectedText(), "31");
    field->UpdateDateDisplay(DateFieldTPX::SegmentYear);
    // A selection start set inside or beside a segment is widened to that segment. Offset 2 gives
    // the day, and offset 7 falls inside "2023", which starts at 5.
    field->SetSelectionStart(2);
    EXPECT_EQ(field->GetSelectedText(), "31") << "a selection made in the field widens to the segment";
    field->SetSelectionStart(7);
    EXPECT_EQ(field->GetSelectedText(), "2023");
}

TEST_F(DateFieldTest, WithoutADateTheTextIsEmptyAndOnlyPassingKeysPass)
{
    Show(2023, 5, 31);
    // Clearing the date empties the text.
    field->SetCurrentDate(std::nullopt);
    EXPECT_EQ(field->Text(), "");
    EXPECT_FALSE(field->GetCurrentDate().has_value());
    // These keys go unhandled even without a date, while digits, letters and the other key below
    // are taken and still leave the text empty.
    for (const QString key : {"\t", "\x1b", "\r", "\x03"}) EXPECT_FALSE(field->_KeyDown(key));
    for (const QString key : {"1", "a", "\x1e"}) EXPECT_TRUE(field->_KeyDown(key));
    EXPECT_EQ(field->Text(), "");
}

TEST_F(DateFieldTest, TheDateIsCopiedInAndOut)
{
    field->SetCurrentDate(DateTime(2023, 5, 31));
    // Changing this copy must not reach the field's date, which stays "2023-05-31".
    std::optional<DateTime> copy = field->GetCurrentDate();
    *copy = copy->AddDays(3);
    EXPECT_EQ(Date(), "2023-05-31");
}

TEST_F(DateFieldTest, EditCommandsDoNothingButUndoShowsTheEarlierText)
{
    auto* opened = window->AddControl<DateFieldTPX>();
    // Text set before opening becomes the earlier state that the undo brings back.
    opened->SetText("before");
    // Opening replaces "before" with today's date, as the opening test shows, so shown holds that
    // date text.
    opened->_Open();
    const QString shown = opened->Text();
    opened->SetFocus();
    // A clipboard holding digits would visibly change the text if a paste were ever applied.
    host.Clipboard = "2000";
    for (const char* item : {"EditCut", "EditPaste", "EditClear", "EditSelectAll"}) {
        // Each edit command reports itself handled, yet the date text stays as it was.
        EXPECT_TRUE(opened->HandleMenu(item)) << item;
        EXPECT_EQ(opened->Text(), shown) << item;
    }
    opened->HandleMenu("EditUndo");
    EXPECT_EQ(opened->Text(), "before");
    // Redisplaying with no segment brings back the date text, so the undo changed only the text
    // and not the field's date.
    opened->UpdateDateDisplay(DateFieldTPX::SegmentNone);
    EXPECT_EQ(opened->Text(), shown);
}

TEST_F(DateFieldTest, LeavingTheFieldSelectsNothing)
{
    Show(2023, 5, 31, DateFieldTPX::SegmentMonth);
    // Leaving the field resets the selection to offset 0, length 0, with no segment kept, and
    // leaves the text unchanged.
    field->_FocusOut();
    EXPECT_EQ(field->SelectionLength(), 0);
    EXPECT_EQ(field->SelectionStart(), 0);
    EXPECT_EQ(field->iLastFrameType, 0);
    EXPECT_EQ(field->Text(), "31.05.2023");
}

} // namespace
