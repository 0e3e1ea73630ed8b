/*
 * Answers QM_BINARY_DIR when it is set and not empty, else the parent of the folder that
 * /proc/self/exe links to.
 */
#include "support/BuildFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

QString BuildFolder()
{
    const QString named = QString::fromLocal8Bit(qgetenv("QM_BINARY_DIR"));
    if (!named.isEmpty()) return named;
    QDir folder = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).dir();
    folder.cdUp();
    return folder.path();
}
