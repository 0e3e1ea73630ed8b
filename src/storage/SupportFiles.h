#pragma once
// Finding files relative to the program and the system folders, path texts
// for messages, and showing a file to the user.
#include "platform/files/FolderItem.h"

#include <QImage>
#include <QStringList>

namespace FolderItemExtension {

// The folder beside the program that holds the support files.
inline constexpr char16_t kResourcesFolderName[] = u"Resources";
// The program's own folder inside the user's application-data folder.
inline constexpr char16_t kAppDataFolderName[] = u"com.halverstone.QuillmereII";

// The item reached from base through the components (each one name, used
// as given); nullptr when base is nullptr or the folder that should hold the
// item is missing. The item itself need not exist.
FolderItemPtr GetSubFolderItemTPX(const FolderItemPtr& base, const QStringList& components);
template <typename... Names>
FolderItemPtr GetSubFolderItemTPX(const FolderItemPtr& base, const QString& path, const Names&... more)
{
    return GetSubFolderItemTPX(base, QStringList{path, QString(more)...});
}

// A support file: with useAppData, the path under the program's folder in
// the application-data folder (nothing is created); otherwise the path under
// "Resources" beside the program when that holds it, else the same path
// beside the program, which need not exist. No components answer the
// "Resources" folder when it exists, else the program folder.
FolderItemPtr GetLocalSupportFileTPX(bool useAppData, const QStringList& components);
template <typename... Names>
FolderItemPtr GetLocalSupportFileTPX(bool useAppData, const QString& path, const Names&... more)
{
    return GetLocalSupportFileTPX(useAppData, QStringList{path, QString(more)...});
}

// A framework bundle of that name in "Frameworks", "Internals/Frameworks" or
// beside the program.
FolderItemPtr GetFramework(const QString& name);

// The native path; with shortForm a path inside the user's home folder
// begins with "~/". A path that cannot be had gives "" and a debug-log line.
// NilObjectException for a nullptr file.
QString PathTPX(const FolderItemPtr& file, bool shortForm);

// The system icon of an existing file at the given width; a null image when
// the file does not exist. NilObjectException for a nullptr file.
QImage IconTPX(const FolderItemPtr& file, qint64 size);

// Shows a folder, or the folder holding a file, in the system file browser;
// a beep when there is nothing to show.
void RevealTPX(const FolderItemPtr& file);

// "~" at the start of a path becomes the home folder's path.
QString UNIXPathToAbsoluteTPX(const QString& path);
// The item for a Unix path, after expanding a leading "~"; nullptr for a path
// that is not absolute.
FolderItemPtr UNIXPathToFolderItemTPX(const QString& path);

} // namespace FolderItemExtension
