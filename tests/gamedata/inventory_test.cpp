/*
 * Checks the generated resources folder as a whole. ResourceInventory.txt must name exactly the
 * files on disk, and the version history must list its newest release first. The qm_gamedata
 * generator is run as a separate process and must rebuild a folder byte for byte, dropping stale
 * files. It must also refuse a folder that holds only an unrelated file and leave that folder as
 * it was. FilesBelow returns sorted relative paths, so two folders compare as plain string lists.
 */
#include "GameDataFolder.h"

#include <QDirIterator>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace {

QStringList FilesBelow(const QString& root)
{
    QStringList files;
    // Hidden files and subfolders count too, so a stray dotfile or nested file also shows up as a
    // difference.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

QString Generator() { return BuildDir() + "/tools/gamedata/qm_gamedata"; }

int RunGenerator(const QString& output, QString* messages = nullptr)
{
    QProcess run;
    // Merging the channels lets the caller see the tool's error output as well as its normal
    // output.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(Generator(), {"--output", output});
    // After 100 seconds, or if the tool never starts, the run counts as -1. A crash gives -1 too,
    // so only a clean exit yields its own code.
    if (!run.waitForFinished(100000)) return -1;
    if (messages) *messages = QString::fromUtf8(run.readAll());
    return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
}

} // namespace

class ResourceInventory : public GameDataTest {};

TEST_F(ResourceInventory, ListsExactlyTheFilesThatExist)
{
    const QByteArray text = ReadResource("ResourceInventory.txt");
    ASSERT_FALSE(text.isEmpty());
    ASSERT_TRUE(text.endsWith('\n'));
    // Splitting on the newline leaves an empty piece after the final one, and mid drops it. For
    // example, "a\nb\n" splits into a, b and an empty string, but its count of 2 keeps just a and
    // b.
    const QStringList lines = QString::fromUtf8(text).split('\n', Qt::KeepEmptyParts).mid(0, text.count('\n'));
    for (const QString& line : lines) {
        EXPECT_FALSE(line.isEmpty()) << "blank line";
        EXPECT_EQ(line, line.trimmed()) << "a blank would name another file: '" << line.toStdString() << "'";
        EXPECT_FALSE(line.contains('\\')) << line.toStdString();
        EXPECT_FALSE(line.startsWith('/')) << line.toStdString();
        EXPECT_FALSE(line.contains('\r'));
    }
    QStringList onDisk = FilesBelow(ResourcesDir());
    // The inventory does not list itself.
    onDisk.removeAll("ResourceInventory.txt");
    // The comparison includes order, so the inventory must be sorted the way FilesBelow sorts.
    EXPECT_EQ(lines, onDisk);
    // The essentials the game looks up are among them.
    for (const char* must : {"versionhistory.html", "Music/Splash.mp3", "Sounds/4.wav", "Scenes/imgSceneID2.png",
                             "Scenes/imgSceneID_1202@2x.png", "picGameCursor.png"})
        EXPECT_TRUE(lines.contains(must)) << must;
}

TEST_F(ResourceInventory, VersionHistoryHasTheCurrentRelease)
{
    const QByteArray html = ReadResource("versionhistory.html");
    ASSERT_FALSE(html.isEmpty());
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(html.trimmed().endsWith("</html>"));
    EXPECT_TRUE(html.contains("charset=\"utf-8\""));
    EXPECT_TRUE(html.contains("Version 2.0.3"));
    // indexOf finds the first mention of each release, so the current one must appear before the
    // older one.
    const qsizetype current = html.indexOf("2.0.3"), older = html.indexOf("2.0.2");
    EXPECT_GE(older, 0);
    EXPECT_LT(current, older) << "newest release first";
}

TEST_F(ResourceInventory, GeneratorIsDeterministicAndRebuildsItsFolderWhole)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString out = scratch.path() + "/Resources";
    // A stale file from an earlier run must not survive into the new folder.
    ASSERT_TRUE(QDir().mkpath(out + "/Scenes"));
    QFile stale(out + "/Scenes/imgSceneID99999.png");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    QFile marker(out + "/ResourceInventory.txt");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();

    QString messages;
    ASSERT_EQ(RunGenerator(out, &messages), 0) << messages.toStdString();
    const QStringList files = FilesBelow(out);
    // The listing must match the shipped folder exactly, so the stray picture and the placeholder
    // inventory are both gone.
    EXPECT_EQ(files, FilesBelow(ResourcesDir()));
    for (const QString& file : files) {
        QFile a(out + "/" + file), b(ResourcePath(file));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << file.toStdString();
        EXPECT_TRUE(a.readAll() == b.readAll()) << file.toStdString() << " differs between two runs";
    }
    // The staging folder the tool builds in must not be left beside the output.
    EXPECT_FALSE(QDir(out + ".staging").exists());
}

TEST_F(ResourceInventory, GeneratorRefusesToReplaceAFolderThatIsNotOurs)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QFile precious(scratch.path() + "/notes.txt");
    ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
    precious.write("keep me");
    precious.close();
    QString messages;
    EXPECT_NE(RunGenerator(scratch.path(), &messages), 0);
    EXPECT_TRUE(messages.contains("not a generated data folder")) << messages.toStdString();
    // The refused folder keeps its one file and gains nothing.
    EXPECT_EQ(FilesBelow(scratch.path()), QStringList{"notes.txt"});
}
