// The checkbox's setters raise Action exactly once per call; the framework's
// own notices reach the owner only outside the setters.
#include "ui/controls/forms/CheckboxTPX.h"

#include "forms_fixture.h"

#include <QCheckBox>
#include <stdexcept>

namespace {

// Each test places one checkbox and counts its Action calls.
class CheckboxTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        box = Place<CheckboxTPX>();
        box->Action = [this] { ++actions; };
    }

    CheckboxTPX* box = nullptr;
    int actions = 0;
};

TEST_F(CheckboxTest, EverySetterCallIsOneAction)
{
    struct Case {
        const char* name;
        int before;
        std::function<void(CheckboxTPX&)> set;
        int state;
        bool value;
    };
    // Each case sets a starting state, then calls one setter, and exactly one Action must follow,
    // even when the value does not change. SetValue(true) turns indeterminate into checked, and an
    // indeterminate box reports Value false.
    const std::vector<Case> cases = {
        {"value to the same value", CheckBox::Checked, [](CheckboxTPX& b) { b.SetValue(true); }, CheckBox::Checked,
         true},
        {"value true on indeterminate", CheckBox::Indeterminate, [](CheckboxTPX& b) { b.SetValue(true); },
         CheckBox::Checked, true},
        {"value false", CheckBox::Checked, [](CheckboxTPX& b) { b.SetValue(false); }, CheckBox::Unchecked, false},
        {"indeterminate again", CheckBox::Indeterminate, [](CheckboxTPX& b) { b.SetIndeterminate(); },
         CheckBox::Indeterminate, false},
        {"state", CheckBox::Unchecked, [](CheckboxTPX& b) { b.SetState(CheckBox::Indeterminate); },
         CheckBox::Indeterminate, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->SetState(c.before);
        actions = 0;
        c.set(*box);
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(box->State(), c.state);
        EXPECT_EQ(box->Value(), c.value);
    }
}

TEST_F(CheckboxTest, TheFrameworksOwnSettersAndClicksReachTheOwnerOnce)
{
    // Calls through the CheckBox base reference reach the same box, so the framework's setters
    // also give one Action each, even SetState(Checked) on a box that is already checked.
    CheckBox& framework = *box;
    framework.SetValue(true);
    EXPECT_EQ(actions, 1);
    framework.SetState(CheckBox::Checked);
    EXPECT_EQ(actions, 2) << "the framework notices every assignment";
    actions = 0;
    // The box is checked at this point, so the click unchecks it.
    box->NativeCheckBox()->click();
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(box->Value());
    box->SetIndeterminate();
    actions = 0;
    box->NativeCheckBox()->click();
    EXPECT_EQ(box->State(), CheckBox::Checked) << "a click on an indeterminate box checks it";
    EXPECT_EQ(actions, 1);
}

TEST_F(CheckboxTest, ANestedSetterLeavesTheOuterGuardInForce)
{
    QStringList seen;
    // The handler calls SetValue once from inside the first Action; the size check stops the
    // recursion after the second Action.
    box->Action = [&] {
        seen << QString("action paused=%1").arg(box->ActionPaused());
        if (seen.size() == 1) {
            box->SetValue(false);
            seen << QString("after inner paused=%1").arg(box->ActionPaused());
        }
    };
    box->SetValue(true);
    // The inner SetValue still raises its own Action, and the guard stays paused after it returns;
    // it is cleared only when the outer setter ends.
    EXPECT_EQ(seen, (QStringList{"action paused=1", "action paused=1", "after inner paused=1"}));
    EXPECT_FALSE(box->ActionPaused());
}

TEST_F(CheckboxTest, TheGuardIsRestoredWhenTheHandlerThrows)
{
    box->Action = [] { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(box->SetValue(true), std::runtime_error);
    // The exception passes out of SetValue, yet the guard is released, so the native click
    // afterwards still gives one Action.
    EXPECT_FALSE(box->ActionPaused());
    box->Action = [this] { ++actions; };
    box->NativeCheckBox()->click();
    EXPECT_EQ(actions, 1) << "a click still reaches the owner";
}

} // namespace
