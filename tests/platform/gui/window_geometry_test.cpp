// The content-area geometry of a window, the Lock anchoring of its controls and
// the Moved / Resized events, before and after the window is shown.
#include "platform/graphics/Graphics.h"
#include "platform/gui/ContainerControl.h"
#include "platform/gui/Label.h"
#include "platform/gui/detail/NativeWidget.h"
#include "platform/gui/PushButton.h"
#include "platform/gui/Toolbar.h"
#include "platform/gui/Window.h"
#include "support/DesktopFakes.h"
#include "support/TestRuntime.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Counts the window's Moved, Resized and Resizing events, so a test can check each change raises
// its event exactly once.
class CountingWindow : public Window {
public:
    void Event_Moved() override { ++moved; }
    void Event_Resized() override { ++resized; }
    void Event_Resizing() override { ++resizing; }
    int moved = 0, resized = 0, resizing = 0;
};

// Counts the container's own Resized and Resizing events, separate from the window's.
class CountingContainer : public ContainerControl {
public:
    using ContainerControl::ContainerControl;
    void Event_Resized() override { ++resized; }
    void Event_Resizing() override { ++resizing; }
    int resized = 0, resizing = 0;
};

// The bounds as the framework reports them, compared with the native widget's geometry.
QRect Bounds(const Control& c) { return QRect(c.Left(), c.Top(), c.Width(), c.Height()); }

// Sets position and size first, then the four locks.
void Place(Control& c, int left, int top, int width, int height, bool lockLeft, bool lockTop, bool lockRight,
           bool lockBottom)
{
    c.SetLeft(left);
    c.SetTop(top);
    c.SetWidth(width);
    c.SetHeight(height);
    c.SetLockLeft(lockLeft);
    c.SetLockTop(lockTop);
    c.SetLockRight(lockRight);
    c.SetLockBottom(lockBottom);
}

} // namespace

TEST(WindowGeometry, LockedEdgesFollowTheSizeAtOnceEvenBeforeTheWindowIsShown)
{
    EnsureTestRuntime();
    auto window = Window::New<CountingWindow>();
    window->SetWidth(400);
    window->SetHeight(300);
    // A control for each combination of locks that matters.
    struct Case {
        const char* name;
        bool left, top, right, bottom;
        QRect after; // once the window grew by 100 x 50
    } cases[] = {
        {"left top", true, true, false, false, QRect(10, 20, 100, 30)},
        {"left right", true, true, true, false, QRect(10, 20, 200, 30)},
        {"right only", false, true, true, false, QRect(110, 20, 100, 30)},
        {"top bottom", true, true, false, true, QRect(10, 20, 100, 80)},
        {"bottom only", true, false, false, true, QRect(10, 70, 100, 30)},
        {"all four", true, true, true, true, QRect(10, 20, 200, 80)},
        {"none", false, false, false, false, QRect(10, 20, 100, 30)},
    };
    std::vector<Label*> labels;
    for (const Case& c : cases) {
        Label* label = window->AddControl<Label>();
        Place(*label, 10, 20, 100, 30, c.left, c.top, c.right, c.bottom);
        labels.push_back(label);
    }
    window->SetWidth(500);
    window->SetHeight(350);
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(Bounds(*labels[i]), cases[i].after) << cases[i].name;
        // The native widget must already hold the new geometry, though the window has never been
        // shown.
        EXPECT_EQ(NativeWidgetOf(labels[i])->geometry(), cases[i].after) << cases[i].name << " on screen";
    }
    EXPECT_FALSE(window->Visible());
}

TEST(WindowGeometry, ContainersPassTheirOwnSizeChangeOnAndHearResized)
{
    EnsureTestRuntime();
    auto window = Window::New<CountingWindow>();
    window->SetWidth(475);
    window->SetHeight(106);
    auto* panel = window->AddControl<CountingContainer>();
    // The panel fills the 475 x 106 window and is locked on all four edges, so it follows the
    // window's height.
    Place(*panel, 0, 0, 475, 106, true, true, true, true);
    auto* button = panel->AddControl<PushButton>();
    Place(*button, 363, 66, 80, 20, false, true, true, false);
    auto* text = panel->AddControl<Label>();
    Place(*text, 96, 40, 347, 14, true, true, true, true);
    // Place has already resized the panel, so the count is reset to measure only the window's
    // change.
    panel->resized = 0;

    // Height grows by 25: the panel goes to 106 + 25 = 131 and the all-locked text to 14 + 25 =
    // 39; the button is locked to the top, and the width is unchanged, so it stays.
    window->SetHeight(131);
    EXPECT_EQ(Bounds(*panel), QRect(0, 0, 475, 131));
    EXPECT_EQ(Bounds(*button), QRect(363, 66, 80, 20)) << "locked to the top: stays";
    EXPECT_EQ(Bounds(*text), QRect(96, 40, 347, 39));
    // The container hears Resized exactly once and Resizing never.
    EXPECT_EQ(panel->resized, 1);
    EXPECT_EQ(panel->resizing, 0);
    // The button's native widget sits inside the panel's, so it moves with the panel.
    EXPECT_EQ(NativeWidgetOf(button)->parentWidget(), NativeWidgetOf(panel));
}

