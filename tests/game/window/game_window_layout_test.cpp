// The game window's shape: its properties, its controls and their accessors,
// its menu item accessors.
#include "app/App.h"
#include "app/MenuBarMain.h"
#include "game/window/GameWindowKit.h"
#include "platform/media/MoviePlayer.h"
#include "platform/runtime/Timer.h"

#include <gtest/gtest.h>

using LayoutTest = GameWindowTest;

// A fresh window is built hidden and windowed, with only the close and minimize buttons. Its menu
// bar already holds the FileSave item, which _Lookup finds by name.
TEST_F(LayoutTest, TheWindowIsAFixedBlackDocumentWindowOfEightHundredBySixHundred)
{
    auto window = NewWindow();
    EXPECT_EQ(window->Width(), 800);
    EXPECT_EQ(window->Height(), 600);
    EXPECT_EQ(window->Title(), "Quillmere II");
    EXPECT_EQ(window->Type(), Window::TypeDocument);
    EXPECT_TRUE(window->HasCloseButton());
    EXPECT_TRUE(window->HasMinimizeButton());
    EXPECT_FALSE(window->HasMaximizeButton());
    EXPECT_FALSE(window->HasFullScreenButton());
    EXPECT_FALSE(window->Resizeable());
    EXPECT_FALSE(window->Visible());
    EXPECT_FALSE(window->FullScreen());
    EXPECT_EQ(window->BackgroundColor(), QColor(0, 0, 0));
    EXPECT_EQ(window->MenuBar()->_Lookup("FileSave")->Text(), "Save Game...");
}

TEST_F(LayoutTest, EveryControlHasItsPlace)
{
    auto window = NewWindow();
    // Each row gives a canvas and the left, top, width and height it must have in the 800 by 600
    // window. The six item canvases form two columns of three, 15 pixels apart down and 91 across.
    struct Place {
        Canvas* canvas;
        int left, top, width, height;
    } places[] = {
        {window->cvsGameBackdrop(), 79, 59, 642, 482}, {window->cvsGame(), 113, 78, 587, 383},
        {window->cvsHealth(), 97, 78, 10, 383},        {window->cvsToolbar(), 80, 478, 640, 62},
        {window->cvsTurnLeft(), 348, 498, 54, 22},     {window->cvsTurnRight(), 409, 498, 54, 22},
        {window->cvsItemAt(0), 85, 493, 88, 13},       {window->cvsItemAt(1), 85, 508, 88, 13},
        {window->cvsItemAt(2), 85, 523, 88, 13},       {window->cvsItemAt(3), 176, 493, 88, 13},
        {window->cvsItemAt(4), 176, 508, 88, 13},      {window->cvsItemAt(5), 176, 523, 88, 13},
        {window->cvsScore(), 143, 478, 121, 12},       {window->cvsSpeech(), 79, 14, 642, 33},
    };
    for (const Place& p : places) {
        // Comparing whole rectangles reports all four numbers on a failure, and the streamed name
        // says which canvas was off.
        EXPECT_EQ(QRect(p.canvas->Left(), p.canvas->Top(), p.canvas->Width(), p.canvas->Height()),
                  QRect(p.left, p.top, p.width, p.height))
            << p.canvas->Name().toStdString();
        EXPECT_TRUE(p.canvas->Visible());
    }
    // cvsItemAt(i) returns the canvas whose Index() is i for 0 to 5, and 6 throws instead of
    // returning null.
    for (qint64 i = 0; i < 6; ++i) EXPECT_EQ(window->cvsItemAt(i)->Index(), i);
    EXPECT_THROW(window->cvsItemAt(6), OutOfBoundsException);

    // The music player sits above the window's top edge and is hidden. It repeats once started,
    // does not start by itself, and holds no movie yet.
    MoviePlayer* music = window->movMusic();
    EXPECT_EQ(QRect(music->Left(), music->Top(), music->Width(), music->Height()), QRect(0, -65, 32, 32));
    EXPECT_FALSE(music->Visible());
    EXPECT_TRUE(music->AutoRepeat());
    EXPECT_FALSE(music->AutoPlay());
    EXPECT_EQ(music->Movie(), nullptr);

    // All three timers start off, and tmrSpeech's period stays 0 until a text-speed key copies
    // TextSpeed into it.
    struct TimerCase {
        Timer* timer;
        int period;
    } timers[] = {{window->tmrAlienFightback(), 5000}, {window->tmrDeath(), 2000}, {window->tmrSpeech(), 0}};
    for (const TimerCase& t : timers) {
        EXPECT_EQ(t.timer->RunMode(), Timer::ModeOff);
        EXPECT_EQ(t.timer->Period(), t.period);
    }
    // Canvases 1 to 13, the speech strip and the player: the timers are the window's own.
    EXPECT_EQ(window->ControlCount(), 15);
}

