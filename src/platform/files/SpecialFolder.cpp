#include "platform/files/SpecialFolder.h"

#include <QDir>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace SpecialFolder {

namespace {
FolderItemPtr Item(const QString& path)
{
    if (path.isEmpty()) return nullptr;
    return std::make_shared<FolderItem>(path);
}

FolderItemPtr Standard(QStandardPaths::StandardLocation location)
{
    return Item(QStandardPaths::writableLocation(location));
}

// A folder this user may make files in.
bool UsableFolder(const QByteArray& path)
{
    struct stat st;
    return !path.isEmpty() && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode)
           && ::access(path.constData(), W_OK | X_OK) == 0;
}
} // namespace

// The TMPDIR of a session that ended may have been cleaned away; the
// system's own tools then turn to /tmp, and so does the program.
FolderItemPtr Temporary()
{
    if (UsableFolder(qgetenv("TMPDIR"))) return Item(QDir::tempPath());
    return Item(QStringLiteral("/tmp"));
}
FolderItemPtr ApplicationData() { return Standard(QStandardPaths::GenericDataLocation); }
FolderItemPtr Documents() { return Standard(QStandardPaths::DocumentsLocation); }
FolderItemPtr UserHome() { return Item(QDir::homePath()); }
FolderItemPtr Desktop() { return Standard(QStandardPaths::DesktopLocation); }
FolderItemPtr Downloads() { return Standard(QStandardPaths::DownloadLocation); }

} // namespace SpecialFolder