TEST(WindowGeometry, EveryChangeRaisesItsEventOnceAndSizesKeepToTheLimits)
{
    EnsureTestRuntime();
    FixedDisplay display;
    // A single screen of 1920 x 1080, large enough that placing the window needs no correction.
    display.ScreenList = {FixedDisplay::Make(0, 0, 1920, 1080)};
    auto window = Window::New<CountingWindow>();
    window->SetLeft(100);
    window->SetTop(120);
    window->SetWidth(640);
    window->SetHeight(480);
    window->SetHeight(480); // no change, no event
    // SetLeft and SetTop gave the two Moved events, SetWidth and the first SetHeight the two
    // Resized events; the repeated 480 added none.
    EXPECT_EQ(window->moved, 2);
    EXPECT_EQ(window->resized, 2);
    EXPECT_EQ(QRect(window->Left(), window->Top(), window->Width(), window->Height()), QRect(100, 120, 640, 480));

    window->SetMinimumWidth(200);
    window->SetMaximumHeight(500);
    // Sizes are clamped at once: 50 is raised to the minimum width 200 and 900 lowered to the
    // maximum height 500.
    window->SetWidth(50);
    window->SetHeight(900);
    EXPECT_EQ(window->Width(), 200);
    EXPECT_EQ(window->Height(), 500);

    window->Show();
    // The condition never holds, so this runs events until the limit of 50 passes and lets the
    // show settle.
    ProcessEventsUntil([] { return false; }, 50);
    EXPECT_EQ(QRect(window->Left(), window->Top(), window->Width(), window->Height()), QRect(100, 120, 200, 500))
        << "showing keeps the content area where code put it";
    const int movedBefore = window->moved;
    window->SetLeft(300);
    // Moving a shown window raises Moved once and never Resizing.
    EXPECT_EQ(window->moved, movedBefore + 1);
    EXPECT_EQ(window->resizing, 0);
    window->Close();
}

TEST(WindowGeometry, AWindowFirstShownOnTheMainScreenIsCentredInItsAvailableArea)
{
    EnsureTestRuntime();
    FixedDisplay display;
    // The expected position centres the 400 x 300 window: left 100 + (1000 - 400) / 2 = 400 and
    // top 40 + (700 - 300) / 2 = 240, which reads the last two arguments as the available area's
    // top and height.
    display.ScreenList = {FixedDisplay::Make(100, 0, 1000, 800, 40, 700)};
    auto window = Window::New<CountingWindow>();
    window->SetWidth(400);
    window->SetHeight(300);
    window->SetDefaultLocation(Window::LocationMainScreen);
    window->Show();
    EXPECT_EQ(window->Left(), 100 + 300);
    EXPECT_EQ(window->Top(), 40 + 200);
    window->Close();
}

// A window larger than the screen it opens on keeps the top-left of its frame
// (the title bar and the menu bar) inside the screen's available area, for
// every placement; the frame counts the border and title bar of the metrics.
TEST(WindowGeometry, AWindowLargerThanItsScreenOpensWithItsTitleAndMenuBarsOnIt)
{
    EnsureTestRuntime();
    FixedDisplay display;
    // The border is 4 and the title bar 23. Each expected corner is the available area's top-left
    // moved by 4 across and by 4 + 23 = 27 down, so the outer frame starts at that corner. A
    // parent at 700 lies on the side screen, which starts at 640 and has its area at the top, so
    // its corner is 640 + 4 across and 27 down. A parent at 100 lies on the small screen, so its
    // corner matches the main screen's.
    display.Metrics = {{WinGlobals::SM_CYFRAME, 4}, {WinGlobals::SM_CYCAPTION, 23}};
    const Screen small = FixedDisplay::Make(0, 0, 640, 512, 40, 472);
    const Screen side = FixedDisplay::Make(640, 0, 800, 600);
    display.ScreenList = {small, side};
    const struct {
        const char* placement;
        int location;
        QRect parent; // none when empty
        QPoint frameCorner;
    } cases[] = {
        {"main screen", Window::LocationMainScreen, {}, {4, 40 + 27}},
        {"parent's screen, no parent", Window::LocationParentWindowScreen, {}, {4, 40 + 27}},
        {"parent's screen", Window::LocationParentWindowScreen, {700, 100, 200, 100}, {640 + 4, 27}},
        {"on the parent", Window::LocationParentWindow, {100, 200, 200, 100}, {4, 40 + 27}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement);
        std::shared_ptr<Window> parent;
        // A parent is made and shown only when the case gives its bounds.
        if (!c.parent.isEmpty()) {
            parent = Window::New<Window>();
            parent->SetLeft(c.parent.left());
            parent->SetTop(c.parent.top());
            parent->SetWidth(c.parent.width());
            parent->SetHeight(c.parent.height());
            parent->Show();
        }
        auto window = Window::New<Window>();
        window->SetWidth(1000);
        window->SetHeight(800);
        window->SetDefaultLocation(c.location);
        if (parent)
            window->ShowWithin(parent.get());
        else
            window->Show();
        // The native window's top is the menu bar's.
        const QRect native = window->NativeWindow()->geometry();
        EXPECT_EQ(native.topLeft(), c.frameCorner);
        // The size set before showing, though larger than the screen, is kept.
        EXPECT_EQ(QSize(window->Width(), window->Height()), QSize(1000, 800)) << "the window keeps its size";
        window->Close();
        // The parent is closed after the child.
        if (parent) parent->Close();
    }
}

