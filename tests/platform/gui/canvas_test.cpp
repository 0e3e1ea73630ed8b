/*
 * Checks how a Canvas routes mouse input, paints, reports its window's scale factor and geometry,
 * and refreshes over a parent canvas. Before each test the fixture makes a window holding a 40 by
 * 20 canvas. Record gives a canvas handlers that append named entries to the shared log, and Send
 * delivers a mouse event straight to the canvas's native widget. Each test then compares the log,
 * rendered pixels or counters with what the canvas should have produced.
 */
#include "platform/gui/Canvas.h"

#include "platform/graphics/Graphics.h"
#include "platform/gui/detail/NativeWidget.h"
#include "platform/gui/Window.h"
#include "support/TestRuntime.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class CanvasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestRuntime(); }

    void SetUp() override
    {
        window = Window::New<Window>();
        canvas = window->AddControl<Canvas>();
        canvas->SetWidth(40);
        canvas->SetHeight(20);
    }

    // The name prefixes each entry so the logs of two canvases can be told apart. wantsDrags is
    // MouseDown's answer, which decides whether the drags and the release that follow are
    // delivered.
    void Record(Canvas* c, const QString& name, bool wantsDrags)
    {
        c->MouseDown = [this, name, wantsDrags](int x, int y) {
            log << QStringLiteral("%1 down %2,%3").arg(name).arg(x).arg(y);
            return wantsDrags;
        };
        c->MouseDrag = [this, name](int x, int y) { log << QStringLiteral("%1 drag %2,%3").arg(name).arg(x).arg(y); };
        c->MouseUp = [this, name](int x, int y) { log << QStringLiteral("%1 up %2,%3").arg(name).arg(x).arg(y); };
        c->MouseMove = [this, name](int x, int y) { log << QStringLiteral("%1 move %2,%3").arg(name).arg(x).arg(y); };
    }

    // button is the one the event is about and held is the set of buttons down after it, so a
    // release names its button but holds none.
    static void Send(Canvas* c, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget* w = NativeWidgetOf(c);
        QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }

    std::shared_ptr<Window> window;
    Canvas* canvas = nullptr;
    QStringList log;
};

} // namespace

