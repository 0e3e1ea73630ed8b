// The application's events: start-up, quitting and the end of the crash road.
#include "app/App.h"
#include "app/Startup.h"
#include "bugreporter/BugReporter.h"
#include "core/GlobalMethods.h"
#include "game/window/SavedGameReader.h"
#include "game/window/wndMain.h"
#include "platform/gui/NextFrame.h"
#include "platform/gui/Window.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Host.h"
#include "storage/CorePreferences.h"
#include "ui/windows/MsgBox.h"
#include "ui/windows/WindowTPX.h"

void App::Event_Open()
{
    auto options = std::make_shared<StartupOptionsTPX>();
    options->CheckInventory = true;
    options->HasOnlineHelp = true;
    options->UpdateCheckingAllowed = true;
    options->WebNoticeCheckingAllowed = true;
    // The first view's pictures decode on worker threads while the settings
    // load and the window is built.
    wndMain::PrefetchFirstView();
    if (!Startup::LoadEssentials(options)) AppInitFailed(QString());
    if (!Startup::StandardInitialize()) AppInitFailed(QString());
    NewGameWindow();
    // The checks for updates and notices, with their network and certificate
    // set-up, wait until the title scene is on screen.
    CallAfterNextFrame([] { Startup::Finalize(); });
}

void App::AppInitFailed(const QString& message)
{
    if (!message.isEmpty()) {
        System::DebugLog(message);
        CoreBasicUI::MsgBoxTPX(message, false, true, false, nullptr);
    }
    GlobalMethods::ForceQuit();
}

void App::EventLoadedPrefs()
{
    // A copy: opening a document must not change the list being walked.
    const auto held = Startup::HaltedDocuments;
    for (const FolderItemPtr& item : held)
        if (item) OpenDocument(item);
}

bool App::Event_CancelClose()
{
    CorePreferences::Save();
    return false;
}

void App::Event_Close() { PerformAlmostQuit(); }

void App::PerformAlmostQuit()
{
    // Walk a snapshot from the last window to the first: closing one window may
    // close others, and a window that is gone already, or is closing itself
    // (the quit may come from its Close), is passed over.
    std::vector<WindowPtr> windows;
    windows.reserve(WindowCount());
    for (int i = 0; i < WindowCount(); ++i) windows.push_back(Window(i));
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const WindowPtr& window = *it;
        if (window->IsClosed() || window->IsClosing()) continue;
        window->Close();
        if (auto tpx = std::dynamic_pointer_cast<WindowTPX>(window); tpx && !tpx->ClosedForSureTPX()) {
            // Refused, most likely over unsaved changes: drop them and close again.
            tpx->SetChanged(false);
            tpx->Close();
        }
    }
    if (!QuitWithoutSaving) CorePreferences::Save();
}

bool App::Event_UnhandledException(RuntimeException& error)
{
    try {
        BugReporter::HandleCrash(QStringLiteral("RuntimeException"), &error, nullptr, QString());
    } catch (const ProcessExitRequested&) {
        throw; // "Quit Now" in the crash window: the process is ending
    } catch (...) {
        return false;
    }
    Host().ExitProcess(1);
    return true; // a test's host comes back; the real process has ended
}

void App::Event_OpenDocument(const FolderItemPtr& item)
{
    // Until start-up has finished the game window may not exist yet: hold the
    // file back; the last start-up step opens the held files in order.
    if (!Startup::ApplicationStartupHandled) {
        Startup::HaltedDocuments.push_back(item);
        return;
    }
    if (item) SavedGameReader::OpenDocument(item);
}
