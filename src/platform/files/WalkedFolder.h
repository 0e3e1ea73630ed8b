#pragma once
// A folder named by a path that others may have planted links on: reached by
// the walk's link rule (LinkWalk), held as the walk found it, and told apart
// by whether nobody but the user and root may rename, remove or replace a
// folder on the way to it (LinkRule's way test). What a judge asks of the
// folder itself it asks of the folder held here, so every folder the program
// is named (the runtime folder, the temporary folder) is reached alike.
#include "platform/files/HeldFolder.h"

#include <QString>

namespace WalkedFolder {

struct Walked {
    // The folder the path leads to, held by a descriptor of the folder itself
    // (never a link put at its name since); nullptr where none was reached.
    HeldFolderPtr Folder;
    // Where the path led, every link on it followed; the path as given where
    // the walk reached nothing.
    QString Path;
    // Why no folder was reached, in the player's words (not an absolute path,
    // a link the rule does not follow, missing, no folder); empty where one was.
    QString Refusal;
    // Whether nobody but the user and root may change the way to the folder.
    bool WayStays = false;
};

// The folder at the path, reached and judged so. Neither it nor anything
// above it is made or changed.
Walked Walk(const QString& path);

// The words for a folder whose way others may change, as every judge says it.
QString WayRefusal();

} // namespace WalkedFolder
