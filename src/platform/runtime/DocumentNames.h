#pragma once
// The names of the files the program is handed on its command line (or by a
// second start) and the items the application gets for them. A name is kept
// to the byte (see LocalNames); one that leads nowhere still reaches the
// application, so that it meets the refusal of any file that cannot be opened
// rather than ending the start.
#include "platform/files/FolderItem.h"

#include <QStringList>

// Relative names made absolute against the working folder; an empty name
// stays empty, since it names no file at all.
QStringList AbsoluteDocumentPaths(const QStringList& documents);

// The item for a name: the file at an absolute path, or, for a name that
// names none (empty, or relative with no working folder to go by), an item
// that exists nowhere.
FolderItemPtr DocumentItem(const QString& path);
