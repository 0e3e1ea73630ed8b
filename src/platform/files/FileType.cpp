/*
 * Turns a type's semicolon-joined extensions into a list and a dialog filter, and keeps one
 * process-wide list of registered types.
 */
#include "platform/files/FileType.h"

#include <QList>

QStringList FileType::ExtensionList() const
{
    QStringList list;
    // Blank pieces are skipped and a missing full stop is added: "qre; .sav" gives .qre and .sav.
    for (QString ext : Extensions.split(u';', Qt::SkipEmptyParts)) {
        ext = ext.trimmed();
        if (ext.isEmpty()) continue;
        if (!ext.startsWith(u'.')) ext.prepend(u'.');
        list << ext;
    }
    return list;
}

QString FileType::DialogFilter() const
{
    QStringList patterns;
    for (const QString& ext : ExtensionList()) patterns << u'*' + ext;
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    return QStringLiteral("%1 (%2)").arg(Name, patterns.join(u' '));
}

namespace {
QList<FileTypePtr>& Registry()
{
    static QList<FileTypePtr> types;
    return types;
}
} // namespace

void RegisterFileType(const FileTypePtr& type)
{
    // Null types and a pointer already listed are ignored. Equality is by pointer, so two separate
    // objects with the same fields are both listed.
    if (type && !Registry().contains(type)) Registry().append(type);
}

QList<FileTypePtr> RegisteredFileTypes() { return Registry(); }
