/*
 * Opens the about box, showing an already open one again before it would make a new one.
 */
#include "dialogs/LibraryWindows.h"

#include "dialogs/wndAbout.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Host.h"

namespace CoreBasicUI {

void ShowAboutWindow()
{
    if (Application* app = Application::Current()) {
        const int count = app->WindowCount();
        for (int i = 0; i < count; ++i) {
            // The first open wndAbout among the application's windows is shown again, so repeated
            // calls do not stack up copies.
            if (auto about = std::dynamic_pointer_cast<wndAbout>(app->Window(i))) {
                about->Show(QString(), false);
                return;
            }
        }
    }
    auto about = Window::New<wndAbout>();
    about->SetAnimationStyle(1);
    about->Show(QString(), false);
}

} // namespace CoreBasicUI
