/*
 * Chooses a dialog's start folder in order: the request's own folder, then the remembered folder
 * while it still is one, then Documents, then home. RememberDialogFolder updates the remembered
 * folder after each dialog.
 */
#include "platform/runtime/DialogStartFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString& LastFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString DialogStartFolder(const FileDialogRequest& request)
{
    if (!request.InitialFolder.isEmpty()) return request.InitialFolder;
    if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir()) return LastFolder();
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void RememberDialogFolder(const FileDialogRequest& request, const QStringList& chosen)
{
    if (chosen.isEmpty()) return;
    const QFileInfo first(chosen.constFirst());
    // A folder choice is remembered as itself; a file choice is remembered as its parent folder,
    // so "/a/b/c.txt" gives "/a/b".
    LastFolder() = request.kind == FileDialogRequest::Kind::SelectFolder ? first.absoluteFilePath()
                                                                         : first.absolutePath();
}
