/*
 * Each call turns a location into a shared FolderItem: Qt's standard paths or home path, asked
 * anew, or the folder TemporaryFolder holds and judges now. An empty answer becomes nullptr.
 */
#include "platform/files/SpecialFolder.h"

#include "platform/files/TemporaryFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace SpecialFolder {

namespace {
FolderItemPtr Item(const QString& path)
{
    // An empty path, which writableLocation answers for a location it cannot tell, yields nullptr
    // rather than an item with no path.
    if (path.isEmpty()) return nullptr;
    return std::make_shared<FolderItem>(path);
}

FolderItemPtr Standard(QStandardPaths::StandardLocation location)
{
    return Item(QStandardPaths::writableLocation(location));
}

} // namespace

FolderItemPtr Temporary()
{
    const HeldFolderPtr held = TemporaryFolder::Hold();
    return held ? Item(held->Path()) : nullptr;
}
FolderItemPtr ApplicationData() { return Standard(QStandardPaths::GenericDataLocation); }
FolderItemPtr Documents() { return Standard(QStandardPaths::DocumentsLocation); }
FolderItemPtr UserHome() { return Item(QDir::homePath()); }
FolderItemPtr Desktop() { return Standard(QStandardPaths::DesktopLocation); }
FolderItemPtr Downloads() { return Standard(QStandardPaths::DownloadLocation); }

} // namespace SpecialFolder
