#pragma once
// The temporary files that killed saves (no extension) and crashed HTML views
// (".html") leave behind, and their removal. A folder the player saves in may
// be shared, and then another user decides how many names it holds, so the
// tidying that follows each save runs on a thread of its own.
#include "platform/files/HeldFolder.h"

#include <functional>

namespace FolderItemExtension {

// Removes from folder, on the calling thread, the files of our name form that
// are left-overs: a regular file of this user, not changed for a minute and
// not locked by the stream that creates it. The folder is the one held, and
// every name is judged and removed in it, whatever its path leads to by then.
void RemoveLeftTempFiles(const HeldFolderPtr& folder);

// Asks for RemoveLeftTempFiles(folder) on the tidying thread and returns at
// once. A folder already waiting there, or being tidied, is not asked twice.
void TidyLeftTempFilesLater(const HeldFolderPtr& folder);

// Waits until every tidying asked for so far has run.
void WaitForTidying();

// For tests: called on the tidying thread with each file's path just before
// it is removed. Answers the previous watch.
using TidyingWatch = std::function<void(const QString& path)>;
TidyingWatch SetTidyingWatch(TidyingWatch watch);

} // namespace FolderItemExtension