TEST_F(CanvasTest, APressAnsweredTrueGetsItsDragsAndRelease)
{
    Record(canvas, QStringLiteral("c"), true);
    Send(canvas, QEvent::MouseMove, {3, 4}, Qt::NoButton, Qt::NoButton);
    // The expected log shows positions floored, not rounded: 5.7,6.2 becomes 5,6 and -0.5 becomes
    // -1. A move with the button held is a drag, and the release at 45 still goes to the canvas
    // even though it is only 40 wide.
    Send(canvas, QEvent::MouseButtonPress, {5.7, 6.2}, Qt::LeftButton, Qt::LeftButton);
    Send(canvas, QEvent::MouseMove, {-0.5, 8}, Qt::NoButton, Qt::LeftButton);
    Send(canvas, QEvent::MouseButtonRelease, {45, 8}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(log, QStringList({"c move 3,4", "c down 5,6", "c drag -1,8", "c up 45,8"}));
}

TEST_F(CanvasTest, APressAnsweredFalseGetsNothingMoreAndIsNotPassedOn)
{
    Canvas* below = window->AddControl<Canvas>();
    below->SetWidth(100);
    below->SetHeight(100);
    // Makes below's widget the parent, so an event the canvas ignored would propagate to below and
    // show up in the log under its name.
    NativeWidgetOf(canvas)->setParent(NativeWidgetOf(below));
    Record(below, QStringLiteral("below"), true);
    Record(canvas, QStringLiteral("c"), false);
    Send(canvas, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton, Qt::LeftButton);
    Send(canvas, QEvent::MouseMove, {2, 2}, Qt::NoButton, Qt::LeftButton);
    Send(canvas, QEvent::MouseButtonRelease, {2, 2}, Qt::LeftButton, Qt::NoButton);
    // A right-button press adds nothing to the log either.
    Send(canvas, QEvent::MouseButtonPress, {1, 1}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(log, QStringList({"c down 1,1"}));
}

TEST_F(CanvasTest, PaintsItsBackdropThenItsHandlerAndNothingElse)
{
    auto backdrop = std::make_shared<Picture>(10, 10);
    backdrop->Graphics().SetDrawingColor(RGB(255, 0, 0));
    backdrop->Graphics().FillRect(0, 0, 10, 10);
    canvas->SetBackdrop(backdrop);
    canvas->Paint = [](Graphics& g) {
        EXPECT_EQ(g.Width(), 40);
        EXPECT_EQ(g.Height(), 20);
        g.SetDrawingColor(RGB(0, 0, 255));
        g.FillRect(5, 5, 10, 10);
    };
    QImage shot(40, 20, QImage::Format_ARGB32);
    // Filling with transparent lets the last check see that the canvas paints no background of its
    // own.
    shot.fill(Qt::transparent);
    NativeWidgetOf(canvas)->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    // The 10 by 10 backdrop is not stretched. 1,1 is its red, 7,7 lies inside the blue rectangle
    // from 5 to 15 that Paint draws over it, and 30,2 lies outside both.
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(7, 7), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(30, 2).alpha(), 0) << "what the handlers leave unpainted shows through";
}

TEST_F(CanvasTest, ScaleFactorIsTheScreensUnlessSet)
{
    const double screen = WindowScaleFactor(window.get());
    EXPECT_GE(screen, 1.0);
    SetWindowScaleFactor(window.get(), 1.5);
    EXPECT_EQ(WindowScaleFactor(window.get()), 1.5);
    // A factor of 0 drops the factor set before and gives back the screen's; a null window answers
    // 1.
    SetWindowScaleFactor(window.get(), 0);
    EXPECT_EQ(WindowScaleFactor(window.get()), screen);
    EXPECT_EQ(WindowScaleFactor(nullptr), 1.0);
}

TEST_F(CanvasTest, GeometryAndOpen)
{
    canvas->SetLeft(7);
    canvas->SetTop(9);
    EXPECT_EQ(canvas->Left(), 7);
    EXPECT_EQ(canvas->Top(), 9);
    EXPECT_EQ(canvas->Width(), 40);
    int opened = 0;
    canvas->Open = [&] { ++opened; };
    canvas->Event_Open();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(canvas->Event_MouseDown(0, 0)) << "no handler answers False";
}

// A canvas whose Paint covers it is refreshed alone: what lies below is not
// painted for nothing, and the screen shows what it would have shown. The
// answer holds for that one Refresh, so a canvas that stops covering itself
// shows what lies below again.
TEST_F(CanvasTest, ACanvasThatCoversItselfIsRefreshedWithoutWhatLiesBelow)
{
    Canvas* below = window->AddControl<Canvas>();
    below->SetWidth(100);
    below->SetHeight(100);
    NativeWidgetOf(canvas)->setParent(NativeWidgetOf(below));
    // Qt hides a widget whose parent changes, so it must be shown again to appear on screen.
    NativeWidgetOf(canvas)->show();
    int belowPaints = 0;
    below->Paint = [&](Graphics& g) {
        ++belowPaints;
        g.SetDrawingColor(RGB(0, 255, 0));
        g.FillRect(0, 0, g.Width(), g.Height());
    };
    bool covers = false;
    Color top;
    canvas->Paint = [&](Graphics& g) {
        g.SetDrawingColor(top);
        g.FillRect(0, 0, g.Width(), g.Height());
    };
    canvas->CoversItself = [&] { return covers; };
    window->Show();
    // Waits up to 30 seconds for below to paint once, so the window is on screen before the first
    // grab.
    ASSERT_TRUE(ProcessEventsUntil([&] { return belowPaints > 0; }, 30000));
    QWidget* native = NativeWidgetOf(canvas);
    auto shown = [&] {
        // Maps the canvas's middle, 20,10, into the window and reads that pixel from a capture of
        // the window taken from the screen.
        const QPoint middle = native->mapTo(native->window(), QPoint(20, 10));
        return QGuiApplication::primaryScreen()->grabWindow(native->window()->winId()).toImage().pixelColor(middle);
    };

    const struct {
        bool covers;
        Color top;
        int belowPaints;
        QColor shown;
    } cases[] = {
        {true, RGB(0, 0, 255), 0, QColor(0, 0, 255)},
        {false, RGB(255, 0, 0, 255), 1, QColor(0, 255, 0)}, // invisible: what lies below shows
        {true, RGB(255, 255, 0), 0, QColor(255, 255, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "covers " << c.covers << ", then " << c.shown.name().toStdString());
        covers = c.covers;
        top = c.top;
        // Reset for each case so the count holds only what this Refresh painted: 0 when the canvas
        // covers itself, 1 when below must be drawn under it.
        belowPaints = 0;
        canvas->Refresh();
        EXPECT_EQ(belowPaints, c.belowPaints);
        EXPECT_EQ(shown(), c.shown);
    }
}
