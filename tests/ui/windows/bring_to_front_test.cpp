// Showing windows and bringing them in front of all others through the
// window-manager calls, and hiding the floating windows for a sheet.
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/ModalLoop.h"
#include "windows_fixture.h"

namespace {

// The calls of bringing one window forward, with its show command.
QStringList BringForward(qint64 handle, int showCommand)
{
    // This is the exact sequence expected for one window: SetWindowPos with -1, ShowWindow with
    // the command, SetWindowPos with -2, then SetForegroundWindow. Each call is recorded as text
    // with the handle.
    return {QStringLiteral("SetWindowPos(%1, -1, 0, 0, 0, 0, 67)").arg(handle),
            QStringLiteral("ShowWindow(%1, %2)").arg(handle).arg(showCommand),
            QStringLiteral("SetWindowPos(%1, -2, 0, 0, 0, 0, 67)").arg(handle),
            QStringLiteral("SetForegroundWindow(%1)").arg(handle)};
}

using BringToFront = WindowsTest;

} // namespace

TEST_F(BringToFront, ShowBringsTheWindowForwardOnlyWhenTheApplicationIsBehind)
{
    auto window = Window::New<WindowTPX>();
    window->Show(QString(), false);
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(calls.Calls.isEmpty()) << "the application is in front";

    // With the application behind, a true second argument to Show still makes no call. False
    // brings the window forward with command 1, and the first argument changes nothing.
    calls.Frontmost = false;
    window->Hide();
    window->Show(QString(), true);
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(calls.Calls.isEmpty()) << "asked not to";

    window->Show("ignored", false);
    EXPECT_EQ(calls.Calls, BringForward(window->Handle(), 1));
}

TEST_F(BringToFront, EachWindowKeepsItsStateAndAHiddenOneIsShownFirst)
{
    auto normal = OpenDocument("Normal");
    auto minimized = OpenDocument("Minimized");
    minimized->Minimize();
    auto maximized = OpenDocument("Maximized");
    maximized->Maximize();
    auto hidden = Window::New<WindowTPX>();

    const struct {
        WindowTPX* window;
        int command;
    } cases[] = {{normal.get(), 1}, {minimized.get(), 9}, {maximized.get(), 3}, {hidden.get(), 1}};
    for (const auto& c : cases) {
        calls.Calls.clear();
        c.window->Win32BringSelfForemostTPX();
        EXPECT_EQ(calls.Calls, BringForward(c.window->Handle(), c.command)) << c.window->Title().toStdString();
    }
    // Bringing the windows forward shows the hidden one and leaves the maximized one maximized.
    EXPECT_TRUE(hidden->Visible());
    EXPECT_TRUE(maximized->IsMaximized());
}

TEST_F(BringToFront, BringAllToFrontGoesFromTheBackAndSkipsOtherWindows)
{
    CoreBasicUI::ActivateApplication();
    EXPECT_TRUE(calls.Calls.isEmpty()) << "no window open";

    auto back = OpenDocument("Back");
    auto plain = Window::New<Window>();
    plain->Show();
    auto front = OpenDocument("Front");
    front->Maximize();
    CoreBasicUI::ActivateApplication();
    // Only the WindowTPX windows are brought forward, the earlier-opened one first. The plain
    // Window between them gets no call.
    EXPECT_EQ(calls.Calls, BringForward(back->Handle(), 1) + BringForward(front->Handle(), 3));
}

TEST_F(BringToFront, AMissingFunctionStopsTheSequenceWhereItIs)
{
    auto window = Window::New<WindowTPX>();
    // With ShowWindow missing, only the first SetWindowPos is recorded before
    // FunctionNotFoundException, so nothing after the missing call runs.
    calls.MissingFunctions = {"ShowWindow"};
    EXPECT_THROW(window->Win32BringSelfForemostTPX(), FunctionNotFoundException);
    EXPECT_EQ(calls.Calls, QStringList{BringForward(window->Handle(), 1).first()});

    calls.Calls.clear();
    calls.Frontmost = false;
    AnsweringModalLoop loop;
    // When the application is behind, ShowModal brings the window forward before its modal show.
    // The same failure therefore stops it before the loop shows anything.
    EXPECT_THROW(window->ShowModal(), FunctionNotFoundException);
    EXPECT_TRUE(loop.Shown.empty()) << "the modal show does not begin";
}

