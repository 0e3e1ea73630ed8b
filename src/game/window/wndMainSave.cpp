// Saving the game in progress (File > Save Game and Save Game As).
#include "game/window/wndMain.h"

#include "app/CoreFileTypes.h"
#include "core/XMLExtension.h"
#include "game/window/GameMessages.h"
#include "game/window/SavedGameFile.h"
#include "storage/FileDialogs.h"

void wndMain::SaveDocument(bool saveAs)
{
    if (SceneID == 0) {
        ShowGameMessage(QStringLiteral("You have died and cannot save your game!"));
        return;
    }
    FolderItemPtr destination = thisFile;
    if (saveAs || !destination) {
        std::vector<FileTypePtr> types;
        if (FileTypePtr gameFile = CoreFileTypes::GameFile()) types.push_back(gameFile);
        destination = FolderItemExtension::GetSaveFileTPX(QStringLiteral("Save Game"),
                                                          QStringLiteral("Save the current game state to a file."),
                                                          QStringLiteral("Saved Game.qre"), nullptr, types);
        if (!destination) return;
    }
    // The destination is replaced only once the whole document is on disk.
    if (XMLExtension::ApplyXMLFile(SavedGameFile::Write(*this), destination, false, QStringLiteral("XML?"),
                                   QStringLiteral("BWQR")))
        thisFile = destination;
}
