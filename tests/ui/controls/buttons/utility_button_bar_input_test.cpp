// The button-bar segment's input: presses and double clicks on an injected
// clock, buttons, keys, resizer handles and the redraws its setters ask for.
#include "ButtonFixture.h"

#include "platform/gui/MouseCursor.h"
#include "platform/gui/detail/NativeWidget.h"
#include "support/ManualClocks.h"
#include "ui/controls/buttons/UtilityButtonBar.h"

#include <QCursor>
#include <QWidget>

namespace {

// A 60 by 21 segment at (40, 100) of the content, with its redraws counted and each owner event
// logged in order. MouseDown answers false, so by default the owner does not ask for the release.
class UtilityBarInputTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        bar = window->AddControl<Counted<UtilityButtonBar>>();
        bar->SetLeft(40);
        bar->SetTop(100);
        bar->SetWidth(60);
        bar->SetHeight(21);
        bar->MouseDown = [this](qint64 x, qint64 y) {
            events << QStringLiteral("MouseDown %1,%2").arg(x).arg(y);
            return false;
        };
        bar->MouseDrag = [this](qint64 x, qint64 y) { events << QStringLiteral("MouseDrag %1,%2").arg(x).arg(y); };
        bar->MouseUp = [this](qint64 x, qint64 y) { events << QStringLiteral("MouseUp %1,%2").arg(x).arg(y); };
        bar->Action = [this](qint64 x, qint64 y) { events << QStringLiteral("Action %1,%2").arg(x).arg(y); };
        bar->DoubleClick = [this](qint64 x, qint64 y) { events << QStringLiteral("DoubleClick %1,%2").arg(x).arg(y); };
        bar->RequestNewPosition = [this](qint64 p) { events << QStringLiteral("Position %1").arg(p); };
    }

    // Puts the pointer at (x, y) of the window's content.
    void PointerAt(int x, int y) { QCursor::setPos(ContentWidgetOf(window.get())->mapToGlobal(QPoint(x, y))); }

    // The tick clock, stepped by hand.
    ManualClock clock{0};
    Counted<UtilityButtonBar>* bar = nullptr;
    QStringList events;
};

} // namespace

TEST_F(UtilityBarInputTest, QuickPressesAlternateBetweenPressAndDoubleClick)
{
    // The clock has barely started: the first press is still no double click.
    const struct {
        qint64 at;
        bool doubleClick;
    } presses[] = {{5, false}, {20, true}, {30, false}, {60, true}, {91, false}, {200, false}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.at);
        events.clear();
        clock.SetTicks(p.at);
        bar->Event_MouseDown(3, 4);
        const QStringList expected = p.doubleClick ? QStringList{"DoubleClick 3,4", "MouseDown 3,4"}
                                                   : QStringList{"MouseDown 3,4"};
        EXPECT_EQ(events, expected);
        // Releasing after every press keeps the presses apart, so only their times decide.
        bar->Event_MouseUp(3, 4);
    }
    // The framework's own double click is passed on as well.
    events.clear();
    bar->Event_DoubleClick(7, 8);
    EXPECT_EQ(events, QStringList{"DoubleClick 7,8"});
}

TEST_F(UtilityBarInputTest, AButtonReportsEveryReleaseWhereverItIs)
{
    bar->IsButton = true;
    bar->Event_MouseDown(5, 5);
    bar->Event_MouseDrag(6, 5);
    // The release at (-30, 250) lies far outside the 60 by 21 segment, yet it gives both MouseUp
    // and Action at that point.
    bar->Event_MouseUp(-30, 250);
    EXPECT_EQ(events, (QStringList{"MouseDown 5,5", "MouseDrag 6,5", "MouseUp -30,250", "Action -30,250"}))
        << "the button takes the release although its owner answered False";
    EXPECT_EQ(bar->refreshes, 3) << "press, drag and release redraw";

    events.clear();
    // Push and the three accepted keys each raise Action at (0, 0), which makes four entries; "x"
    // is refused.
    bar->Push();
    const struct {
        QString key;
        bool used;
    } keys[] = {{QString(QChar(13)), true}, {QString(QChar(3)), true}, {" ", true}, {"x", false}};
    for (const auto& k : keys) EXPECT_EQ(bar->Event_KeyDown(k.key), k.used);
    EXPECT_EQ(events, (QStringList{"Action 0,0", "Action 0,0", "Action 0,0", "Action 0,0"}));

    events.clear();
    bar->IsButton = false;
    bar->Push();
    EXPECT_FALSE(bar->Event_KeyDown(" "));
    EXPECT_TRUE(events.isEmpty()) << "only a button is pushed";
}

