// Class names and the test against a class by name, up the chain of bases.
#include "platform/gui/ContainerControl.h"
#include "platform/gui/Label.h"
#include "platform/gui/Window.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {
// Adds nothing to Label, so the name it reports is its own, while every test by class name has to
// reach Label and the classes above it through its base.
class OwnLabel : public Label {
public:
    using Label::Label;
};
struct Extra {
    virtual ~Extra() = default;
};
// A second base that is not a control, so the test by name must follow every base and not just the
// first one.
class TwoBases : public ContainerControl, public Extra {
public:
    using ContainerControl::ContainerControl;
};
// Its lower-case name shows that ClassName keeps the spelling the class was declared with.
class wndSample : public Window {};
} // namespace

TEST(ClassRecord, AControlMatchesItsOwnClassAndEveryBaseIgnoringCase)
{
    EnsureTestRuntime();
    auto window = Window::New<wndSample>();
    auto* label = window->AddControl<OwnLabel>();
    auto* both = window->AddControl<TwoBases>();
    EXPECT_TRUE(label->IsA("Label"));
    EXPECT_TRUE(label->IsA("control"));
    EXPECT_FALSE(label->IsA("ContainerControl"));
    EXPECT_TRUE(both->IsA("ContainerControl"));
    EXPECT_TRUE(both->IsA("Extra"));
    EXPECT_EQ(label->ClassName(), "OwnLabel");
    EXPECT_EQ(window->ClassName(), "wndSample");
}
