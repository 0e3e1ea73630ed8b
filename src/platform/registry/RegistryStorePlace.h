#pragma once
// Where the registry's store lies: at its name in the folder the program
// keeps for it, or beside the file the player's own link at that name leads
// to (dotfile managers link single files into the config folder).
//
// The link is the player's arrangement: nothing of the store's is made,
// moved or removed at its name. Every file of the store lives beside the
// file it leads to, in a folder that nobody but the player and root may
// change, nor rename a folder on the way to. That folder is only looked at:
// no folder is made there and no mode changed. It is judged at every start
// and again whenever the store is rebuilt, since a folder held since the
// start may have been renamed or removed meanwhile.
#include "platform/files/HeldFolder.h"

#include <QString>

namespace RegistryStorePlace {

struct Found {
    // The folder that holds the store's file, or where it is to be made,
    // and its name there; nullptr where the store may not be kept there
    // (Refusal) or that folder cannot be reached (Unreachable).
    HeldFolderPtr Folder = nullptr;
    QString Name = {};
    // The file's path with every link on it followed, which SQLite opens;
    // where the store is refused, what the refusal names.
    QString Path = {};
    // Why the store may not be kept where the link leads, in the player's words.
    QString Refusal = {};
    // Why the folder the link leads to cannot be reached (missing, say).
    QString Unreachable = {};
};

// Where the store named name in the folder lies now. Nothing is changed.
Found Now(const HeldFolderPtr& folder, const QString& name);

} // namespace RegistryStorePlace
