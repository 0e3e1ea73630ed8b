// Centring on the main screen, the frame height, the screen a window lies on,
// and the checks and resize wait of a position given as texts.
#include "app/StartupState.h"
#include "support/DebugLogCapture.h"
#include "support/ManualClocks.h"
#include "ui/windows/WindowTimers.h"
#include "windows_fixture.h"

namespace {

// Logs every SetTop and SetLeft and each positioning-complete notice, so tests see the order of
// the writes and that they went through the overridable setters.
class PlacedWindow : public WindowTPX {
public:
    QStringList log;
    void SetTop(int value) override
    {
        log << QStringLiteral("Top=%1").arg(value);
        WindowTPX::SetTop(value);
    }
    void SetLeft(int value) override
    {
        log << QStringLiteral("Left=%1").arg(value);
        WindowTPX::SetLeft(value);
    }

protected:
    // Only logs; the base version is not called.
    void OnPositioningComplete() override { log << "PositioningComplete"; }
};

std::shared_ptr<PlacedWindow> Sized(int width, int height)
{
    auto window = Window::New<PlacedWindow>();
    // The limits are raised first so the sizes below are not clamped, and the log is cleared so
    // the setup writes are not counted.
    window->SetMaximumWidth(32000);
    window->SetMaximumHeight(32000);
    window->SetWidth(width);
    window->SetHeight(height);
    window->log.clear();
    return window;
}

class WindowPlacement : public WindowsTest {
protected:
    void UseTwoScreens()
    {
        display.ScreenList = {FixedDisplay::Make(0, 0, 1920, 1080), FixedDisplay::Make(1920, 0, 1280, 1024)};
    }
};

} // namespace

TEST_F(WindowPlacement, CentringPutsTheWindowAcrossTheMiddleAndInTheUpperThird)
{
    DebugLogCapture debugLog;
    // Left is (1920 - width) / 2 with integer division, so 801 gives 559. Top falls by one for
    // every three points of height: 600 gives 178 and 400 gives 244.
    const struct {
        int width, height;
        int top, left;
    } cases[] = {
        {800, 600, 178, 560}, {300, 600, 178, 810},
        {801, 400, 244, 559}, {800, 1100, 47, 560}, // computes 11, kept below the frame
        {2001, 600, 178, 4},                        // computes -40, kept right of the border
    };
    for (const auto& c : cases) {
        auto window = Sized(c.width, c.height);
        window->SetWindowCenterTPX();
        EXPECT_EQ(window->Top(), c.top) << c.width << "x" << c.height;
        EXPECT_EQ(window->Left(), c.left) << c.width << "x" << c.height;
        EXPECT_EQ(window->log,
                  (QStringList{QStringLiteral("Top=%1").arg(c.top), QStringLiteral("Left=%1").arg(c.left)}))
            << "top first, through the assigning forms";
        EXPECT_EQ(window->Width(), c.width);
        EXPECT_EQ(window->Height(), c.height);
    }
    // Centring asks for the menu-bar height, which writes this debug line here.
    EXPECT_TRUE(debugLog.Contains("GetMenuBarHeight is not suppoted on this platform."));
}

TEST_F(WindowPlacement, CentringStartsFromTheMainScreensLeftEdge)
{
    // The main screen is the first in the list, here at x 1280, so left is measured from there.
    display.ScreenList = {FixedDisplay::Make(1280, 0, 1920, 1080, 0, 1040), FixedDisplay::Make(0, 0, 1280, 1024)};
    auto window = Sized(800, 600);
    window->SetWindowCenterTPX();
    EXPECT_EQ(window->Left(), 1280 + 560);
    EXPECT_EQ(window->Top(), 178);

    // The fifth argument moves the usable top down to 30, and the lowest allowed top moves with
    // it.
    display.ScreenList = {FixedDisplay::Make(0, 0, 1920, 1080, 30, 1010)};
    window->SetHeight(1000);
    window->SetWindowCenterTPX();
    EXPECT_EQ(window->Top(), 30 + 47) << "below the frame under a task bar at the top";
}

// A window larger than the screen (the game window on 1280 x 1024 at twice
// the scale: 640 x 512 points) keeps its title bar and menu bar on it, and
// showing it afterwards leaves it where it was put.
TEST_F(WindowPlacement, CentringKeepsTheTitleAndMenuBarsOfALargerWindowOnTheScreen)
{
    display.ScreenList = {FixedDisplay::Make(0, 0, 640, 512), FixedDisplay::Make(640, 0, 1920, 1080)};
    auto window = Sized(800, 600);
    // With this default location set, the Show below still leaves the centred position alone.
    window->SetDefaultLocation(Window::LocationParentWindowScreen);
    window->SetWindowCenterTPX();
    EXPECT_EQ(window->Top(), 47) << "computes 2: the title bar and menu bar would lie above the screen";
    EXPECT_EQ(window->Left(), 4) << "computes -80";
    window->Show();
    EXPECT_EQ(window->Top(), 47);
    EXPECT_EQ(window->Left(), 4);
    window->Close();
}

TEST_F(WindowPlacement, TheFrameHeightCountsTheMenuBarOnlyWhenThereIsOne)
{
    auto window = Sized(400, 300);
    EXPECT_EQ(window->GetWindowMenuBarHeightTPX(), 20);
    EXPECT_EQ(window->GetWindowFrameHeight(), 47);
    window->RemoveMenuBar();
    // The frame height is 27, plus the menu bar's 20 when there is one.
    EXPECT_EQ(window->GetWindowFrameHeight(), 27);
}

