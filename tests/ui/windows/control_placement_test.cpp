// The one way a window or a panel places a control: name, bounds, the edges
// it keeps its distance to, and what that means when the holder is resized.
#include "platform/gui/ContainerControl.h"
#include "platform/gui/Label.h"
#include "ui/windows/ControlPlacement.h"
#include "windows_fixture.h"

namespace {

struct Spot {
    int left, top, width, height;
    bool operator==(const Spot&) const = default;
};

Spot SpotOf(const Control& control) { return {control.Left(), control.Top(), control.Width(), control.Height()}; }

void PrintTo(const Spot& s, std::ostream* os) { *os << s.left << ',' << s.top << ' ' << s.width << 'x' << s.height; }

class ControlPlacement : public WindowsTest {};

// A control at 10,20 30x40 in a 200x100 panel that grows by 50 across and 30 down.
TEST_F(ControlPlacement, EachNamedAnchorKeepsItsEdgesWhenTheHolderIsResized)
{
    struct Case {
        const char* anchor;
        Anchors anchors;
        Spot after;
    };
    const Case cases[] = {
        {"TopLeft", Anchor::TopLeft, {10, 20, 30, 40}},
        {"TopRight", Anchor::TopRight, {60, 20, 30, 40}},
        {"TopAcross", Anchor::TopAcross, {10, 20, 80, 40}},
        {"BottomLeft", Anchor::BottomLeft, {10, 50, 30, 40}},
        {"BottomRight", Anchor::BottomRight, {60, 50, 30, 40}},
        {"BottomAcross", Anchor::BottomAcross, {10, 50, 80, 40}},
        {"Fill", Anchor::Fill, {10, 20, 80, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        auto window = Window::New<WindowTPX>();
        auto* panel = window->AddControl<ContainerControl>();
        Place(*panel, "panel", {0, 0, 200, 100}, Anchor::TopLeft);
        auto* label = AddPlaced<Label>(*panel, "lblPlaced", {10, 20, 30, 40}, c.anchors);
        EXPECT_EQ(SpotOf(*label), (Spot{10, 20, 30, 40}));
        EXPECT_EQ(label->Name(), "lblPlaced");
        EXPECT_EQ(panel->ControlNamed("lblPlaced"), label);

        panel->SetWidth(250);
        panel->SetHeight(130);
        EXPECT_EQ(SpotOf(*label), c.after);
    }
}

TEST_F(ControlPlacement, AControlOfTheWindowFollowsTheWindowsContent)
{
    auto window = Window::New<WindowTPX>();
    window->SetWidth(300);
    window->SetHeight(200);
    auto* label = AddPlaced<Label>(*window, "lblCorner", {250, 170, 40, 20}, Anchor::BottomRight);
    EXPECT_EQ(window->ControlNamed("lblCorner"), label);

    window->SetWidth(320);
    window->SetHeight(190);
    EXPECT_EQ(SpotOf(*label), (Spot{270, 160, 40, 20}));
}

// Placing states every edge and shows the control, whatever it was before.
TEST_F(ControlPlacement, PlacingReplacesEarlierEdgesAndShowsAndEnablesTheControl)
{
    auto window = Window::New<WindowTPX>();
    auto* label = window->AddControl<Label>();
    label->SetLockRight(true);
    label->SetLockBottom(true);
    label->SetVisible(false);
    label->SetEnabled(false);

    Place(*label, "lblAgain", {1, 2, 3, 4}, Anchor::TopLeft);
    EXPECT_TRUE(label->LockLeft());
    EXPECT_TRUE(label->LockTop());
    EXPECT_FALSE(label->LockRight());
    EXPECT_FALSE(label->LockBottom());
    EXPECT_TRUE(label->Visible());
    EXPECT_TRUE(label->Enabled());
}

} // namespace
