// The order in which a window and its controls hear the framework's events:
// construction, opening, activation, state changes and closing.
#include "platform/gui/ContainerControl.h"
#include "platform/gui/Label.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "support/TestRuntime.h"

#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

// A single log shared by every Logging class; each test clears it before the steps it checks, so
// entries from earlier steps don't count.
QStringList gLog;

// Logs Open and Close under the label's name; it has no Activate handler, so activation tests see
// only the window and the container.
class LoggingLabel : public Label {
public:
    LoggingLabel(Window* owner, QString name) : Label(owner) { SetName(name); }
    void Event_Open() override { gLog << Name() + ".Open"; }
    void Event_Close() override { gLog << Name() + ".Close"; }
};

// Builds two child labels named after itself with ".a" and ".b" in its constructor. The tests
// expect the children to open before the container but to close after it.
class LoggingContainer : public ContainerControl {
public:
    LoggingContainer(Window* owner, QString name) : ContainerControl(owner)
    {
        SetName(name);
        AddControl<LoggingLabel>(name + ".a");
        AddControl<LoggingLabel>(name + ".b");
    }
    void Event_Open() override { gLog << Name() + ".Open"; }
    void Event_Close() override { gLog << Name() + ".Close"; }
    void Event_Activate() override { gLog << Name() + ".Activate"; }
    void Event_Deactivate() override { gLog << Name() + ".Deactivate"; }
};

// Logs each design step and event, and lets a test refuse the close or make the Close handler
// throw.
class LoggingWindow : public Window {
public:
    void Layout() override { gLog << "Layout"; }
    void CreateControls() override
    {
        gLog << "CreateControls";
        AddControl<LoggingLabel>("first");
        AddControl<LoggingContainer>("panel");
        AddControl<LoggingLabel>("last");
    }
    void AddMenuHandlers() override { gLog << "AddMenuHandlers"; }
    // Logging Listed here shows the window is already in the application's list when Open runs
    // (the log shows 1).
    void Event_Open() override { gLog << QStringLiteral("Open, listed: %1").arg(Listed()); }
    bool Event_CancelClose(bool appQuitting) override
    {
        gLog << QStringLiteral("CancelClose(%1)").arg(appQuitting);
        // Returning true refuses the close; the test then expects the window to stay visible and
        // listed.
        return refuseClose;
    }
    void Event_Close() override
    {
        gLog << QStringLiteral("Close, visible: %1, listed: %2").arg(Visible()).arg(Listed());
        if (throwInClose) throw std::runtime_error("close failed");
    }
    void Event_Activate() override { gLog << "Activate"; }
    void Event_Deactivate() override { gLog << "Deactivate"; }
    void Event_Minimize() override { gLog << "Minimize"; }
    void Event_Maximize() override { gLog << "Maximize"; }
    void Event_Restore() override { gLog << "Restore"; }

    // Application::Current may give null, so a window is listed only when there is an application
    // and it finds the handle.
    bool Listed() const
    {
        Application* app = Application::Current();
        return app && app->WindowWithHandle(Handle());
    }

    bool refuseClose = false;
    bool throwInClose = false;
};

class WindowEvents : public ::testing::Test {
protected:
    // Registers the fixture's own Application before any window is made, so the windows created in
    // a test are listed by it.
    void SetUp() override
    {
        EnsureTestRuntime();
        RuntimeRegisterAppObject(&app);
        gLog.clear();
    }
    void TearDown() override
    {
        while (app.WindowCount() > 0) app.Window(0)->_CloseRequested(true);
        // Unregisters before app, a fixture member, is destroyed with the fixture.
        RuntimeRegisterAppObject(nullptr);
    }
    Application app;
};

} // namespace

TEST_F(WindowEvents, ConstructionRunsTheDesignStepsThenOpensControlsInCreationOrderThenTheWindow)
{
    auto window = Window::New<LoggingWindow>();
    // Layout, CreateControls and AddMenuHandlers come first, then each control opens in creation
    // order with a container's children before the container, and the window opens last.
    EXPECT_EQ(gLog, (QStringList{"Layout", "CreateControls", "AddMenuHandlers", "first.Open", "panel.a.Open",
                                 "panel.b.Open", "panel.Open", "last.Open", "Open, listed: 1"}));
    EXPECT_FALSE(window->Visible()) << "a new window waits for Show";
}

