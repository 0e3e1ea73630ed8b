// The game window's events, keys, turn arrows and menu commands, and the
// hand-over of clicks, turns and the fight timers to the story.
#include "game/window/wndMain.h"

#include "core/GlobalMethods.h"
#include "game/window/SceneLogic.h"
#include "game/window/GameDrawing.h"
#include "game/window/GameKeys.h"
#include "platform/gui/MouseCursor.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Timer.h"
#include "ui/graphics/ExtensionGraphics.h"
#include "ui/graphics/NamedPictures.h"

// --- The story's operations.

bool wndMain::cvsGame_MouseDown(Canvas*, qint64 x, qint64 y)
{
    // The Click guard holds the gate until this method returns, so a timer action that fires
    // during the scene click waits for it.
    GameTimerGate::Click click(mTimerGate);
    return SceneLogic::SceneClick(*this, x, y);
}

bool wndMain::cvsItem_MouseDown(cvsItem* sender, qint64 x, qint64 y)
{
    GameTimerGate::Click click(mTimerGate);
    // A null sender is treated as slot 0.
    return SceneLogic::ItemClick(*this, sender ? sender->Index() : 0, x, y);
}

void wndMain::tmrAlienFightback_Action(Timer*) { SceneLogic::AlienFightback(*this); }

void wndMain::tmrDeath_Action(Timer*) { SceneLogic::DeathLine(*this); }

void wndMain::TurnRight()
{
    GameTimerGate::Click click(mTimerGate);
    SceneLogic::TurnRight(*this);
}

void wndMain::TurnLeft()
{
    GameTimerGate::Click click(mTimerGate);
    SceneLogic::TurnLeft(*this);
}

bool wndMain::cvsTurnLeft_MouseDown(Canvas*, qint64, qint64)
{
    TurnLeft();
    return false;
}

bool wndMain::cvsTurnRight_MouseDown(Canvas*, qint64, qint64)
{
    TurnRight();
    return false;
}

// --- Menu commands.

void wndMain::AddMenuHandlers()
{
    // The base's Window, File and View commands first.
    WindowTPX::AddMenuHandlers();
    AddMenuHandler(QStringLiteral("FileSave"), [this] { return _FileSave_Action(); });
    AddMenuHandler(QStringLiteral("FileSaveGameAs"), [this] { return _FileSaveGameAs_Action(); });
    AddMenuHandler(QStringLiteral("ViewFullScreen"), [this] { return _ViewFullScreen_Action(); });
}

bool wndMain::_FileSave_Action()
{
    SaveDocument(false);
    return false;
}

bool wndMain::_FileSaveGameAs_Action()
{
    SaveDocument(true);
    return false;
}

bool wndMain::_ViewFullScreen_Action()
{
    ToggleFullScreen();
    return true;
}

void wndMain::OnEnableMenuItems()
{
    // An item is enabled only when its accessor finds it, but a window without a menu bar throws
    // inside the accessor.
    if (MenuItemPtr item = FileSave()) item->Enable();
    if (MenuItemPtr item = FileSaveGameAs()) item->Enable();
    if (MenuItemPtr item = ViewFullScreen()) {
        item->Enable();
        item->SetChecked(FullScreen());
    }
}

// --- Window events.

void wndMain::OnOpen()
{
    // The backdrop of the size this screen shows decodes on a worker while
    // the first view is composed.
    if (PicturePtr backdrop = GameDrawing::PaintScale(ScaleFactor()) > 1 ? picMainBackground2x() : picMainBackground())
        backdrop->DecodeAhead();
    // Once a cursor is set, later opens return here; the backdrop decode above still runs each
    // time.
    if (WindowMouseCursor(this)) return;
    PicturePtr picture = picGameCursor();
    // A missing cursor picture gives an empty image rather than failing.
    const QImage image = picture ? picture->ToImage() : QImage();
    SetWindowMouseCursor(this, std::make_shared<MouseCursor>(image, 0, 0));
    SetControlMouseCursor(cvsGame(), std::make_shared<MouseCursor>(image, 0, 0));
}

void wndMain::OnPaint(Graphics& g)
{
    // The backdrop pair is built on the first paint and then reused for every later paint.
    if (!CurrentBackdrop) CurrentBackdrop = std::make_shared<PictureTPX>(picMainBackground(), picMainBackground2x());
    ExtensionGraphics::DrawPictureTPX(g, CurrentBackdrop, 0, 0, GameDrawing::PaintScale(ScaleFactor()));
}

void wndMain::OnResized()
{
    // The window's own layout resizes it before its controls exist.
    if (!ControlNamed(QStringLiteral("cvsGameBackdrop"))) return;
    Canvas* backdrop = cvsGameBackdrop();
    // At the laid-out 800x600 size this yields 79,59, the backdrop's own place, so MoveBackdropTo
    // returns without moving anything.
    MoveBackdropTo(static_cast<int>((Width() - backdrop->Width()) / 2.0),
                   static_cast<int>((Height() - backdrop->Height()) / 2.0));
}

void wndMain::OnMoved()
{
    // In full screen, a move away from top 0 snaps the window back up and reapplies full screen by
    // turning it off and on.
    if (!FullScreen() || Top() == 0) return;
    SetTop(0);
    SetFullScreen(false);
    SetFullScreen(true);
}

void wndMain::OnActivate()
{
    if (WasFullScreen && !FullScreen()) ToggleFullScreen();
}

void wndMain::OnDeactivate()
{
    WasFullScreen = FullScreen();
    if (WasFullScreen) ToggleFullScreen();
}

void wndMain::Event_MouseMove(int, int y)
{
    if (!FullScreen()) return;
    // In full screen the menu bar shows only while the pointer, measured as window top plus y, is
    // within the menu bar's height.
    SetMenuBarVisible(Top() + y <= GlobalMethods::GetMenuBarHeight());
}

bool wndMain::OnCancelClose(bool appQuitting)
{
    // Records whether the application's quitting caused this close; returning false never cancels
    // the close.
    mClosingForQuit = appQuitting;
    return false;
}

void wndMain::OnClose()
{
    if (FullScreen()) ToggleFullScreen();
    // Closing the game window ends the application; when the application is
    // what closes it, it is ending already.
    if (mClosingForQuit) return;
    // A close the user starts quits the application with code 0, unless it is already quitting.
    if (Application* app = Application::Current(); app && !app->IsQuitting()) app->Quit(0);
}

void wndMain::ToggleFullScreen() {}

bool wndMain::Event_KeyDown(const QString& key)
{
    // The outcome is applied in a fixed order: redraw, then turn, then the spoken line with
    // speaker kind 2.
    const GameKeys::Outcome outcome = GameKeys::Apply(*this, key);
    if (outcome.Redraw) RedrawGame();
    if (outcome.TurnTo == GameKeys::Turn::Left) TurnLeft();
    if (outcome.TurnTo == GameKeys::Turn::Right) TurnRight();
    if (!outcome.Line.isEmpty()) DrawSpeech(outcome.Line, 2);
    return false;
}
