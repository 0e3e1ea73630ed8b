/*
 * Makes command-line names absolute against the working folder and turns each into a FolderItem,
 * falling back to a pathless item when FromPath refuses the name.
 */
#include "platform/runtime/DocumentNames.h"

#include "platform/files/LocalNames.h"
#include "platform/runtime/Exceptions.h"

#include <climits>
#include <unistd.h>

QStringList AbsoluteDocumentPaths(const QStringList& documents)
{
    char buffer[PATH_MAX];
    // If getcwd fails, here stays empty and relative names pass through unchanged.
    const QString here = ::getcwd(buffer, sizeof buffer) ? LocalNames::FromBytes(QByteArray(buffer)) : QString();
    QStringList paths;
    for (const QString& document : documents) {
        if (document.isEmpty() || document.startsWith(u'/') || here.isEmpty())
            paths << document;
        else
            paths << (here == u"/" ? here : here + u'/') + document;
    }
    return paths;
}

FolderItemPtr DocumentItem(const QString& path)
{
    try {
        return FolderItem::FromPath(path, FolderItem::PathMode::Native);
    } catch (const UnsupportedFormatException&) {
        return std::make_shared<FolderItem>(QString());
    }
}
