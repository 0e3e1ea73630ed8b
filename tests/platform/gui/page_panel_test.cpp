// The page panel: only the selected page shows, a control on it only while its
// own Visible holds, and the pages follow the panel's size.
#include "platform/gui/detail/NativeWidget.h"
#include "platform/gui/PagePanel.h"

#include "platform/gui/PlainTextView.h"
#include "platform/gui/PushButton.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Exceptions.h"
#include "support/TestRuntime.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Each test starts from a shown window holding a three-page panel of 300 x 200, locked on all four
// edges so it grows with the window; OnScreen can only report true while every ancestor is shown,
// so the Show in SetUp is needed.
class PagePanelTest : public ::testing::Test {
protected:
    // Runs once before any test of the suite, so the runtime exists before SetUp makes the first
    // window.
    static void SetUpTestSuite() { EnsureTestRuntime(); }
    void SetUp() override
    {
        window = Window::New<Window>();
        // Three pages give the valid indices 0 to 2, which is why SetValue(3) throws below.
        pages = window->AddControl<PagePanel>(3);
        pages->SetWidth(300);
        pages->SetHeight(200);
        pages->SetLockLeft(true);
        pages->SetLockTop(true);
        pages->SetLockRight(true);
        pages->SetLockBottom(true);
        window->Show();
    }
    // Reads the native widget's visibility, which can differ from the control's own Visible: a
    // control on a hidden page stays Visible but is not on screen.
    static bool OnScreen(const Control* control) { return NativeWidgetOf(control)->isVisible(); }

    std::shared_ptr<Window> window;
    PagePanel* pages = nullptr;
};

} // namespace

TEST_F(PagePanelTest, OnlyTheSelectedPageShowsAndAHiddenControlStaysHidden)
{
    // first and hidden sit on page 0 and last on page 2, so page 1 is empty and showing it hides
    // all three.
    auto* first = pages->AddControlOnPage<PushButton>(0);
    auto* hidden = pages->AddControlOnPage<PushButton>(0);
    hidden->SetVisible(false);
    auto* last = pages->AddControlOnPage<PlainTextView>(2);
    EXPECT_EQ(pages->PageOf(last), 2);

    // Each step selects a page and lists which of the three controls should be on screen; the last
    // step returns to page 0 to show that coming back shows first again.
    const struct {
        int page;
        bool first, hidden, last;
    } steps[] = {{0, true, false, false}, {2, false, false, true}, {1, false, false, false}, {0, true, false, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.page);
        pages->SetValue(step.page);
        EXPECT_EQ(pages->Value(), step.page);
        EXPECT_EQ(OnScreen(first), step.first);
        EXPECT_EQ(OnScreen(hidden), step.hidden);
        EXPECT_EQ(OnScreen(last), step.last);
        EXPECT_TRUE(first->Visible()) << "a page change leaves the control's own state alone";
    }
    // Page 0 is selected after the last step, so making hidden Visible puts it on screen at once.
    hidden->SetVisible(true);
    EXPECT_TRUE(OnScreen(hidden));

    // Both out-of-range calls throw, and the selection stays on page 0, where the loop left it.
    EXPECT_THROW(pages->SetValue(3), OutOfBoundsException);
    EXPECT_THROW(pages->AddControlOnPage<PushButton>(-1), OutOfBoundsException);
    EXPECT_EQ(pages->Value(), 0);
}

TEST_F(PagePanelTest, ControlsOnAPageFollowThePanelsSizeByTheirLocks)
{
    auto* area = pages->AddControlOnPage<PlainTextView>(1);
    area->SetLeft(10);
    area->SetTop(10);
    area->SetWidth(280);
    area->SetHeight(150);
    area->SetLockLeft(true);
    area->SetLockTop(true);
    area->SetLockRight(true);
    area->SetLockBottom(true);
    auto* button = pages->AddControlOnPage<PushButton>(1);
    button->SetLeft(210);
    button->SetTop(170);
    button->SetWidth(80);
    button->SetHeight(20);
    button->SetLockRight(true);
    button->SetLockBottom(true);
    pages->SetValue(1);
    ASSERT_EQ(QRect(area->Left(), area->Top(), area->Width(), area->Height()), QRect(10, 10, 280, 150));

    // The window grows by 40 x 30, so the all-locked panel goes from 300 x 200 to 340 x 230; area
    // grows to 280 + 40 = 320 by 150 + 30 = 180, and button, locked right and bottom, moves to 210
    // + 40 = 250 and 170 + 30 = 200 with its size kept.
    window->SetWidth(window->Width() + 40);
    window->SetHeight(window->Height() + 30);
    EXPECT_EQ(QRect(area->Left(), area->Top(), area->Width(), area->Height()), QRect(10, 10, 320, 180));
    EXPECT_EQ(QPoint(button->Left(), button->Top()), QPoint(250, 200));
    EXPECT_EQ(NativeWidgetOf(area)->geometry(), QRect(10, 10, 320, 180));
    // The native parent of area's widget is its page, which must match the panel's new 340 x 230.
    EXPECT_EQ(NativeWidgetOf(area)->parentWidget()->size(), QSize(340, 230)) << "the page fills the panel";
}
