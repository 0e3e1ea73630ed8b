// What the window base has done by the time it raises each event to the
// concrete window, and what it does afterwards.
#include "platform/graphics/Graphics.h"
#include "platform/gui/Label.h"
#include "platform/gui/SystemColors.h"
#include "toolbar_stand_in.h"
#include "ui/windows/WindowTimers.h"
#include "ui/windows/WindowToolbarInterface.h"
#include "windows_fixture.h"

#include <QImage>

namespace {

// Records, at each raised event, the base's state: active, maximised, closed
// for sure, the timers still linked, and the Window menu's entries.
class RecordingWindow : public WindowTPX {
public:
    QStringList log;
    bool refuseClose = false;

    QString State() const
    {
        // Linked means both timers still hold their interface pointer, which a completed Close
        // clears.
        const bool linked = ResizeWaitTimer()->xInterface && NotFullScreenTimer()->xInterface;
        return QStringLiteral("active=%1 max=%2 closed=%3 linked=%4 menu=[%5]")
            .arg(IsActive())
            .arg(IsMaximizedTPX())
            .arg(ClosedForSureTPX())
            .arg(linked)
            .arg(WindowsTest_Entries());
    }
    // The texts of the window entries joined by commas, without the "*" and "~" marks the fixture
    // adds.
    static QString WindowsTest_Entries()
    {
        QStringList entries;
        MenuItemPtr menu = WindowMenu();
        for (int i = 0; i < menu->Count(); ++i)
            if (dynamic_cast<MenuItem_Window*>(menu->Item(i).get())) entries << menu->Item(i)->Text();
        return entries.join(',');
    }

protected:
    void OnOpen() override { log << "Open " + State(); }
    void OnActivate() override { log << "Activate " + State(); }
    void OnDeactivate() override { log << "Deactivate " + State(); }
    void OnMoved() override { log << "Moved " + State(); }
    void OnResized() override { log << "Resized " + State(); }
    void OnResizing() override { log << "Resizing " + State(); }
    void OnMaximize() override { log << "Maximize " + State(); }
    void OnRestore() override { log << "Restore " + State(); }
    void OnClose() override { log << "Close " + State(); }
    // Returning true through refuseClose makes the base refuse the close.
    bool OnCancelClose(bool appQuitting) override
    {
        log << QStringLiteral("CancelClose(%1) ").arg(appQuitting) + State();
        return refuseClose;
    }
    // Logs the zoom item's text as it stands when the event is raised.
    void OnEnableMenuItems() override { log << "EnableMenuItems zoom=" + WindowZoom()->Text(); }
};

class OpenRecorder : public RecordingWindow {
public:
    // The label gets its font in the constructor, so OnOpen can show whether its font size has
    // been applied by then.
    OpenRecorder()
    {
        label = AddControl<Label>();
        label->SetFontName("SmallSystem");
    }
    // Replaces the recording OnOpen and logs only the label's font size.
    void OnOpen() override { log << QStringLiteral("Open labelSize=%1").arg(label->FontSize()); }
    Label* label;
};

using WindowTPXEvents = WindowsTest;

} // namespace

TEST_F(WindowTPXEvents, EachEventIsRaisedWithTheBaseWorkDoneBeforeIt)
{
    // A second document window makes a rebuilt menu list two entries.
    auto other = OpenDocument("Other");
    auto window = OpenDocument<RecordingWindow>("Game");
    // Drops what opening logged.
    window->log.clear();

    // Each step first leaves a stale entry in the Window menu: an event whose
    // base work rebuilds the menu shows the two windows instead.
    const struct {
        const char* step;
        std::function<void()> fire;
        QString expected;
    } steps[] = {
        {"activate", [&] { window->_Activated(true); }, "Activate active=1 max=0 closed=0 linked=1 menu=[Game,Other]"},
        {"move", [&] { window->SetLeft(window->Left() + 5); },
         "Moved active=1 max=0 closed=0 linked=1 menu=[Game,Other,stale]"},
        {"resize", [&] { window->SetWidth(window->Width() + 5); },
         "Resized active=1 max=0 closed=0 linked=1 menu=[Game,Other,stale]"},
        {"live resize", [&] { window->Event_Resizing(); },
         "Resizing active=1 max=0 closed=0 linked=1 menu=[Game,Other,stale]"},
        {"maximize", [&] { window->Maximize(); }, "Maximize active=1 max=1 closed=0 linked=1 menu=[Game,Other,stale]"},
        {"restore", [&] { window->Restore(); }, "Restore active=1 max=0 closed=0 linked=1 menu=[Game,Other,stale]"},
        {"deactivate", [&] { window->_Activated(false); },
         "Deactivate active=0 max=0 closed=0 linked=1 menu=[Game,Other]"},
    };
    // Only activation and deactivation rebuild the menu before their events, so only their
    // expected lines lack the stale entry; Maximize already sees max=1, and Deactivate sees
    // active=0.
    for (const auto& s : steps) {
        window->log.clear();
        AddStaleEntry();
        s.fire();
        ASSERT_FALSE(window->log.isEmpty()) << s.step;
        // Only the first logged line is checked, because a step may raise more than one event.
        EXPECT_EQ(window->log.first(), s.expected) << s.step;
    }
    window->Window::Close();
}