TEST_F(UtilityBarInputTest, APlainSegmentGetsItsReleaseOnlyWhenItAskedForIt)
{
    // The MouseDown handler answers false, so the drag is still reported but the release is not,
    // and no Action follows.
    bar->Event_MouseDown(1, 1);
    bar->Event_MouseDrag(2, 2);
    bar->Event_MouseUp(2, 2);
    EXPECT_EQ(events, (QStringList{"MouseDown 1,1", "MouseDrag 2,2"}));

    events.clear();
    // This puts the next press 500 ticks after the first one.
    clock.SetTicks(500);
    // The new handler logs nothing and answers true, so the release is the only entry; a plain
    // segment asks for no redraw, which leaves refreshes at 0.
    bar->MouseDown = [](qint64, qint64) { return true; };
    bar->Event_MouseDown(1, 1);
    bar->Event_MouseUp(9, 9);
    EXPECT_EQ(events, QStringList{"MouseUp 9,9"});
    EXPECT_EQ(bar->refreshes, 0);
}

TEST_F(UtilityBarInputTest, AResizerHandleAsksForThePositionUnderThePointer)
{
    bar->IsResizerHandle = true;
    bar->Event_Open();
    // This handle is 60 wide and 21 tall, so Event_Open gives it the north-south splitter cursor;
    // the 10 by 10 handle below gets east-west.
    EXPECT_EQ(ControlMouseCursor(bar), SystemCursors::SplitterNorthSouth()) << "wider than tall";

    bar->Event_MouseDown(10, 6);
    // Worked: with the pointer at y 130 and the press 6 into the segment, the asked top is 130 - 6
    // = 124. At y 106 it would be 106 - 6 = 100, the current top, so nothing is logged. The
    // handler only logs, so the top stays at 100.
    PointerAt(55, 130);
    bar->Event_MouseDrag(25, 30);
    PointerAt(55, 106); // the same top as now: nothing to ask
    bar->Event_MouseDrag(15, 6);
    EXPECT_EQ(events, (QStringList{"MouseDown 10,6", "Position 124", "MouseDrag 25,30", "MouseDrag 15,6"}));
    bar->Event_MouseUp(15, 6);

    // A tall handle moves its left; a press that made a double click asks nothing.
    events.clear();
    bar->SetWidth(5);
    bar->SetHeight(80);
    // Ticks 1000 and 1010 are 10 apart, so the second press is a double click and its drag asks
    // for no position. For the first drag, the pointer's x 70 less the press's x 2 gives a left of
    // 68.
    clock.SetTicks(1000);
    bar->Event_MouseDown(2, 10);
    PointerAt(70, 150);
    bar->Event_MouseDrag(3, 11);
    bar->Event_MouseUp(3, 11);
    clock.SetTicks(1010);
    bar->Event_MouseDown(2, 10);
    bar->Event_MouseDrag(4, 12);
    EXPECT_EQ(events, (QStringList{"MouseDown 2,10", "Position 68", "MouseDrag 3,11", "MouseUp 3,11",
                                   "DoubleClick 2,10", "MouseDown 2,10", "MouseDrag 4,12"}));

    auto square = window->AddControl<UtilityButtonBar>();
    square->SetWidth(10);
    square->SetHeight(10);
    square->IsResizerHandle = true;
    square->IsButton = true;
    square->Event_Open();
    EXPECT_EQ(ControlMouseCursor(square), SystemCursors::SplitterEastWest());
    EXPECT_FALSE(square->AcceptFocus());
}

TEST_F(UtilityBarInputTest, WithBothFlagsTheSegmentIsAButton)
{
    // With both flags set, the drag to y 160 asks for no Position: the button behaviour wins.
    bar->IsButton = true;
    bar->IsResizerHandle = true;
    bar->Event_MouseDown(10, 6);
    PointerAt(55, 160);
    bar->Event_MouseDrag(20, 40);
    EXPECT_EQ(events, (QStringList{"MouseDown 10,6", "MouseDrag 20,40"}));
}

TEST_F(UtilityBarInputTest, SettersRedrawAsTheirPropertyNeeds)
{
    bar->SetDrawPressed(false); // unchanged
    EXPECT_EQ(bar->invalidations, 0);
    bar->SetDrawPressed(true);
    bar->SetCaption("");
    bar->SetCaption("");
    bar->SetTextBold(false);
    bar->SetIcon(nullptr);
    // Five invalidations: SetDrawPressed(true) changes the value, while the repeated empty
    // caption, SetTextBold(false) and SetIcon(nullptr) count even without a change.
    EXPECT_EQ(bar->invalidations, 5);
    // The border colour and the caption alignment ask for no invalidation.
    bar->SetBorderColor(RGB(1, 2, 3));
    bar->SetCaptionAlignment(1);
    EXPECT_EQ(bar->invalidations, 5) << "shown at the next redraw";
}
