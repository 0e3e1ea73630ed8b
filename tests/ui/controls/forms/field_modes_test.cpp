// The number, currency, Enter and address modes of the text field, and the
// same key filters and clean-up of the text area.
#include "ui/controls/forms/NumberFieldRules.h"
#include "ui/controls/forms/SafeAddress.h"
#include "ui/controls/forms/TextAreaUndo.h"
#include "ui/controls/forms/TextFieldUndo.h"

#include "forms_fixture.h"

#include <QLineEdit>
#include <QTextEdit>

namespace {

// The fields are in the order currency, number, decimal, empty, negative, plus, so brace
// initializers fill them from the left. For example, {false, true} turns on number mode only.
struct ModeSwitches {
    bool currency = false, number = false, decimal = false, empty = false, negative = false, plus = false;
};

// Copies the five switches that both controls share. The plus switch is not part of it.
template <class Control>
void Apply(Control& control, const ModeSwitches& m)
{
    control.CurrencyField = m.currency;
    control.NumberField = m.number;
    control.NumberFieldAllowDecimal = m.decimal;
    control.NumberFieldAllowEmpty = m.empty;
    control.NumberFieldAllowNegative = m.negative;
}

// The area is made single-line so that each case can be run on both controls alike.
class FieldModesTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        field = Place<TextFieldUndo>();
        area = Place<TextAreaUndo>();
        area->SetMultiLine(false);
    }

    // Only the text field gets NumberFieldAllowFirstPlus.
    void Set(const ModeSwitches& m)
    {
        Apply(*field, m);
        field->NumberFieldAllowFirstPlus = m.plus;
        Apply(*area, m);
    }

    TextFieldUndo* field = nullptr;
    TextAreaUndo* area = nullptr;
};

