// Where temporary files go: the temporary folder is judged each time a file
// is made in it, and the file is made there only where it passes then.
#include "storage/TempFiles.h"
#include "support/TemporaryFolderScope.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

using namespace FolderItemExtension;

// TMPDIR passed when the last file was made there; it was opened to others
// since, and takes no more.
TEST(TempFolder, ATemporaryFileGoesOnlyWhereTheFolderPassesAtThatMoment)
{
    const TemporaryFolderScope temporaryFolder;
    const QByteArray folder = QFile::encodeName(temporaryFolder.Path());
    const CreatedTempFile before = CreateTempFileTPX();
    ASSERT_TRUE(before.Stream);
    EXPECT_EQ(before.File->Parent()->NativePath(), temporaryFolder.Path());
    ASSERT_EQ(::chmod(folder.constData(), 0777), 0);
    CreatedTempFile after;
    EXPECT_NO_THROW(after = CreateTempFileTPX());
    ::chmod(folder.constData(), 0700);
    ASSERT_TRUE(after.Stream);
    EXPECT_EQ(after.File->Parent()->NativePath(), QStringLiteral("/tmp"));
    after.Stream->RemoveOwnName();
}
