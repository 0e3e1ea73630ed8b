// A new game: in the open game window, or in a new one when none is open.
#include "app/App.h"

#include "game/window/CoreEngine.h"
#include "game/window/wndMain.h"

void App::NewGameWindow()
{
    std::shared_ptr<wndMain> window;
    for (int i = 0; i < WindowCount() && !window; ++i)
        if (wndMain::From(Window(i))) window = std::static_pointer_cast<wndMain>(Window(i));
    if (!window) {
        window = Window::New<wndMain>();
        window->ToggleFullScreen();
    }
    window->ResetForNewGame();
    window->RedrawGame();
    window->RedrawToolbar();
    CoreEngine::LoadMusic(QStringLiteral("Splash.mp3"));
    window->SetWindowCenterTPX();
    window->Show(QString(), false);
}
