/*
 * Tests RetrieveFolderItemErrMsg, which turns a file-layer error code into a header of the form
 * "Name (Code n)." and, when its second argument is false, adds a blank line and a one-line
 * description. System errors first pass through IOErrors::ErrorNumberFromErrno. Several errno
 * values share one code: EACCES and EROFS both read as AccessDenied, code 102.
 */
#include "storage/FileErrorTexts.h"

#include "platform/files/IOErrors.h"
#include "support/QtPrinting.h"

#include <cerrno>
#include <gtest/gtest.h>

using FolderItemExtension::RetrieveFolderItemErrMsg;

// What a user reads when the system refuses a file step: the errno as the
// file layer reports it, then its message.
TEST(FileErrorTexts, EachSystemFailureReadsAsTheUserIsToldIt)
{
    const struct {
        int err;
        QString header, description;
    } cases[] = {
        {EACCES, "AccessDenied (Code 102).", "Access was denied."},
        {EROFS, "AccessDenied (Code 102).", "Access was denied."},
        {ENOENT, "FileNotFound (Code 101).", "The file was not found."},
        {ENOSPC, "No space left on disk (Code -34).", "The destination disk was full."},
        {EMLINK, "Directory is full (Code -33).", "The destination directory was full."},
        {ENOMEM, "NotEnoughMemory (Code 103).", "The system has run out of available memory."},
        {EBUSY, "FileInUse (Code 104).", "The file is in use."},
        {ENAMETOOLONG, "InvalidName (Code 105).", "Invalid name specified."},
    };
    for (const auto& c : cases) {
        // The errno is converted first, since the texts are keyed on the file layer's code: ENOSPC
        // gives -34.
        const qint64 code = IOErrors::ErrorNumberFromErrno(c.err);
        EXPECT_EQ(RetrieveFolderItemErrMsg(code, true), c.header) << c.err;
        EXPECT_EQ(RetrieveFolderItemErrMsg(code, false), c.header + QStringLiteral("\n\n") + c.description) << c.err;
    }
}

// Every code of the framework's list has a header that names the code, then a
// blank line and a one-line explanation; the header alone is the first line.
TEST(FileErrorTexts, EveryListedCodeHasAHeaderNamingItAndAnExplanation)
{
    using namespace IOErrors;
    for (const qint64 code : {NoHandlingApplication, AccessDeniedByPermissions, DirectoryFull, DiskFull,
                              DestDoesNotExist, FileNotFound, AccessDenied, NotEnoughMemory, FileInUse, InvalidName}) {
        const QString header = RetrieveFolderItemErrMsg(code, true);
        const QString full = RetrieveFolderItemErrMsg(code, false);
        EXPECT_FALSE(header.startsWith(QStringLiteral("Unknown"))) << code;
        // The header ends with the code itself, so code 102 must end in "102).".
        EXPECT_TRUE(header.endsWith(QStringLiteral("%1).").arg(code))) << header.toStdString();
        ASSERT_TRUE(full.startsWith(header + QStringLiteral("\n\n"))) << full.toStdString();
        // Adding 2 skips the two newlines that separate the header from the description.
        const QString description = full.mid(header.size() + 2);
        EXPECT_FALSE(description.isEmpty()) << code;
        EXPECT_FALSE(description.contains(QLatin1Char('\n'))) << code;
    }
}

TEST(FileErrorTexts, OtherCodes)
{
    // EIO converts to a code with no text of its own, which serves here as an unlisted code.
    const qint64 unlisted = IOErrors::ErrorNumberFromErrno(EIO);
    // Zero, an unused negative, one past the highest listed code, and the lowest qint64 all give
    // the unknown header, with no description even in the full form.
    for (const qint64 code : {qint64(0), qint64(-43), qint64(106), unlisted, qint64(-9223372036854775807LL - 1)}) {
        const QString expected = QStringLiteral("Unknown File System Error (Code %1).").arg(code);
        EXPECT_EQ(RetrieveFolderItemErrMsg(code, true), expected);
        EXPECT_EQ(RetrieveFolderItemErrMsg(code, false), expected);
    }
}
