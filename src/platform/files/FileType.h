#pragma once
// The framework's file type: what open and save dialogs offer.
#include <QString>
#include <QStringList>
#include <memory>

struct FileType {
    QString Name;
    QString Extensions; // ".qre", several joined with ";"
    QString MacType;
    QString MacCreator;
    QString MimeType;
    bool Imported = false;
    QString ConformsTo;
    QString UTI;

    // The extensions as a list, each with its full stop.
    QStringList ExtensionList() const;
    // The dialog filter in Qt's form: "Quillmere II Saved Game (*.qre)"; any file
    // when the type has no extensions.
    QString DialogFilter() const;
};

using FileTypePtr = std::shared_ptr<FileType>;

// The framework's file-type registry; a type is listed once.
void RegisterFileType(const FileTypePtr& type);
QList<FileTypePtr> RegisteredFileTypes();