TEST_F(BringToFront, ShowModalBringsTheWindowForwardBeforeTheModalShow)
{
    AnsweringModalLoop loop;
    auto window = Window::New<WindowTPX>();
    QStringList callsWhenModal;
    // The answer records the calls made so far when the modal loop shows the window, then closes
    // it so ShowModal returns.
    loop.Answer = [&](Window& shown) {
        callsWhenModal = calls.Calls;
        shown.Close();
    };
    calls.Frontmost = false;
    window->ShowModal();
    EXPECT_EQ(callsWhenModal, BringForward(window->Handle(), 1));

    auto second = Window::New<WindowTPX>();
    calls.Frontmost = true;
    calls.Calls.clear();
    // While the application is frontmost, the second modal show makes no call, yet the loop has
    // shown both windows.
    second->ShowModal();
    EXPECT_TRUE(calls.Calls.isEmpty());
    EXPECT_EQ(loop.Shown.size(), 2u);
}

TEST_F(BringToFront, ASheetHidesTheFloatingWindowsUntilItCloses)
{
    AnsweringModalLoop loop;
    loop.Answer = [](Window&) {}; // stays open
    auto document = OpenDocument("Document");
    auto floating = OpenDocument("Floating");
    floating->SetType(Window::TypeFloating);
    auto global = OpenDocument("Global");
    global->SetType(Window::TypeGlobalFloating);
    auto sheet = Window::New<WindowTPX>();

    // With hiding turned off, ShowWithin leaves the floating window shown and records no handle.
    sheet->SetHideFloatersWhenShowWithin(false);
    sheet->ShowWithin(document.get(), -1);
    EXPECT_TRUE(floating->Visible());
    EXPECT_FALSE(sheet->HasHiddenFloaters());
    EXPECT_TRUE(sheet->HiddenWindowHandles().empty());

    // Listed from the back of the application's list: the floating window first.
    sheet->ShowModalWithin(document.get());
    // ShowModalWithin hides the floating and global floating windows even with the setting off,
    // and leaves the document shown.
    EXPECT_FALSE(floating->Visible());
    EXPECT_FALSE(global->Visible());
    EXPECT_TRUE(document->Visible());
    EXPECT_TRUE(sheet->HasHiddenFloaters());
    EXPECT_EQ(sheet->HiddenWindowHandles(), (std::vector<qint64>{floating->Handle(), global->Handle()}));

    global->Window::Show(); // already visible again: not shown a second time
    auto other = OpenDocument("Other");
    other->Hide();
    // Closing the sheet shows the windows it hid again. Other, opened and hidden after the sheet,
    // stays hidden.
    sheet->Window::Close();
    EXPECT_TRUE(floating->Visible());
    EXPECT_TRUE(global->Visible());
    EXPECT_FALSE(other->Visible()) << "not hidden by the sheet";
}

TEST_F(BringToFront, ASheetWithoutAParentFailsAfterHidingTheFloatingWindows)
{
    auto floating = OpenDocument("Floating");
    floating->SetType(Window::TypeFloating);
    auto sheet = Window::New<WindowTPX>();
    // The floating window is hidden before the null parent is found, and it stays hidden after the
    // exception. The sheet is never shown.
    EXPECT_THROW(sheet->ShowWithin(nullptr, -1), NilObjectException);
    EXPECT_FALSE(floating->Visible());
    EXPECT_FALSE(sheet->Visible());
}

TEST_F(BringToFront, TheWindowButtonsAndTheOtherPlatformsProperties)
{
    auto window = Window::New<WindowTPX>();
    window->SetAnimationStyle(2);
    // Animation style reads back 0 whatever is set, and the close box cannot be turned off.
    EXPECT_EQ(window->AnimationStyle(), 0);
    window->SetHasCloseBoxTPX(false);
    EXPECT_TRUE(window->HasCloseBoxTPX());
    EXPECT_TRUE(window->CloseButton());
    window->SetResizeableTPX(false);
    window->SetHasMinimizeBoxTPX(false);
    window->SetHasMaximizeBoxTPX(false);
    // The resize, minimize and maximize settings do take effect, and HasMinimizeButton follows the
    // minimize setting.
    EXPECT_FALSE(window->ResizeableTPX());
    EXPECT_FALSE(window->HasMinimizeBoxTPX());
    EXPECT_FALSE(window->HasMaximizeBoxTPX());
    EXPECT_FALSE(window->HasMinimizeButton());
    EXPECT_EQ(window->GetWindowFileTPX(), nullptr);
    // The full-screen flag follows the entered and exited calls, while FullScreen stays false.
    EXPECT_FALSE(window->Interface_IsFullScreen());
    window->Interface_FullScreenEntered();
    EXPECT_TRUE(window->Interface_IsFullScreen());
    window->Interface_FullScreenExited();
    EXPECT_FALSE(window->Interface_IsFullScreen());
    EXPECT_FALSE(window->FullScreen());
}
