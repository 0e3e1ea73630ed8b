/*
 * Tests CanvasTPX, a canvas that tracks the mouse, passes its events on to handler functions and
 * paints a centred backdrop pair beneath its Paint handler. The fixture puts a 50 by 30 canvas in
 * a fresh window. RecordMouse wires MouseDown, MouseDrag and MouseUp to a log that also records
 * MouseIsWithin and MouseIsDown at each call, so the order and state of raised events compare as
 * strings. The mouse tests check the edges of the within test, drag filtering, and that MouseUp is
 * raised only after MouseDown answered true. The paint tests check centring, the half chosen by
 * scale, and that Paint follows the backdrop.
 */
#include "ui/graphics/CanvasTPX.h"

#include "PictureFixtures.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Exceptions.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

const Color kRed = RGB(255, 0, 0);
const Color kGreen = RGB(0, 255, 0);
const Color kBlue = RGB(0, 0, 255);

class CanvasTPXTest : public ::testing::Test {
protected:
    // The runtime is set up once for the suite, but each test still gets its own window and
    // canvas.
    static void SetUpTestSuite() { EnsureTestRuntime(); }

    void SetUp() override
    {
        window = Window::New<Window>();
        canvas = window->AddControl<CanvasTPX>();
        canvas->SetWidth(50);
        // With 50 by 30, the valid x runs 0 to 49 and the valid y 0 to 29.
        canvas->SetHeight(30);
    }

    // Connects every mouse event of the canvas to the log; MouseDown answers `wantsUp`.
    void RecordMouse(bool wantsUp)
    {
        canvas->MouseDown = [this, wantsUp](qint64 x, qint64 y) {
            // The flags appear in the log as 1 or 0.
            log << QStringLiteral("down %1,%2 within=%3").arg(x).arg(y).arg(canvas->MouseIsWithin);
            return wantsUp;
        };
        canvas->MouseDrag = [this](qint64 x, qint64 y) { log << QStringLiteral("drag %1,%2").arg(x).arg(y); };
        canvas->MouseUp = [this](qint64 x, qint64 y) {
            log << QStringLiteral("up %1,%2 within=%3 down=%4")
                       .arg(x)
                       .arg(y)
                       .arg(canvas->MouseIsWithin)
                       .arg(canvas->MouseIsDown);
        };
    }

    // The canvas painted into a picture of its size.
    PicturePtr Painted()
    {
        auto picture = std::make_shared<Picture>(canvas->Width(), canvas->Height());
        canvas->Event_Paint(picture->Graphics());
        return picture;
    }

    std::shared_ptr<Window> window;
    CanvasTPX* canvas = nullptr;
    QStringList log;
};

} // namespace