TEST_F(WindowPlacement, TheScreenIndexIsTheScreenThatHoldsMostOfTheWindow)
{
    UseTwoScreens();
    const struct {
        int left, top;
        qint64 screen;
    } cases[] = {{1700, 100, 0}, {2000, 100, 1}, {-1000, 100, -1}, {100, 100, 0}, {1820, 100, 1}};
    // The window is 400 wide. At 1700, 220 points lie on screen 0 and 180 on screen 1, giving 0.
    // At 1820 it is 100 against 300, giving 1. At -1000 no screen holds any of it, giving -1.
    for (const auto& c : cases) {
        auto window = Sized(400, 300);
        window->SetLeft(c.left);
        window->SetTop(c.top);
        EXPECT_EQ(window->ScreenIndexTPX(), c.screen) << c.left;
    }
}

TEST_F(WindowPlacement, PositionsGivenAsTextsAreCheckedAgainstTheScreensAndTheLimits)
{
    UseTwoScreens();
    auto window = Sized(400, 300);
    const struct {
        qint64 top, left;
        qint64 wantTop, wantLeft;
    } positions[] = {
        {20, -300, -1, -300}, {48, -500, 48, -1}, {2090, 3190, -1, -1}, {2084, 3180, 2084, 3180}, {-1, -1, -1, -1},
    };
    // -1 means not given and passes through. A given value that fails the check becomes -1, as for
    // top 20, left -500 and the pair 2090, 3190. Top 48, left -300 and the pair 2084, 3180 are
    // kept.
    for (const auto& p : positions) {
        UniversalExtension::WindowDimensionsTPX d{p.top, p.left, -1, -1};
        window->FixTopLeftTPX(d);
        EXPECT_EQ(d.top, p.wantTop) << p.top;
        EXPECT_EQ(d.left, p.wantLeft) << p.left;
    }

    window->SetMinimumWidth(200);
    window->SetMaximumWidth(3000);
    window->SetMinimumHeight(100);
    window->SetMaximumHeight(2000);
    const struct {
        qint64 width, height;
        qint64 wantWidth, wantHeight;
    } sizes[] = {
        {5000, 2500, 3000, 2000}, // the screens first (3200, 2056), then the limits
        {150, 50, 200, 100},
        {-1, -1, -1, -1},
        {640, 480, 640, 480},
    };
    // Sizes are clamped, not rejected: too small rises to the minimum, and too large is cut first
    // to the screens and then to the maximum.
    for (const auto& s : sizes) {
        UniversalExtension::WindowDimensionsTPX d{-1, -1, s.width, s.height};
        window->FixWidthHeightTPX(d);
        EXPECT_EQ(d.width, s.wantWidth) << s.width;
        EXPECT_EQ(d.height, s.wantHeight) << s.height;
    }
    // With the height maximum out of the way, only the screen bound of 2056 limits the height.
    window->SetMaximumHeight(32000);
    UniversalExtension::WindowDimensionsTPX tall{-1, -1, -1, 2500};
    window->FixWidthHeightTPX(tall);
    EXPECT_EQ(tall.height, 2104 - 47 - 0 - 1);
}

TEST_F(WindowPlacement, APositionAsTextsIsAppliedAndWaitedFor)
{
    auto window = Sized(400, 300);
    window->SetTop(100);
    window->SetLeft(100);
    window->log.clear();
    // Empty texts leave top and left alone, and "480.9" is cut to 480.
    window->PositionWindowStrTPX("", "", "640", "480.9");
    EXPECT_EQ(window->Width(), 640);
    EXPECT_EQ(window->Height(), 480);
    EXPECT_EQ(window->Top(), 100);
    EXPECT_EQ(window->Left(), 100);
    // Top was not given, so the wait's destination keeps -1 for it.
    EXPECT_EQ(window->ResizeWaitTimer()->DestinationDimensions().top, -1);
    // Completion comes later, from the resize wait timer, once events run.
    ASSERT_TRUE(ProcessEventsUntil([&] { return window->log.contains("PositioningComplete"); }));
    // The timer stops after completing.
    EXPECT_EQ(window->ResizeWaitTimer()->RunMode(), Timer::ModeOff);
    EXPECT_EQ(window->log, QStringList{"PositioningComplete"}) << "top and left were not given";
}

TEST_F(WindowPlacement, AWaitThatNeverArrivesEndsAfterFiveSecondsWithItsDebugLines)
{
    auto window = Sized(400, 300);
    TimerWindowResizeWait& wait = *window->ResizeWaitTimer();
    // A manual clock lets the test jump past the timeout instead of waiting.
    ManualWallClock wallClock(DateTime::Now());
    DateTime& now = wallClock.Time;
    for (const bool debug : {false, true}) {
        Startup::CachedDebugMode = debug;
        DebugLogCapture debugLog;
        window->log.clear();
        wait.BeginWaitForSize(*window, {-1, -1, -1, 200});
        window->SetHeight(250); // something keeps it from getting there
        // A tick before the timeout, with the height still wrong, keeps waiting.
        wait.Event_Action();
        EXPECT_TRUE(window->log.isEmpty()) << "still waiting";
        // Five seconds on, the next tick gives up and completes anyway.
        now = now.AddSeconds(5);
        wait.Event_Action();
        EXPECT_EQ(window->log, QStringList{"PositioningComplete"});
        const QStringList expected = {"Window did not get to desired position. Showing by default.",
                                      "Desired/Current Top: -1/" + QString::number(window->Top()),
                                      "Desired/Current Left: -1/" + QString::number(window->Left()),
                                      "Desired/Current Width: -1/400",
                                      "Desired/Current Height: 200/250",
                                      "WindowTPX.PositioningComplete"};
        // The report is written only in debug mode.
        EXPECT_EQ(debugLog.Lines, debug ? expected : QStringList{});
    }
    // Reset so that other tests start outside debug mode.
    Startup::CachedDebugMode = false;
}
