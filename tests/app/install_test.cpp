// What `cmake --install` puts where: the program beside its Resources, a
// command in bin/, and the desktop's entry, icon and saved-game type.
#include "support/BuildFolder.h"
#include "support/FileContents.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QString Read(const QString& path) { return QString::fromUtf8(ReadFileContents(path)); }
} // namespace

TEST(Install, PutsTheProgramItsDataAndTheDesktopFilesInPlace)
{
    QTemporaryDir prefix;
    QProcess install;
    install.start(QStringLiteral("cmake"), {"--install", BuildFolder(), "--prefix", prefix.path()});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    const QDir root(prefix.path());
    const QFileInfo program(root.filePath("lib/quillmere2/QuillmereII"));
    EXPECT_TRUE(program.isExecutable());
    EXPECT_TRUE(QFileInfo::exists(root.filePath("lib/quillmere2/Resources/ResourceInventory.txt")));
    EXPECT_TRUE(QFileInfo::exists(root.filePath("lib/quillmere2/Resources/Scenes/imgSceneID2.png")));

    // The command in bin/ leads to the program, whose Resources sit beside it.
    const QFileInfo command(root.filePath("bin/quillmere2"));
    EXPECT_TRUE(command.isSymLink());
    EXPECT_EQ(command.canonicalFilePath(), program.canonicalFilePath());

    const QString desktop = Read(root.filePath("share/applications/quillmere2.desktop"));
    // Every file selected in the file manager goes to one start, which hands
    // them all to a game already running; after "--", none is taken for an option.
    EXPECT_TRUE(desktop.contains("Exec=" + prefix.path() + "/bin/quillmere2 -- %F\n"));
    EXPECT_TRUE(desktop.contains("MimeType=application/x-quillmere2-saved-game;"));
    EXPECT_TRUE(desktop.contains("Icon=quillmere2"));

    const QString mime = Read(root.filePath("share/mime/packages/quillmere2-saved-game.xml"));
    EXPECT_TRUE(mime.contains("<mime-type type=\"application/x-quillmere2-saved-game\">"));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.qre\"/>"));
    EXPECT_TRUE(mime.contains("<comment>Quillmere II Saved Game</comment>"));

    EXPECT_TRUE(QFileInfo::exists(root.filePath("share/icons/hicolor/128x128/apps/quillmere2.png")));
}