// Event_KeyDown returns true when the key is refused, so refused == false means the key passes.
TEST_F(FieldModesTest, KeyFiltersOfBothControls)
{
    struct Case {
        const char* name;
        ModeSwitches modes;
        QString text;
        int caret;
        QString key;
        bool refused;
    };
    const ModeSwitches currency{true};
    const ModeSwitches number{false, true};
    const ModeSwitches negative{false, true, false, false, true};
    const ModeSwitches decimal{false, true, true};
    // All switches are on, yet the minus is still refused, so currency mode decides over number
    // mode.
    const ModeSwitches both{true, true, true, false, true, true};
    // In currency mode only one point is let through, and no sign. A minus in negative mode passes
    // only at caret 0, even before an existing sign. Backspace and return pass, while code 127 is
    // refused.
    const std::vector<Case> cases = {
        {"currency digit", currency, "12", 2, "5", false},
        {"currency first point", currency, "12", 2, ".", false},
        {"currency second point", currency, "12.5", 4, ".", true},
        {"currency letter", currency, "", 0, "a", true},
        {"currency minus", currency, "", 0, "-", true},
        {"currency plus", currency, "", 0, "+", true},
        {"currency backspace", currency, "1", 1, "\x08", false},
        {"currency code 127", currency, "1", 1, "\x7f", true},
        {"number minus", number, "", 0, "-", true},
        {"number point", number, "", 0, ".", true},
        {"number code 127", number, "1", 1, "\x7f", true},
        {"number return", number, "1", 1, "\r", false},
        {"negative minus at 0", negative, "5", 0, "-", false},
        {"negative minus at 0 before a sign", negative, "-5", 0, "-", false},
        {"negative minus later", negative, "5", 1, "-", true},
        {"decimal point", decimal, "5", 1, ".", false},
        {"decimal second point", decimal, "5.", 2, ".", true},
        {"currency wins over number", both, "", 0, "-", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(c.modes);
        field->SetText(c.text);
        // The caret is set because the sign rules depend on its position.
        field->SetSelectionStart(c.caret);
        area->SetText(c.text);
        area->SetSelectionStart(c.caret);
        EXPECT_EQ(field->Event_KeyDown(c.key), c.refused) << "field";
        EXPECT_EQ(area->Event_KeyDown(c.key), c.refused) << "area";
    }
}

TEST_F(FieldModesTest, APlusPassesOnlyAtTheStartOfAFieldThatAllowsIt)
{
    // Number mode with the plus switch on, set on the text field only.
    Set({false, true, false, false, false, true});
    field->SetText("5");
    field->SetSelectionStart(0);
    EXPECT_FALSE(field->Event_KeyDown("+"));
    field->SetSelectionStart(1);
    // With the caret past the first character, the plus is refused.
    EXPECT_TRUE(field->Event_KeyDown("+"));
}

TEST_F(FieldModesTest, TypingIntoACurrencyFieldAndLeavingIt)
{
    Set({true});
    // The second point and the letter are refused as they are typed, which leaves "12.5".
    Type(field->NativeField(), "12.5.x");
    EXPECT_EQ(field->Text(), "12.5");
    // Focus in and then out, as a real focus change would do. The clean-up on leaving pads the
    // value to two decimals.
    field->_FocusIn();
    field->_FocusOut();
    EXPECT_EQ(field->Text(), "12.50");
}

TEST_F(FieldModesTest, CleanUpWhenTheControlIsLeft)
{
    struct Case {
        const char* name;
        ModeSwitches modes;
        QString text, cleaned;
    };
    // Currency mode gives two decimals and 0.00 for any non-number. With no options, number mode
    // drops the sign and the fraction ("-3.7" becomes "3"). With negatives allowed the same text
    // becomes "-4". Decimal mode shortens "7.0" to "7". An empty text becomes "0" unless empty is
    // allowed.
    const std::vector<Case> cases = {
        {"currency", {true}, "12.5", "12.50"},
        {"currency without a number", {true}, "abc", "0.00"},
        {"currency empty", {true}, "", "0.00"},
        {"number, no options", {false, true}, "-3.7", "3"},
        {"number, negative", {false, true, false, false, true}, "-3.7", "-4"},
        {"number, negative and decimal", {false, true, true, false, true}, "-3.7", "-3.7"},
        {"number, decimal, whole", {false, true, true}, "7.0", "7"},
        {"number, decimal", {false, true, true}, "2.5", "2.5"},
        {"number, empty allowed", {false, true, false, true}, "", ""},
        {"number, empty not allowed", {false, true}, "", "0"},
        {"neither mode", {}, "abc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(c.modes);
        field->SetText(c.text);
        area->SetText(c.text);
        field->_FocusIn();
        field->_FocusOut();
        area->_FocusIn();
        area->_FocusOut();
        EXPECT_EQ(field->Text(), c.cleaned);
        EXPECT_EQ(area->Text(), c.cleaned);
    }
}

TEST_F(FieldModesTest, AnEmptyTextThatStaysEmptyIsNotAssignedAgain)
{
    // In number mode with empty allowed, the empty text is valid as it is.
    Set({false, true, false, true});
    int changes = 0;
    field->TextChange = [&] { ++changes; };
    // Because the empty text needs no change, validating leaves it unassigned and raises no
    // TextChange.
    field->ValidateFieldTPX();
    EXPECT_EQ(changes, 0);
}

TEST_F(FieldModesTest, EnterCaptureRaisesActionAndInsertsNothing)
{
    int actions = 0;
    field->Action = [&] { ++actions; };
    field->CaptureEnterKey = true;
    field->SetText("x");
    field->SetSelectionStart(1);
    Press(field->NativeField(), Qt::Key_Return, "\r");
    // Both Return and the keypad Enter raise Action, and neither one adds to the text.
    Press(field->NativeField(), Qt::Key_Enter, "\r");
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(field->Text(), "x");

    // A KeyDown handler that returns true for the key takes it before the Enter capture can see
    // it.
    field->KeyDown = [](const QString& key) { return key == "\r"; };
    Press(field->NativeField(), Qt::Key_Return, "\r");
    EXPECT_EQ(actions, 2) << "the owner took the key first";
}

TEST_F(FieldModesTest, AReturnInASingleLineAreaRaisesActionTwice)
{
    int actions = 0;
    area->Action = [&] { ++actions; };
    area->SetText("abc");
    area->SetSelectionStart(3);
    // Clears the history so that the Return is the only edit.
    area->ResetHistory();
    // The single-line area takes the break out again and raises Action twice for a single Return.
    Press(area->NativeArea(), Qt::Key_Return, "\r");
    EXPECT_EQ(area->Text(), "abc") << "the break the area put in is taken off again";
    EXPECT_EQ(actions, 2);

    // Place never calls SetMultiLine(false), so this area stays multi-line. It keeps the break and
    // raises no Action.
    auto* multi = Place<TextAreaUndo>();
    multi->Action = [&] { ++actions; };
    Press(multi->NativeArea(), Qt::Key_Return, "\r");
    EXPECT_EQ(actions, 2) << "a multi-line area raises nothing";
    EXPECT_EQ(multi->Text(), "\n");
}

TEST_F(FieldModesTest, AddressesAreBuiltFromTheTextAndOnlyWebAndMailOnesPass)
{
    struct Case {
        QString text;
        std::optional<QString> address;
    };
    const std::vector<Case> cases = {
        {"me@example.com", "mailto:me%40example.com"},
        {"example.com/page", "http://example.com/page"},
        {"https://example.com/a?b=1", "https://example.com/a?b=1"},
        {"file:///etc/passwd", std::nullopt},
        {"javascript://alert(1)", std::nullopt},
        {"ftp://example.com", std::nullopt},
        {"exa mple.com", std::nullopt},
        {"http://", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(AddressForFieldText(c.text), c.address);
    }
}

TEST_F(FieldModesTest, AnAltClickOnAnAddressFieldOpensIt)
{
    auto* address = window->AddControl<TextFieldUndo>();
    // Set before _Open, which then shows the text underlined in blue.
    address->URLField = true;
    address->SetText("example.com");
    address->_Open();
    EXPECT_TRUE(address->Underline());
    EXPECT_EQ(address->TextColor(), QColor(0, 0, 255));

    Click(address->NativeField());
    EXPECT_TRUE(host.OpenedURLs.isEmpty()) << "a click without Alt is an ordinary click";
    keys.Alt = true;
    // The test clock is moved forward between clicks, so the clicks are spaced apart in time.
    ticks.AddTicks(1000);
    Click(address->NativeField());
    // Only the Alt-click opened anything, and it opened the address built from the text.
    EXPECT_EQ(host.OpenedURLs, QStringList{"http://example.com"});
    EXPECT_EQ(address->TextColor(), QColor(0, 0, 255));

    // A press that the owner takes is not a request to open the address.
    keys.Alt = false;
    ticks.AddTicks(1000);
    // A MouseDown handler that returns true takes the press, so nothing is opened.
    address->MouseDown = [](qint64, qint64) { return true; };
    Click(address->NativeField());
    EXPECT_EQ(host.OpenedURLs.size(), 1);

    address->MouseDown = nullptr;
    address->SetText("");
    keys.Alt = true;
    ticks.AddTicks(1000);
    Click(address->NativeField());
    EXPECT_EQ(host.OpenedURLs.size(), 1) << "an empty address field takes an ordinary click";
}

} // namespace