// Growing from 800 by 600 to 1000 by 700 moves the frame by half of each growth: backdrop left 79
// + 200/2 = 179 and top 59 + 100/2 = 109. The game, item and score canvases shift by the same 100
// and 50, while the speech strip keeps 79, 14.
TEST_F(LayoutTest, ResizingRecentresTheFrameAndWhatItHoldsButNotTheSpeechStrip)
{
    auto window = NewWindow();
    window->SetResizeable(true);
    window->SetWidth(1000);
    window->SetHeight(700);
    window->Event_Resized();
    EXPECT_EQ(window->cvsGameBackdrop()->Left(), 179);
    EXPECT_EQ(window->cvsGameBackdrop()->Top(), 109);
    EXPECT_EQ(window->cvsGame()->Left(), 213);
    EXPECT_EQ(window->cvsGame()->Top(), 128);
    EXPECT_EQ(window->cvsItemAt(3)->Left(), 276);
    EXPECT_EQ(window->cvsScore()->Top(), 528);
    EXPECT_EQ(window->cvsSpeech()->Left(), 79);
    EXPECT_EQ(window->cvsSpeech()->Top(), 14);
}

TEST_F(LayoutTest, EveryMenuItemAccessorFindsItsItem)
{
    auto window = NewWindow();
// QM_WNDMAIN_MENU_ITEMS expands this macro once per menu item, so every accessor it lists is
// checked without naming them here.
#define QM_CHECK_ITEM(name, kind) EXPECT_NE(window->name(), nullptr) << #name;
    QM_WNDMAIN_MENU_ITEMS(QM_CHECK_ITEM)
#undef QM_CHECK_ITEM
    EXPECT_NE(window->HelpDividerSection1(1), nullptr);
    EXPECT_NE(window->HelpDividerSection2(1), nullptr);
    EXPECT_NE(window->HelpDividerSection3(1), nullptr);
    // The third divider accessor finds index 1 but returns null for 2.
    EXPECT_EQ(window->HelpDividerSection3(2), nullptr);
    EXPECT_EQ(window->FileQuit()->ItemKind(), MenuItem::Kind::Quit);
    EXPECT_EQ(window->HelpAbout()->ItemKind(), MenuItem::Kind::Apple);

    window->RemoveMenuBar();
    EXPECT_THROW(window->FileSave(), NilObjectException);
}

// SceneID 0 is the dead player's scene. Enabling menu items still turns on both save items and
// full screen, and clears the full-screen check mark.
TEST_F(LayoutTest, TheSaveAndFullScreenItemsAreOnAlsoForADeadPlayer)
{
    auto window = NewWindow();
    window->SceneID = 0;
    window->FileSave()->SetEnabled(false);
    window->FileSaveGameAs()->SetEnabled(false);
    window->ViewFullScreen()->SetChecked(true);
    window->Event_EnableMenuItems();
    EXPECT_TRUE(window->FileSave()->Enabled());
    EXPECT_TRUE(window->FileSaveGameAs()->Enabled());
    EXPECT_TRUE(window->ViewFullScreen()->Enabled());
    EXPECT_FALSE(window->ViewFullScreen()->Checked());
    EXPECT_TRUE(window->_ViewFullScreen_Action());
    EXPECT_FALSE(window->FullScreen());
    EXPECT_TRUE(window->IsEventImplemented("keydown"));
    EXPECT_FALSE(window->IsEventImplemented("Maximize"));
}

// Scene pictures 2 and 5 are made at the sizes of the game and toolbar canvases, 587 by 383 and
// 640 by 62.
TEST_F(LayoutTest, TheSaveCommandsReachTheWindowThroughTheMenu)
{
    files.Picture("imgSceneID2.png", 587, 383, QColor(10, 20, 30));
    files.Picture("imgSceneID5.png", 640, 62, QColor(40, 40, 40));
    auto window = NewWindow();
    window->ResetForNewGame();
    window->SceneID = 0;
    window->Show(QString(), true);
    for (const char* item : {"FileSave", "FileSaveGameAs"}) {
        // UpdateMenuItems runs before each choice so the item is enabled. Choosing through the
        // application reaches the window, which shows the death message for SceneID 0 and opens no
        // dialog.
        App()->UpdateMenuItems();
        EXPECT_TRUE(MenuBarMain()->_Lookup(item)->Enabled()) << item;
        App()->ChooseMenuItem(MenuBarMain()->_Lookup(item));
    }
    EXPECT_EQ(Messages(),
              QStringList({"You have died and cannot save your game!", "You have died and cannot save your game!"}));
    EXPECT_TRUE(host.Dialogs.empty());
    // The base's commands are bound too.
    EXPECT_TRUE(window->HasMenuHandler("WindowMinimize"));
    EXPECT_TRUE(window->HasMenuHandler("FileClose"));
}

TEST_F(LayoutTest, FullScreenIsRememberedAcrossDeactivationAndTheToggleDoesNothing)
{
    auto window = NewWindow();
    window->Show(QString(), true);
    // The window was shown windowed, so deactivating records WasFullScreen as false.
    window->Event_Deactivate();
    EXPECT_FALSE(window->WasFullScreen);
    window->ToggleFullScreen();
    EXPECT_FALSE(window->FullScreen());
    window->Event_MouseMove(10, 10); // outside full screen nothing happens
    EXPECT_TRUE(window->MenuBarVisible());
}
