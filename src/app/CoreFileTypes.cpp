/*
 * Keeps the two file types in file-level shared pointers. _Initialize creates and registers them,
 * the accessors hand out those same objects, and _ResetForTesting drops them so the accessors
 * answer none until _Initialize runs again.
 */
#include "app/CoreFileTypes.h"

namespace CoreFileTypes {

namespace {
FileTypePtr gGameFile;
FileTypePtr gEveryFile;
} // namespace

void _Initialize()
{
    gGameFile = std::make_shared<FileType>();
    gGameFile->Name = QStringLiteral("Quillmere II Saved Game");
    gGameFile->Extensions = QStringLiteral(".qre");
    gGameFile->MacType = QStringLiteral("XML?");
    gGameFile->MacCreator = QStringLiteral("BWQR");
    gGameFile->MimeType = QString();
    gGameFile->Imported = true;
    gGameFile->ConformsTo = QString();
    gGameFile->UTI = QStringLiteral("com.halverstone.QuillmereII.saved-game");
    RegisterFileType(gGameFile);

    gEveryFile = std::make_shared<FileType>();
    gEveryFile->Name = QStringLiteral("special/any");
    gEveryFile->Extensions = QString();
    gEveryFile->MacType = QStringLiteral("????");
    gEveryFile->MacCreator = QStringLiteral("????");
    gEveryFile->MimeType = QString();
    gEveryFile->Imported = true;
    gEveryFile->ConformsTo = QString();
    RegisterFileType(gEveryFile);
}

FileTypePtr GameFile() { return gGameFile; }

FileTypePtr EveryFile() { return gEveryFile; }

void _ResetForTesting()
{
    // Only the pointers held here are cleared; this code does not undo what RegisterFileType
    // recorded.
    gGameFile.reset();
    gEveryFile.reset();
}

} // namespace CoreFileTypes
