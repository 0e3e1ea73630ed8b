#include "storage/FileErrorTexts.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using FolderItemExtension::RetrieveFolderItemErrMsg;

TEST(FileErrorTexts, KnownCodesGiveHeaderBlankLineAndDescription)
{
    const struct {
        qint64 code;
        QString header, description;
    } cases[] = {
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
    for (const auto& c : cases) {
        EXPECT_EQ(RetrieveFolderItemErrMsg(c.code, true), c.header);
        EXPECT_EQ(RetrieveFolderItemErrMsg(c.code, false), c.header + QStringLiteral("\n\n") + c.description);
    }
}

TEST(FileErrorTexts, OtherCodes)
{
    for (const qint64 code : {qint64(0), qint64(-43), qint64(106), qint64(-9223372036854775807LL - 1)}) {
        const QString expected = QStringLiteral("Unknown File System Error (Code %1).").arg(code);
        EXPECT_EQ(RetrieveFolderItemErrMsg(code, true), expected);
        EXPECT_EQ(RetrieveFolderItemErrMsg(code, false), expected);
    }
}
