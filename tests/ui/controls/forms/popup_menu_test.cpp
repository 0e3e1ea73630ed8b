// The popup menu's tagged rows and its selection by value with a fallback.
#include "ui/controls/forms/PopupMenuTPX.h"

#include "platform/runtime/Exceptions.h"

#include "forms_fixture.h"

namespace {

// Each test starts with a placed, opened popup menu that has no rows.
class PopupMenuTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        popup = Place<PopupMenuTPX>();
    }

    // Replaces all rows. Each row is added with false as its fourth argument, which keeps any & as
    // typed (see the last test).
    void Rows(const std::vector<std::pair<QString, Variant>>& rows)
    {
        popup->RemoveAllRows();
        for (const auto& [text, tag] : rows) popup->AddRowWithTagTPX(text, tag, nullptr, false);
    }

    PopupMenuTPX* popup = nullptr;
};

TEST_F(PopupMenuTest, SelectionByValueAndFallback)
{
    // value is searched by tag or by text. fallback is a second value to search when
    // fallbackIsValue is set, and a row index otherwise. selected is the row expected afterwards,
    // where -1 means none.
    struct Case {
        const char* name;
        std::vector<std::pair<QString, Variant>> rows;
        Variant value;
        bool byTag;
        Variant fallback;
        bool fallbackIsValue;
        int selected;
    };
    const std::vector<std::pair<QString, Variant>> numbered = {
        {"one", qint64(1)}, {"two", qint64(2)}, {"two again", qint64(2)}};
    const std::vector<std::pair<QString, Variant>> named = {{"Red", "r"}, {"Green", "g"}, {"Blue", "b"}};
    // Equal tags give the first of them. The text "3" matches the number tag 3, and matching by
    // text ignores case. With no match, a fallback index selects that row, while -1 or -2 clears
    // the earlier selection.
    const std::vector<Case> cases = {
        {"empty list, fallback value", {}, "x", true, "y", true, -1},
        {"empty list, fallback -1", {}, "x", true, qint64(-1), false, -1},
        {"empty list, fallback -2", {}, "x", true, qint64(-2), false, -1},
        {"first of equal tags", numbered, qint64(2), true, qint64(-2), false, 1},
        {"a text value meets a number tag", {{"a", qint64(1)}, {"b", qint64(3)}}, "3", true, qint64(-2), false, 1},
        {"no match, fallback -2", named, "x", true, qint64(-2), false, -1},
        {"no match, fallback index", named, "x", true, qint64(1), false, 1},
        {"by text, fallback text", named, "Purple", false, "blue", true, 2},
        {"by text ignores case", named, "GREEN", false, qint64(-2), false, 1},
        {"by tag, text tags", named, "b", true, qint64(-2), false, 2},
        {"first search: one numeric side is enough",
         {{"a", "x"}, {"b", qint64(0)}},
         "nothing",
         true,
         qint64(-2),
         false,
         1},
        {"fallback search: both sides must be numeric", {{"a", "x"}, {"b", qint64(5)}}, "zzz", true, "0", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows(c.rows);
        // Row 0 is selected first, so each case shows whether the call clears or keeps a
        // selection.
        if (!c.rows.empty()) popup->SetSelectedRowIndex(0);
        popup->SetPopupSelectionTPX(c.value, c.byTag, c.fallback, c.fallbackIsValue);
        EXPECT_EQ(popup->SelectedRowIndex(), c.selected);
    }
}

TEST_F(PopupMenuTest, AFallbackIndexOutsideTheRowsIsTheFrameworksError)
{
    Rows({{"a", qint64(1)}, {"b", qint64(2)}});
    // Past the int range too: cut to 32 bits these would name row 0, no row, row 1.
    const qint64 past = qint64(1) << 32;
    for (const qint64 index : {qint64(5), past, past - 1, -past + 1}) {
        SCOPED_TRACE(index);
        popup->SetSelectedRowIndex(1);
        // An index past the rows throws OutOfBoundsException, whether it is a small number or one
        // beyond 32 bits.
        EXPECT_THROW(popup->SetPopupSelectionTPX("x", true, index, false), OutOfBoundsException);
        EXPECT_EQ(popup->SelectedRowIndex(), 1) << "the selection stays";
    }
}

TEST_F(PopupMenuTest, RowsKeepTheirTagAndEscapeAmpersandsOnRequest)
{
    // With true as the fourth argument the & is doubled, and with false it is kept single.
    popup->AddRowWithTagTPX("Salt & Pepper", "sp", nullptr, true);
    popup->AddRowWithTagTPX("Salt & Pepper", qint64(7), nullptr, false);
    // A row may have an empty Variant as its tag.
    popup->AddRowWithTagTPX("Plain", Variant(), nullptr, true);
    EXPECT_EQ(popup->RowValueAt(0), "Salt && Pepper");
    EXPECT_EQ(popup->RowValueAt(1), "Salt & Pepper");
    EXPECT_EQ(popup->RowValueAt(2), "Plain");
    EXPECT_EQ(popup->RowTagAt(0).StringValue(), "sp");
    EXPECT_EQ(popup->RowTagAt(1).Int64Value(), 7);
    EXPECT_EQ(popup->SelectedRowIndex(), -1) << "adding rows selects none";
    // Setting an icon for row 0 leaves the row count at 3.
    popup->SetPopMenuIconTPX(0, nullptr);
    EXPECT_EQ(popup->RowCount(), 3);
}

} // namespace
