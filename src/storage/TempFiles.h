#pragma once
// Temporary files and the save by replacement through which every file the
// program writes reaches its destination: the whole content goes to a
// temporary file first, which then takes the destination's place.
#include "platform/files/BinaryStream.h"
#include "platform/files/FolderItem.h"
#include "platform/files/LinkWalk.h"

#include <QString>

namespace FolderItemExtension {

// Every temporary name: this prefix, then kTempRandomLength characters from a
// to z and 0 to 9, then the extension if any.
inline constexpr char kTempPrefix[] = "TPXTemp-";
inline constexpr int kTempRandomLength = 20;

// The name with each of ":", "/", "\", "*", "<", ">", "|", "?" and the
// double quote replaced by "_".
QString CleanFileName(const QString& name);

// An item named "TPXTemp-", 20 random characters from a to z and 0 to 9,
// and the cleaned extension (its "." included by the caller), in folder (the
// temporary folder as TemporaryFolder::Hold judges it at this call when
// nullptr). With createNow the file is created through that folder's
// descriptor, empty, exclusively and readable by the owner only; without it
// nothing is created and the name is only free at this moment, so a writer
// in a shared folder should ask for creation. nullptr when the folder is
// unusable or the file could not be created; nothing is reported.
FolderItemPtr GetTempFolderItemTPX(bool createNow, const QString& extension = QString(),
                                   const FolderItemPtr& folder = nullptr);

// A temporary file created as with createNow, still open for writing, so no
// one can swap the name between creation and writing. File is nullptr when
// the folder is unusable; IOException when the creation fails.
struct CreatedTempFile {
    FolderItemPtr File;
    BinaryStreamPtr Stream;
    // For a save's file made where the walk to its destination led
    // (CreateTempFileForSave): the destination's path and that walk, so
    // that the save finishes this very file there and walks no more.
    QString WalkedPath;
    LinkWalk::Reached Walked;
};
CreatedTempFile CreateTempFileTPX(const QString& extension = QString(), const FolderItemPtr& folder = nullptr);

// The temporary file a save to dest writes its content to, created as with
// CreateTempFileTPX: in the folder the walk along dest's links reaches, where
// the content must end up anyway, so that a save needs no temporary folder;
// in the temporary folder only where that folder takes no new file (a link
// in a folder the user may not write, for one) or the walk refuses the path,
// so that nothing is written where a refused link leads. File is nullptr
// when neither is usable; IOException when the creation fails.
CreatedTempFile CreateTempFileForSave(const FolderItemPtr& dest);

// Puts the finished temp in dest's place and removes temp, also when the
// save fails. A temp that CreateTempFileForSave made for dest in the folder
// its walk reached is itself the new file: that walk serves, and the file is
// finished and renamed into place through its stream. Any other temp's
// content is read through its stream, still open from its writing, into a
// new file made beside the destination, worked on through the stream that
// created it until it is in place, so that whatever another user does to
// their names in a folder they may write to, nothing else is read into the
// save or has its owner or mode changed; a name that no longer holds the
// save's file is neither removed nor reported as saved. When dest is a link,
// the file it finally leads to is the one written (created when missing) and
// the link stays; a link whose name someone else could change (LinkRule) is
// not followed, and what is no file (a device, a pipe, a socket) is not
// replaced: the save is refused then. The path is walked once, by
// descriptors (by CreateTempFileForSave where it made temp), and everything
// after happens in the folder the walk reached: the look at the file
// replaced, the new content written beside it, made durable and renamed over
// it in one step, with the owner, group, permission bits (never set-user-ID
// or set-group-ID) and own access list of the file it replaces, never a list
// the folder hands down; a file of more than one name lends no more than a
// brand-new file would get, and no list. A brand-new file gets what open()
// with 0666 gives in that folder. Where the list of the file replaced, or
// the one the folder hands down, cannot be read (a sandbox without /proc, a
// file this user may not read), the new file gets the owner's bits of its
// mode alone, and no list: never more than it would have had. A file whose
// owner or group this user cannot keep is refused like a read-only one.
// Whatever fails, the old file stays as it was. Files that earlier,
// interrupted saves left in the folders worked in are removed afterwards,
// off the caller's thread (TidyLeftTempFilesLater). True only when every
// step succeeded. Each failure is reported in the plain message box, or
// with silent in the debug log.
bool ApplyTempFile(CreatedTempFile temp, const FolderItemPtr& dest, bool silent);
// The same for a finished file that is no longer open: it is opened as a
// file of one name only, so a link in its place is refused.
bool ApplyTempFile(const FolderItemPtr& temp, const FolderItemPtr& dest, bool silent);

} // namespace FolderItemExtension
