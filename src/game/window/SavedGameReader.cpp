#include "game/window/SavedGameReader.h"

#include "core/XMLData.h"
#include "game/window/CoreEngine.h"
#include "game/window/GameMessages.h"
#include "game/window/SavedGameFile.h"
#include "game/window/wndMain.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Exceptions.h"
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
    // ours and would only hold the window up while it is read. The limit
    // holds at the read itself, whatever the file's size was a moment before.
    const QString notLoaded = EndOfLine() + EndOfLine() + QStringLiteral("It has not been loaded.");
    XMLDataPtr root;
    try {
        root = XMLData::CreateFromFile(item, true, kMaxSavedGameBytes);
    } catch (const XmlException& e) {
        // A link another user may change could lead anywhere the player may
        // read; the game stays as it is and the player learns which link.
        if (e.ErrorNumber == XmlDocument::LinkNotFollowed) {
            ShowGameMessage(e.Message + notLoaded);
            return;
        }
        if (e.ErrorNumber != XmlDocument::FileTooLarge) throw;
        ShowGameMessage(QStringLiteral("The file \"") + item->DisplayName()
                        + QStringLiteral("\" is too large to be a saved game.") + notLoaded);
        return;
    }
    // A well-formed document that is no game (a web page, a scene the story
    // does not have) would replace the running game with a dead or empty one.
    if (!root || !root->Exists() || !SavedGameFile::HoldsGame(*root)) {
        ShowGameMessage(QStringLiteral("No game data existed in the file \"") + item->DisplayName()
                        + QStringLiteral("\".") + notLoaded);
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
