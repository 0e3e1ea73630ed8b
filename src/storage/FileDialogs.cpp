/*
 * Builds the host's open, save and select-folder dialog requests from FolderDialogOptionsTPX and
 * turns the paths the host returns into FolderItem objects. RequestFor is the shared step: it
 * rejects Nil file types and fills in the filter text, one filter line per type, the prompt, the
 * title and the start folder. The open entry point then adds multiple selection, and the save
 * entry point adds a suggested name and a default suffix. GetSaveFileTPX and GetOpenFileTPX build
 * single-file options and go through the same two dialogs. Save names are cut to 255 characters,
 * counted as Unicode characters, with the extension kept whole.
 */
#include "storage/FileDialogs.h"

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Host.h"
#include "storage/TempFiles.h"

namespace FolderItemExtension {

namespace {

// The save-name limit, counted in characters, not in UTF-16 units.
constexpr qsizetype kMaxNameLength = 255;

// The first count characters, never splitting a character written as two UTF-16 units.
QString LeftCharacters(const QString& text, qsizetype count)
{
    if (count <= 0) return QString();
    qsizetype units = 0;
    // units walks UTF-16 units while seen counts characters, and a high surrogate with a unit
    // after it is stepped over as two: "a😀b" with count 2 gives units 3, that is "a😀".
    for (qsizetype seen = 0; units < text.size() && seen < count; ++seen)
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    return text.left(units);
}

// Throws before any dialog is shown, so a Nil type never reaches the host.
void RequireTypes(const std::vector<FileTypePtr>& types)
{
    for (const FileTypePtr& type : types)
        if (!type) throw NilObjectException(QStringLiteral("A file type of the dialog is missing"));
}

FileDialogRequest RequestFor(const FolderDialogOptionsTPX& options, FileDialogRequest::Kind kind)
{
    RequireTypes(options.FilterExtensions);
    FileDialogRequest request;
    request.kind = kind;
    // The combined filter text comes from DialogFilterTPX; a type that names no extension gets no
    // filter line of its own.
    request.Filter = DialogFilterTPX(options.FilterExtensions);
    // Each type by its name, as the dialogs list it: "Quillmere II Saved Game (*.qre)".
    for (const FileTypePtr& type : options.FilterExtensions)
        if (!type->ExtensionList().isEmpty()) request.Filters << type->DialogFilter();
    request.PromptText = options.Prompt;
    request.Title = options.Title;
    // Without a start directory the initial folder is not set here.
    if (options.StartDirectory) request.InitialFolder = options.StartDirectory->NativePath();
    return request;
}

FolderItemPtr ItemFor(const QString& path) { return std::make_shared<FolderItem>(path); }

const FolderDialogOptionsTPX& Require(const FolderDialogOptionsTPXPtr& options)
{
    if (!options) throw NilObjectException(QStringLiteral("The dialog has no options"));
    return *options;
}

} // namespace

QString DialogFilterTPX(const std::vector<FileTypePtr>& types)
{
    RequireTypes(types);
    QStringList pieces;
    for (const FileTypePtr& type : types) {
        // Each type's extension text is split at ';', trimmed and stripped of one leading dot,
        // then joined again with ";.": types ".qre" and "txt; .log" give ".qre;.txt;.log".
        for (QString piece : type->Extensions.split(u';')) {
            piece = piece.trimmed();
            if (piece.startsWith(u'.')) piece.remove(0, 1);
            pieces << piece;
        }
    }
    if (pieces.isEmpty()) return QString();
    return u'.' + pieces.join(QStringLiteral(";."));
}

QString SuggestedSaveNameTPX(const QString& name)
{
    QString suggested;
    const qsizetype dot = name.lastIndexOf(u'.');
    // The extension starts at the last dot: for "My Game.qre" it is ".qre", 4 characters, so up to
    // 251 characters of the stem are kept. An extension of 255 characters or more leaves no room
    // for the stem, and only the extension stays.
    if (dot >= 0) {
        const QString extension = name.mid(dot);
        const QString stem = name.left(dot);
        suggested = LeftCharacters(stem, kMaxNameLength - extension.toUcs4().size()) + extension;
    } else {
        suggested = LeftCharacters(name, kMaxNameLength);
    }
    return CleanFileName(suggested);
}

std::vector<FolderItemPtr> GetOpenMasterDialogTPX(const FolderDialogOptionsTPXPtr& optionsPtr)
{
    const FolderDialogOptionsTPX& options = Require(optionsPtr);
    std::vector<FolderItemPtr> chosen;
    // A folder dialog runs only when folders are allowed and files are not; every other
    // combination, even neither, opens files.
    if (options.AllowFolderSelection && !options.AllowFileSelection) {
        const FileDialogRequest request = RequestFor(options, FileDialogRequest::Kind::SelectFolder);
        if (const std::optional<QString> folder = Host().RunFileDialog(request)) chosen.push_back(ItemFor(*folder));
        return chosen;
    }
    FileDialogRequest request = RequestFor(options, FileDialogRequest::Kind::OpenFile);
    request.MultiSelect = options.AllowMultipleSelection;
    // Multiple selection asks the host for a list; in either branch a cancelled dialog leaves
    // chosen empty.
    if (request.MultiSelect) {
        if (const std::optional<QStringList> files = Host().RunMultipleFileDialog(request))
            for (const QString& path : *files) chosen.push_back(ItemFor(path));
    } else if (const std::optional<QString> file = Host().RunFileDialog(request)) {
        chosen.push_back(ItemFor(*file));
    }
    return chosen;
}

FolderItemPtr GetSaveMasterDialogtPX(const FolderDialogOptionsTPXPtr& optionsPtr)
{
    const FolderDialogOptionsTPX& options = Require(optionsPtr);
    FileDialogRequest request = RequestFor(options, FileDialogRequest::Kind::SaveFile);
    request.SuggestedFileName = SuggestedSaveNameTPX(options.SaveFileName);
    // A name typed without an extension gets the first type's, so that the
    // open dialog, which lists only files of the type, finds it again.
    for (const FileTypePtr& type : options.FilterExtensions) {
        // The first type that names any extension supplies the suffix; with no types, or none
        // naming an extension, no default suffix is set.
        if (const QStringList extensions = type->ExtensionList(); !extensions.isEmpty()) {
            request.DefaultSuffix = extensions.constFirst();
            break;
        }
    }
    const std::optional<QString> file = Host().RunFileDialog(request);
    // A cancelled save dialog returns nullptr.
    return file ? ItemFor(*file) : nullptr;
}

namespace {
// Single-file options: files only, one at a time, and the given title replaces the default "Open"
// even when it is empty.
FolderDialogOptionsTPXPtr OneFileOptions(const QString& title, const QString& prompt, const FolderItemPtr& startDir,
                                         const std::vector<FileTypePtr>& types)
{
    auto options = std::make_shared<FolderDialogOptionsTPX>();
    options->AllowFileSelection = true;
    options->AllowFolderSelection = false;
    options->AllowMultipleSelection = false;
    options->AllowOpeningPackages = false;
    options->FilterExtensions = types;
    options->Prompt = prompt;
    options->ShowInvisibleFiles = false;
    options->StartDirectory = startDir;
    options->Title = title;
    return options;
}
} // namespace

FolderItemPtr GetSaveFileTPX(const QString& title, const QString& prompt, const QString& suggestedName,
                             const FolderItemPtr& startDir, const std::vector<FileTypePtr>& types)
{
    const FolderDialogOptionsTPXPtr options = OneFileOptions(title, prompt, startDir, types);
    // Only the save dialog reads SaveFileName; it is trimmed and cleaned there before it is shown.
    options->SaveFileName = suggestedName;
    return GetSaveMasterDialogtPX(options);
}

FolderItemPtr GetOpenFileTPX(const QString& title, const QString& prompt, const FolderItemPtr& startDir,
                             const std::vector<FileTypePtr>& types)
{
    // With single selection at most one item comes back; the first one, or nullptr on cancel.
    const std::vector<FolderItemPtr> chosen = GetOpenMasterDialogTPX(OneFileOptions(title, prompt, startDir, types));
    return chosen.empty() ? nullptr : chosen.front();
}

} // namespace FolderItemExtension
