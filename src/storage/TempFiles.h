#pragma once
// Temporary files and the save by replacement through which every file the
// program writes reaches its destination.
#include <QString>

namespace FolderItemExtension {

// The name with each of ":", "/", "\", "*", "<", ">", "|", "?" and the
// double quote replaced by "_".
QString CleanFileName(const QString& name);

} // namespace FolderItemExtension
