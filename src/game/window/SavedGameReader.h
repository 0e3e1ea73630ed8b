#pragma once
// Opening a saved game: the file is read into the open game window, or into a
// new one when none is open, which is then redrawn, starts the title music
// and is shown. A file that holds no game (unreadable, not XML, too large,
// not a regular file, no scene of the story) leaves the running game as it was.
// This is the work of the application's OpenDocument event once start-up has
// finished (before that, the application holds the files back).
#include "platform/files/FolderItem.h"

namespace SavedGameReader {

// Files larger than this are refused unread, with a message of their own.
inline constexpr qint64 kMaxSavedGameBytes = 1 << 20;

void OpenDocument(const FolderItemPtr& item);

} // namespace SavedGameReader
