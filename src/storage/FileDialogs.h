#pragma once
// The open, save and folder dialogs. They only ask: they show no message and
// test nothing about what the user chose; a cancelled dialog gives an empty
// result.
#include "platform/files/FileType.h"
#include "platform/files/FolderItem.h"

#include <memory>
#include <vector>

// What a dialog is set up with.
struct FolderDialogOptionsTPX {
    bool AllowMultipleSelection = false;
    bool AllowFolderSelection = true;
    bool AllowFileSelection = true;
    bool AllowOpeningPackages = false; // no effect on this platform
    bool ShowInvisibleFiles = false;   // no effect on this platform
    FolderItemPtr StartDirectory;
    QString Title = QStringLiteral("Open");
    QString Prompt;
    std::vector<FileTypePtr> FilterExtensions;
    bool ResolveAliases = true; // no effect on this platform
    QString SaveFileName;
};
using FolderDialogOptionsTPXPtr = std::shared_ptr<FolderDialogOptionsTPX>;

namespace FolderItemExtension {

// An open-file dialog, or a select-folder dialog when only folders may be
// chosen; the chosen items in the dialog's order, empty on cancel.
// NilObjectException for missing options or a nullptr file type.
std::vector<FolderItemPtr> GetOpenMasterDialogTPX(const FolderDialogOptionsTPXPtr& options);

// A save dialog; the file the user named, nullptr on cancel.
FolderItemPtr GetSaveMasterDialogtPX(const FolderDialogOptionsTPXPtr& options);

// A save dialog for one file of the given types.
FolderItemPtr GetSaveFileTPX(const QString& title, const QString& prompt, const QString& suggestedName,
                             const FolderItemPtr& startDir, const std::vector<FileTypePtr>& types = {});

// An open dialog for one file of the given types; nullptr on cancel.
FolderItemPtr GetOpenFileTPX(const QString& title, const QString& prompt, const FolderItemPtr& startDir,
                             const std::vector<FileTypePtr>& types = {});

// The dialog filter text of the types (".qre;.txt"); empty when they name no extension.
QString DialogFilterTPX(const std::vector<FileTypePtr>& types);

// The suggested file name as the save dialog shows it: at most 255
// characters, the extension kept whole, forbidden characters replaced.
QString SuggestedSaveNameTPX(const QString& name);

} // namespace FolderItemExtension