TEST(WindowGeometry, APositionGivenBeforeTheFirstShowOutranksTheDefaultLocation)
{
    EnsureTestRuntime();
    FixedDisplay display;
    display.ScreenList = {FixedDisplay::Make(0, 0, 1000, 800)};
    auto window = Window::New<Window>();
    window->SetWidth(400);
    window->SetHeight(300);
    window->SetDefaultLocation(Window::LocationParentWindowScreen);
    window->SetLeft(120);
    window->SetTop(90);
    // SetLeft and SetTop before the first Show must win over LocationParentWindowScreen.
    window->Show();
    EXPECT_EQ(window->Left(), 120);
    EXPECT_EQ(window->Top(), 90);
    window->Close();
}

namespace {
// Records the size of the surface and whether any area was passed, for the last paint only.
class PaintingWindow : public Window {
public:
    void Event_Paint(Graphics& g, const QList<QRect>& areas) override
    {
        size = QSize(int(g.Width()), int(g.Height()));
        painted = !areas.isEmpty();
    }
    QSize size;
    bool painted = false;
};
} // namespace

TEST(WindowGeometry, PaintHandsTheWindowASurfaceTheSizeOfItsContentArea)
{
    EnsureTestRuntime();
    auto window = Window::New<PaintingWindow>();
    window->SetWidth(320);
    window->SetHeight(200);
    window->Show();
    // grab renders the content widget at once, so the paint handler has run when this returns and
    // no event wait is needed.
    ContentWidgetOf(window.get())->grab();
    EXPECT_TRUE(window->painted);
    EXPECT_EQ(window->size, ContentWidgetOf(window.get())->size());
    window->Close();
}

// Hiding and showing the toolbar strip, shown or not yet shown: the frame
// stays where it is, the content keeps its size and moves by the strip, and
// each pair of toggles brings back exactly the state before it.
TEST(WindowGeometry, TogglingTheToolbarKeepsTheFrameInPlaceAndTheContentsSize)
{
    EnsureTestRuntime();
    // Runs once on a shown window and once on one never shown, with the same starting bounds.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "not shown yet");
        auto window = Window::New<CountingWindow>();
        window->SetLeft(200);
        window->SetTop(300);
        window->SetWidth(481);
        window->SetHeight(98);
        auto* toolbar = window->AddControl<Toolbar>();
        if (shown) window->Show();
        // Lets the toolbar settle so its size hint gives the strip's height.
        QCoreApplication::processEvents();
        const int strip = toolbar->NativeToolbar()->sizeHint().height();
        ASSERT_GT(strip, 0);
        const QRect content(window->Left(), window->Top(), window->Width(), window->Height());
        const QRect frame = window->NativeWindow()->geometry();
        EXPECT_EQ(content, QRect(200, 300, 481, 98)) << "adding the strip keeps the content";
        // The native window's top lies a strip higher than the content, because the strip sits
        // above the content area.
        EXPECT_EQ(frame, content.adjusted(0, -strip, 0, 0));
        // Qt lays out a window's widgets only while it is on screen.
        if (shown) {
            EXPECT_EQ(ContentWidgetOf(window.get())->size(), content.size());
        }
        const int resized = window->resized;
        for (int toggle = 1; toggle <= 10; ++toggle) {
            SCOPED_TRACE(toggle);
            toolbar->SetVisible(!toolbar->Visible());
            QCoreApplication::processEvents();
            const bool hidden = toggle % 2 == 1;
            // Odd toggles hide the strip. Shown, hiding moves the content up by the strip while
            // the frame stays; not shown, the frame moves down by the strip and the content stays.
            // With a 30-pixel strip, a shown window's Top goes from 300 to 270, while for an
            // unshown one the frame top goes from 270 to 300.
            const int shift = shown && hidden ? -strip : 0;
            const int frameShift = shown ? 0 : hidden ? strip : 0;
            EXPECT_EQ(QRect(window->Left(), window->Top(), window->Width(), window->Height()),
                      content.translated(0, shift));
            EXPECT_EQ(window->NativeWindow()->geometry().topLeft(), frame.topLeft() + QPoint(0, frameShift));
            // Either way, hiding the strip makes the native window shorter by its height.
            EXPECT_EQ(window->NativeWindow()->geometry().height(), frame.height() - (hidden ? strip : 0));
            if (shown) {
                EXPECT_EQ(ContentWidgetOf(window.get())->size(), content.size())
                    << "Qt's content widget keeps the size too";
            }
        }
        // No toggle may raise Resized, since the content keeps its size throughout.
        EXPECT_EQ(window->resized, resized) << "the content was never resized";
        window->Close();
    }
}
