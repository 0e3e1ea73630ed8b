#pragma once
// The temporary files that killed saves (no extension) and crashed HTML views
// (".html") leave behind, and their removal. A folder the player saves in may
// be shared, and then another user decides how many names it holds, so the
// tidying that follows each save runs on a thread of its own.
#include "platform/files/FolderItem.h"

#include <functional>

namespace FolderItemExtension {

// Removes from folder, on the calling thread, the files of our name form that
// are left-overs: a regular file of this user, not changed for a minute and
// not locked by the stream that creates it.
void RemoveLeftTempFiles(const FolderItemPtr& folder);

// Asks for RemoveLeftTempFiles(folder) on the tidying thread and returns at
// once. A folder already waiting there, or being tidied, is not asked twice.
void TidyLeftTempFilesLater(const FolderItemPtr& folder);

// Waits until every tidying asked for so far has run.
void WaitForTidying();

// For tests: called on the tidying thread with each file's path just before
// it is removed. Answers the previous watch.
using TidyingWatch = std::function<void(const QString& path)>;
TidyingWatch SetTidyingWatch(TidyingWatch watch);

} // namespace FolderItemExtension