TEST_F(WindowTPXEvents, OpenComesAfterTheControlsAreSizedAndTheMenuIsRebuilt)
{
    auto other = OpenDocument("Other");
    AddStaleEntry();
    auto window = Window::New<OpenRecorder>();
    // The small system font on the label gives size 11 by the time Open is raised.
    EXPECT_EQ(window->log, QStringList{"Open labelSize=11"});
    EXPECT_EQ(RecordingWindow::WindowsTest_Entries(), "Other") << "rebuilt before Open";
}

TEST_F(WindowTPXEvents, ARefusedCloseChangesNothingAndAClosedWindowHasItsTimersOff)
{
    auto window = OpenDocument<RecordingWindow>("Game");
    window->PositionWindowStrTPX("", "", "640", "480"); // a wait in progress
    ASSERT_EQ(window->ResizeWaitTimer()->RunMode(), Timer::ModeMultiple);

    window->refuseClose = true;
    window->log.clear();
    EXPECT_FALSE(window->Window::Close());
    // appQuitting is false for a plain close, and nothing is closed for sure yet.
    EXPECT_EQ(window->log, QStringList{"CancelClose(0) active=0 max=0 closed=0 linked=1 menu=[]"});
    EXPECT_FALSE(window->ClosedForSureTPX());
    // A refused close leaves the window shown.
    EXPECT_TRUE(window->Visible());

    window->refuseClose = false;
    window->log.clear();
    AddStaleEntry();
    EXPECT_TRUE(window->Window::Close());
    // Hidden by the framework before Close, so the rebuilt menu no longer lists it.
    EXPECT_EQ(window->log, (QStringList{"CancelClose(0) active=0 max=0 closed=0 linked=1 menu=[Game,stale]",
                                        "Close active=0 max=0 closed=1 linked=0 menu=[]"}));
    // A completed close turns both timers off and unlinks them.
    EXPECT_EQ(window->ResizeWaitTimer()->RunMode(), Timer::ModeOff);
    EXPECT_EQ(window->NotFullScreenTimer()->RunMode(), Timer::ModeOff);
    EXPECT_EQ(window->ResizeWaitTimer()->xInterface, nullptr);
    // Events run for a while so that a leftover wait could still fire.
    ProcessEventsUntil([] { return false; }, 30);
    EXPECT_EQ(window->log.size(), 2) << "no PositioningComplete after Close";
}

TEST_F(WindowTPXEvents, EnableMenuItemsIsRaisedAfterTheStandardItemsAreSet)
{
    auto window = OpenDocument<RecordingWindow>("Game");
    window->Maximize();
    window->log.clear();
    window->Event_EnableMenuItems();
    // The zoom item already reads Restore for the maximised window when the event is raised.
    EXPECT_EQ(window->log, QStringList{"EnableMenuItems zoom=Restore"});
}

namespace {

class PaintRecorder : public WindowTPX {
public:
    // Called from OnPaint, letting the test sample the image and the graphics while the event is
    // raised.
    std::function<void(Graphics&)> paint;

protected:
    void OnPaint(Graphics& g) override
    {
        if (paint) paint(g);
    }
};

} // namespace

TEST_F(WindowTPXEvents, PaintDrawsTheToolbarLineFirstAndKeepsTheDrawingColour)
{
    auto window = Window::New<PaintRecorder>();
    QImage image(20, 4, QImage::Format_ARGB32);
    const QRgb white = qRgb(255, 255, 255);
    image.fill(white);
    Graphics g(&image);
    g.SetDrawingColor(RGB(10, 200, 30));
    QRgb topAtRaise = 0;
    Color colourAtRaise;
    window->paint = [&](Graphics& graphics) {
        // The rightmost pixel of the top row tells whether a line spanning the full width was
        // drawn.
        topAtRaise = image.pixel(19, 0);
        colourAtRaise = graphics.DrawingColor();
    };

    window->Event_Paint(g, {});
    EXPECT_EQ(topAtRaise, white) << "no toolbar, no line";

    // With a toolbar, the base draws a dark line across the top before raising Paint.
    window->AddControl<ToolbarStandIn>();
    window->Event_Paint(g, {});
    EXPECT_EQ(topAtRaise, SystemColors::DarkTingeColor().ToQColor().rgb()) << "one line, full width";
    EXPECT_EQ(image.pixel(0, 1), white) << "one pixel high";
    // The drawing colour at the raise is still the one the caller set, though the line was drawn
    // in another colour.
    EXPECT_EQ(colourAtRaise, RGB(10, 200, 30));
}

TEST_F(WindowTPXEvents, TheToolbarIsTheFirstControlThatIsOne)
{
    auto window = Window::New<WindowTPX>();
    // No control yet, so no toolbar.
    EXPECT_EQ(window->GetToolbarTPX(), nullptr);
    window->AddControl<Label>();
    auto* first = window->AddControl<ToolbarStandIn>();
    window->AddControl<ToolbarStandIn>();
    // The label is skipped, and of the two toolbars the first one added is returned.
    EXPECT_EQ(window->GetToolbarTPX(), first);
}
