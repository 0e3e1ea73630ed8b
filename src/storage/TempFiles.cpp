#include "storage/TempFiles.h"

namespace FolderItemExtension {

QString CleanFileName(const QString& name)
{
    QString clean = name;
    for (const QChar c : QStringView(u":/\\*<>|?\""))
        clean.replace(c, u'_');
    return clean;
}

} // namespace FolderItemExtension
