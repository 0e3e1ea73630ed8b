#include "game/window/SavedGameReader.h"

#include "core/XMLData.h"
#include "game/window/CoreEngine.h"
#include "game/window/GameMessages.h"
#include "game/window/SavedGameFile.h"
#include "game/window/wndMain.h"
#include "platform/runtime/Application.h"
#include "platform/values/LineEndings.h"

void SavedGameReader::OpenDocument(const FolderItemPtr& item)
{
    if (!item) {
        ShowGameMessage(QStringLiteral("Could not open game file due to low memory."));
        return;
    }
    std::shared_ptr<wndMain> target;
    if (Application* app = Application::Current()) {
        for (int i = 0; i < app->WindowCount(); ++i) {
            WindowPtr window = app->Window(i);
            if (wndMain::From(window)) target = std::static_pointer_cast<wndMain>(window);
        }
    }
    // A saved game is a few kilobytes; anything far larger is no game of
    // ours and would only hold the window up while it is read.
    const bool tooLarge = item->Exists() && item->Length() > kMaxSavedGameBytes;
    XMLDataPtr root = tooLarge ? nullptr : XMLData::CreateFromFile(item, true);
    if (!root || !root->Exists()) {
        ShowGameMessage(QStringLiteral("No game data existed in the file \"") + item->DisplayName() + QStringLiteral("\".")
                        + EndOfLine() + EndOfLine() + QStringLiteral("It has not been loaded."));
        return;
    }
    // Read whole before anything changes, so the running game stays as it was
    // should reading fail.
    GameState loaded;
    SavedGameFile::Read(*root, loaded);
    if (!target) {
        target = Window::New<wndMain>();
        target->ToggleFullScreen();
    }
    static_cast<GameState&>(*target) = loaded;
    target->thisFile = item;
    target->RedrawGame();
    target->RedrawToolbar();
    CoreEngine::LoadMusic(QStringLiteral("Splash.mp3"));
    target->Show(QString(), false);
}
