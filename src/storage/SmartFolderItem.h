#pragma once
// A persistent reference to one file: several independent descriptions of
// where it lies (save-info data relative to the program, URL, shell and
// native paths) kept as a short XML text, from which the file is found again
// by trying the descriptions in that order.
#include "platform/files/FolderItem.h"
#include "platform/runtime/Object.h"

#include <QImage>
#include <memory>

class SmartFolderItemTPX;
using SmartFolderItemTPXPtr = std::shared_ptr<SmartFolderItemTPX>;

class SmartFolderItemTPX : public Object {
public:
    // Save-info data relative to the program file; bytes, not text.
    QByteArray LocateRelativeData;
    QString LocateURLPath;
    QString LocateShellPath;
    // The file's name, shown when it cannot be found.
    QString BackupFileName;
    // Bookmark data of the other desktop system: never made here, only carried along.
    QByteArray LocateMacBookmarkData;
    QString LocatePath;

    ~SmartFolderItemTPX() override;

    // A reference from the text GetXML wrote, or from a plain path text;
    // nullptr for an empty text.
    static SmartFolderItemTPXPtr Create(const QString& xml);
    // A reference to the file, which need not exist; nullptr for nullptr.
    static SmartFolderItemTPXPtr Create(const FolderItemPtr& file);

    // The descriptions, refreshed from the file, as XML text: root "root" with
    // "rel_data", "url_path", "shell_path", "path", "backup_file_name" and
    // "mac_bookmark_data", each URL-encoded.
    QString GetXML();
    // The file found again; an item that does not exist, or nullptr, when
    // nothing is found.
    FolderItemPtr GetFile();
    // Takes the file as the referenced one and recomputes the descriptions.
    // Once a file was taken, a file that does not exist changes nothing.
    void UpdateFromFile(const FolderItemPtr& file);

    QString GetFileDisplayName();
    QImage GetFileIcon(qint64 size, const QImage& fallback);
    bool GetFileExists();
    // The file's type as the system describes it; "unknown" without a file.
    QString GetFileKind();
    // A copy of the descriptions sharing the same last file; no search is made.
    SmartFolderItemTPXPtr DuplicateMe() const;

private:
    SmartFolderItemTPX() = default;
    // Access to bookmarked files belongs to the other desktop system; nothing to do here.
    void StartAccessing() {}
    void StopAccessing() {}

    FolderItemPtr LastFile;
    bool AccessingBookmark = false;
};
