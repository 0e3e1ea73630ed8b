// The application's events.
#include "app/App.h"
#include "platform/Window.h"

namespace {

// Stands in for the game window until the game itself is part of the build:
// it carries the menu bar, and closing it quits, as closing the game window does.
class StartWindow : public Window {
public:
    StartWindow()
    {
        SetTitle(QStringLiteral("Quillmere II"));
        SetWidth(800);
        SetHeight(600);
    }
    void Event_Close() override
    {
        if (Application* app = Application::Current(); app && !app->IsQuitting()) app->Quit();
    }
};

} // namespace

void App::Event_Open() { Window::New<StartWindow>()->Show(); }
