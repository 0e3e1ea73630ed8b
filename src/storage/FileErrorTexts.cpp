/*
 * Maps a file-system error code to its message by a linear search of a fixed table, falling back
 * to an "Unknown File System Error" header that carries the code. A full message is the header,
 * two line endings and the explanation. The header-only form cuts at the first line ending, so it
 * depends on no header holding EndOfLine().
 */
#include "storage/FileErrorTexts.h"

#include "platform/values/LineEndings.h"

namespace FolderItemExtension {

namespace {

struct ErrorText {
    qint64 code;
    const char* header;
    const char* description;
};

// Looked through in order; the break keeps the first entry whose code matches.
const ErrorText kErrorTexts[] = {
    {31, "NoHandlingApplication (Code 31).", "This file type does not have a default application handler specified."},
    {-5000, "Access denied (-5000).", "The current user does not have the applicable permissions to the file."},
    {-33, "Directory is full (Code -33).", "The destination directory was full."},
    {-34, "No space left on disk (Code -34).", "The destination disk was full."},
    {100, "DestDoesNotExistError (Code 100).", "Destination does not exist. CopyFileTo or MoveFileTo."},
    {101, "FileNotFound (Code 101).", "The file was not found."},
    {102, "AccessDenied (Code 102).", "Access was denied."},
    {103, "NotEnoughMemory (Code 103).", "The system has run out of available memory."},
    {104, "FileInUse (Code 104).", "The file is in use."},
    {105, "InvalidName (Code 105).", "Invalid name specified."},
};

} // namespace

QString RetrieveFolderItemErrMsg(qint64 code, bool headerOnly)
{
    // Set first so an unmatched code keeps it; it holds no line ending, so headerOnly returns it
    // whole.
    QString text = QStringLiteral("Unknown File System Error (Code %1).").arg(code);
    for (const ErrorText& known : kErrorTexts) {
        if (known.code == code) {
            text = QString::fromUtf8(known.header) + EndOfLine() + EndOfLine() + QString::fromUtf8(known.description);
            break;
        }
    }
    if (!headerOnly) return text;
    // For code 101 this cuts at the first of the two line endings, leaving "FileNotFound (Code
    // 101).".
    const qsizetype end = text.indexOf(EndOfLine());
    return end < 0 ? text : text.left(end);
}

} // namespace FolderItemExtension
