/*
 * Prepares each test with the test runtime, a reset main menu bar and the program's early
 * start-up. Tear-down closes every window, unregisters and deletes the application object, and
 * resets the menu bar and the core file types.
 */
#include "support/AppFixture.h"

#include "app/CoreFileTypes.h"
#include "app/EarlyStartup.h"
#include "app/MenuBarMain.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "support/TestRuntime.h"

void AppFixture::SetUp()
{
    EnsureTestRuntime();
    _ResetMenuBarMainForTesting();
    _EarlyStartup();
}

void AppFixture::TearDown()
{
    Application* app = Application::Current();
    // Closes the window at index 0 until none remain; the loop only ends if each close removes its
    // window from the application.
    if (app) {
        while (app->WindowCount() > 0) app->Window(0)->_CloseRequested(true);
    }
    RuntimeRegisterAppObject(nullptr);
    delete app;
    _ResetMenuBarMainForTesting();
    CoreFileTypes::_ResetForTesting();
}