TEST_F(CanvasTPXTest, WithinTestAtTheEdges)
{
    // Inside means 0 <= x < width and 0 <= y < height. So (49, 29) is in, while (50, 0), (0, 30)
    // and any negative coordinate are out.
    const struct {
        qint64 x, y;
        bool within;
    } cases[] = {
        {0, 0, true}, {49, 29, true}, {-1, 0, false}, {50, 0, false}, {0, -1, false}, {0, 30, false}, {25, 15, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(canvas->CheckMouseWithin(c.x, c.y), c.within);
        // A mouse move sets MouseIsWithin from the same test.
        canvas->Event_MouseMove(int(c.x), int(c.y));
        EXPECT_EQ(canvas->MouseIsWithin, c.within);
    }
    // At width 10, x 10 lies just past the right edge.
    canvas->SetWidth(10);
    EXPECT_FALSE(canvas->CheckMouseWithin(10, 0)) << "the size at the moment of the test";
}

TEST_F(CanvasTPXTest, APressWithoutHandlerStillTracksDrags)
{
    canvas->MouseDrag = [this](qint64 x, qint64 y) { log << QStringLiteral("drag %1,%2").arg(x).arg(y); };
    canvas->MouseUp = [this](qint64, qint64) { log << QStringLiteral("up"); };
    // With no MouseDown handler, the press still returns true, sets MouseIsDown and records its
    // position as the last drag point.
    EXPECT_TRUE(canvas->Event_MouseDown(5, 6)) << "every press is taken";
    EXPECT_TRUE(canvas->MouseIsDown);
    EXPECT_TRUE(canvas->MouseIsWithin);
    EXPECT_EQ(canvas->MouseLastDragX, 5);
    EXPECT_EQ(canvas->MouseLastDragY, 6);
    canvas->Event_MouseDrag(5, 6); // the press position itself
    // A drag is raised only when the position differs from the last one. (5,6) matches the press,
    // and the repeats of (7,6) match the drag before them, so only 7,6 and -3,6 reach the handler.
    canvas->Event_MouseDrag(7, 6);
    canvas->Event_MouseDrag(7, 6);
    canvas->Event_MouseDrag(7, 6);
    // A drag outside the canvas still raises MouseDrag and clears MouseIsWithin.
    canvas->Event_MouseDrag(-3, 6);
    EXPECT_FALSE(canvas->MouseIsWithin);
    canvas->Event_MouseUp(-3, 6);
    EXPECT_FALSE(canvas->MouseIsDown);
    EXPECT_EQ(log, QStringList({"drag 7,6", "drag -3,6"})) << "no MouseUp without a handler that wanted it";
}

TEST_F(CanvasTPXTest, ReleaseInsideAndOutside)
{
    RecordMouse(true);
    // The first release at (49,29) is inside. The second press drags to (0,30) and releases at
    // (50,0), both just outside, so within=0. down is already 0 when MouseUp runs.
    canvas->Event_MouseDown(49, 29);
    canvas->Event_MouseUp(49, 29);
    canvas->Event_MouseDown(0, 0);
    canvas->Event_MouseDrag(0, 30);
    canvas->Event_MouseUp(50, 0);
    EXPECT_EQ(log, QStringList({"down 49,29 within=1", "up 49,29 within=1 down=0", "down 0,0 within=1", "drag 0,30",
                                "up 50,0 within=0 down=0"}));

    log.clear();
    // MouseDown now answers false, so drags are still raised but the release is not.
    RecordMouse(false);
    canvas->Event_MouseDown(1, 1);
    canvas->Event_MouseDrag(2, 2);
    canvas->Event_MouseUp(2, 2);
    EXPECT_EQ(log, QStringList({"down 1,1 within=1", "drag 2,2"})) << "an unwanted release is not raised";
    EXPECT_FALSE(canvas->MouseIsDown);
}

TEST_F(CanvasTPXTest, AFailingPressHandlerLeavesTheLastAnswer)
{
    RecordMouse(true);
    canvas->Event_MouseDown(1, 1);
    canvas->Event_MouseUp(1, 1);
    // The throwing handler replaces the recording one.
    canvas->MouseDown = [](qint64, qint64) -> bool { throw RuntimeException(QStringLiteral("boom")); };
    EXPECT_THROW(canvas->Event_MouseDown(3, 3), RuntimeException);
    // The throw leaves the earlier press's answer of true in place, so MouseIsDown is set and the
    // next release still raises MouseUp.
    EXPECT_TRUE(canvas->MouseIsDown);
    canvas->Event_MouseUp(3, 3);
    EXPECT_EQ(log.last(), QStringLiteral("up 3,3 within=1 down=0"));
}

TEST_F(CanvasTPXTest, EnterExitAndPassedOnEvents)
{
    QStringList seen;
    canvas->MouseEnter = [&] { seen << QStringLiteral("enter"); };
    canvas->MouseExit = [&] { seen << QStringLiteral("exit"); };
    canvas->Activate = [&] { seen << QStringLiteral("activate"); };
    canvas->Deactivate = [&] { seen << QStringLiteral("deactivate"); };
    canvas->Open = [&] { seen << QStringLiteral("open"); };
    // Enter and exit set and clear MouseIsWithin as well as raising their handlers.
    canvas->Event_MouseEnter();
    EXPECT_TRUE(canvas->MouseIsWithin);
    canvas->Event_MouseExit();
    EXPECT_FALSE(canvas->MouseIsWithin);
    canvas->Event_Activate();
    canvas->Event_Deactivate();
    canvas->Event_Open();
    EXPECT_EQ(seen, QStringList({"enter", "exit", "activate", "deactivate", "open"}));

    // A canvas with no handlers takes these events without throwing.
    auto bare = window->AddControl<CanvasTPX>();
    EXPECT_NO_THROW({
        bare->Event_MouseEnter();
        bare->Event_Activate();
        bare->Event_Open();
    });
    // An event counts as implemented only when it has a handler. Paint and KeyDown have none here.
    EXPECT_FALSE(bare->IsEventImplemented(QStringLiteral("MouseEnter")));
    EXPECT_TRUE(canvas->IsEventImplemented(QStringLiteral("MouseEnter")));
    EXPECT_FALSE(canvas->IsEventImplemented(QStringLiteral("Paint")));
    EXPECT_FALSE(canvas->IsEventImplemented(QStringLiteral("KeyDown")));
}

TEST_F(CanvasTPXTest, BackdropIsCentredWithTruncation)
{
    // A 64 x 64 red backdrop with a green column at x 2 and a green row at y 2.
    PicturePtr pic = FilledPicture(64, 64, kRed);
    pic->Graphics().SetDrawingColor(kGreen);
    pic->Graphics().FillRect(2, 0, 1, 64);
    pic->Graphics().FillRect(0, 2, 64, 1);
    // This pair has no 2x half.
    canvas->SetBackdropTPX(std::make_shared<PictureTPX>(pic, nullptr));

    // The offset is (canvas size - 64) / 2, truncated toward zero. 65 gives 0 (from 0.5), 128
    // gives 32, and 59 gives -2 (from -2.5).
    const struct {
        int size;
        int at; // where the backdrop's left and top edges land
    } cases[] = {{64, 0}, {65, 0}, {128, 32}, {59, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        canvas->SetWidth(c.size);
        canvas->SetHeight(c.size);
        PicturePtr p = Painted();
        // The green column and row at 2 locate the backdrop's edges: column at+2 is green and
        // column at+3 is red.
        EXPECT_EQ(p->Pixel(c.at + 2, c.at + 10), kGreen);
        EXPECT_EQ(p->Pixel(c.at + 10, c.at + 2), kGreen);
        EXPECT_EQ(p->Pixel(c.at + 3, c.at + 10), kRed);
        // Transparency outside the backdrop is checked only where the canvas extends past it.
        if (c.at > 0) {
            EXPECT_EQ(p->Pixel(c.at - 1, c.at - 1), kTransparent);
        }
        if (c.at + 64 < c.size) {
            EXPECT_EQ(p->Pixel(c.at + 64, c.at + 10), kTransparent);
        }
    }
}

TEST_F(CanvasTPXTest, TheWindowsScaleFactorChoosesTheHalf)
{
    canvas->SetWidth(64);
    canvas->SetHeight(64);
    // The 1x half is red 32 by 32 and the 2x half is blue 64 by 64, both shown in a 64 by 64
    // canvas.
    canvas->SetBackdropTPX(std::make_shared<PictureTPX>(FilledPicture(32, 32, kRed), FilledPicture(64, 64, kBlue)));
    const struct {
        double factor;
        Color drawn;
    } cases[] = {{1.0, kRed}, {1.25, kRed}, {1.5, kRed}, {2.0, kBlue}, {2.5, kBlue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        SetWindowScaleFactor(window.get(), c.factor);
        EXPECT_EQ(WindowScaleFactor(window.get()), c.factor);
        PicturePtr p = Painted();
        // Either half covers 16 to 47, the 32 by 32 size centred at (64 - 32) / 2 = 16.
        EXPECT_EQ(p->Pixel(16, 16), c.drawn);
        EXPECT_EQ(p->Pixel(47, 47), c.drawn);
        EXPECT_EQ(p->Pixel(48, 48), kTransparent) << "the 1x size at either scale";
        EXPECT_EQ(p->Pixel(15, 15), kTransparent);
    }
}

TEST_F(CanvasTPXTest, PaintIsRaisedAfterTheBackdropAndWithoutOne)
{
    int paints = 0;
    canvas->Paint = [&](Graphics& g) {
        ++paints;
        g.SetDrawingColor(kGreen);
        g.FillRect(0, 0, 1, 1);
    };
    // The backdrop is exactly the canvas size, so it covers every pixel.
    canvas->SetBackdropTPX(std::make_shared<PictureTPX>(FilledPicture(50, 30, kRed), nullptr));
    EXPECT_EQ(paints, 0) << "setting the backdrop draws nothing during the call";
    PicturePtr p = Painted();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(p->Pixel(0, 0), kGreen) << "the handler draws over the backdrop";
    EXPECT_EQ(p->Pixel(1, 1), kRed);

    // With no backdrop, only the handler's pixel is drawn.
    canvas->SetBackdropTPX(nullptr);
    p = Painted();
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(p->Pixel(1, 1), kTransparent);

    // A canvas without a window draws at 1x and still raises Paint.
    CanvasTPX loose(nullptr);
    loose.SetWidth(64);
    loose.SetHeight(64);
    loose.SetBackdropTPX(std::make_shared<PictureTPX>(FilledPicture(32, 32, kRed), FilledPicture(64, 64, kBlue)));
    bool raised = false;
    loose.Paint = [&](Graphics&) { raised = true; };
    Picture q(64, 64);
    loose.Event_Paint(q.Graphics());
    EXPECT_TRUE(raised);
    // Red at (16,16) shows that the 1x half was drawn, centred.
    EXPECT_EQ(q.Pixel(16, 16), kRed);

    // A pair whose pictures are both missing draws nothing, and Paint is
    // still raised; used directly, the pair still raises.
    auto empty = std::make_shared<PictureTPX>(nullptr, nullptr);
    canvas->SetBackdropTPX(empty);
    p = Painted();
    EXPECT_EQ(paints, 3);
    // The empty pair left the handler's pixel and nothing else.
    EXPECT_EQ(p->Pixel(0, 0), kGreen);
    EXPECT_EQ(p->Pixel(1, 1), kTransparent);
    EXPECT_THROW(empty->WidthTPX(), NilObjectException);
}

TEST_F(CanvasTPXTest, ASetBackdropIsDrawnAtTheNextPaint)
{
    int paints = 0;
    canvas->Paint = [&](Graphics&) { ++paints; };
    window->Show();
    // Waits for a first paint from the event loop, so the count is settled before the backdrop
    // changes.
    ASSERT_TRUE(ProcessEventsUntil([&] { return paints > 0; }));
    const int before = paints;
    canvas->SetBackdropTPX(std::make_shared<PictureTPX>(FilledPicture(10, 10, kRed), nullptr));
    // Setting the backdrop paints nothing during the call. The paint that follows comes from the
    // event loop.
    EXPECT_EQ(paints, before);
    EXPECT_TRUE(ProcessEventsUntil([&] { return paints > before; }));
    window->Hide();
}