TEST_F(WindowEvents, ActivationReachesTheWindowThenItsContainers)
{
    auto window = Window::New<LoggingWindow>();
    gLog.clear();
    // Calls the activation hooks directly instead of changing focus, so the order is exact and no
    // event loop is needed.
    window->_Activated(true);
    window->_Activated(false);
    EXPECT_EQ(gLog, (QStringList{"Activate", "panel.Activate", "Deactivate", "panel.Deactivate"}));
}

TEST_F(WindowEvents, ClosingAsksFirstThenHidesClosesAndUnlists)
{
    auto window = Window::New<LoggingWindow>();
    window->Show();
    window->refuseClose = true;
    gLog.clear();
    // A Close from code asks with appQuitting false, logged as 0; refusing keeps the window
    // visible and listed.
    EXPECT_FALSE(window->Close());
    EXPECT_EQ(gLog, QStringList{"CancelClose(0)"});
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(app.WindowCount(), 1);

    window->refuseClose = false;
    gLog.clear();
    EXPECT_TRUE(window->_CloseRequested(true));
    // With the app quitting the question carries 1; Close sees the window hidden but still listed,
    // then the controls close in creation order, each container before its children.
    EXPECT_EQ(gLog, (QStringList{"CancelClose(1)", "Close, visible: 0, listed: 1", "first.Close", "panel.Close",
                                 "panel.a.Close", "panel.b.Close", "last.Close"}));
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(app.WindowCount(), 0);
    EXPECT_TRUE(window->Close()) << "closing again is a no-op";
}

TEST_F(WindowEvents, AWindowStaysClosedWhenItsCloseHandlerThrows)
{
    auto window = Window::New<LoggingWindow>();
    window->throwInClose = true;
    bool closedCallback = false;
    // The callback must run even when Close throws, and the window must still end closed and
    // unlisted.
    window->_SetClosedCallback([&] { closedCallback = true; });
    EXPECT_THROW(window->Close(), std::runtime_error);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(app.WindowCount(), 0);
    EXPECT_TRUE(closedCallback) << "a modal loop waiting for the window ends";
}

TEST_F(WindowEvents, StateChangesRaiseMinimizeMaximizeAndRestore)
{
    auto window = Window::New<LoggingWindow>();
    window->Show();
    gLog.clear();
    // Each state change raises its event once; the third Restore, with nothing to restore, must
    // add nothing to the log.
    window->Maximize();
    EXPECT_TRUE(window->IsMaximized());
    window->Minimize();
    EXPECT_TRUE(window->IsMinimized());
    EXPECT_FALSE(window->IsMaximized());
    window->Restore(); // back to maximised, as from the task bar
    EXPECT_TRUE(window->IsMaximized());
    window->Restore();
    EXPECT_FALSE(window->IsMaximized());
    window->Restore(); // nothing to restore
    EXPECT_EQ(gLog, (QStringList{"Maximize", "Minimize", "Restore", "Restore"}));
}

TEST_F(WindowEvents, ShowBringsBackAMinimisedWindowAsItWas)
{
    // Runs once from a normal and once from a maximised window, closing each at the end of its
    // turn.
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised before" : "normal before");
        auto window = Window::New<LoggingWindow>();
        window->Show();
        if (maximised) window->Maximize();
        window->Minimize();
        gLog.clear();
        // Show on a minimised window raises Restore once and returns it to its earlier state; the
        // second Show adds nothing.
        window->Show();
        EXPECT_FALSE(window->IsMinimized());
        EXPECT_EQ(window->IsMaximized(), maximised);
        EXPECT_EQ(gLog, QStringList{"Restore"});
        window->Show(); // already in sight
        EXPECT_EQ(gLog, QStringList{"Restore"});
        window->Close();
    }
}

TEST_F(WindowEvents, TheApplicationListsWindowsFrontFirstAndFindsThemByHandle)
{
    auto a = Window::New<LoggingWindow>();
    auto b = Window::New<LoggingWindow>();
    // The newest window is listed first, and activating a moves it to the front.
    EXPECT_EQ(app.Window(0), b);
    a->_Activated(true);
    EXPECT_EQ(app.Window(0), a);
    EXPECT_EQ(app.WindowWithHandle(b->Handle()), b);
    // A handle that matches no window gives null; WinHWND gives the same value as Handle.
    EXPECT_EQ(app.WindowWithHandle(-5), nullptr);
    EXPECT_NE(a->Handle(), b->Handle());
    EXPECT_EQ(a->WinHWND(), a->Handle());
}
