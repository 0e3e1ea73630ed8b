// The real program, started with a runtime folder named: the libraries it
// loads are given that folder only where it is the player's own. A library
// (GLib) keeps the folder it finds the first time it is asked; what it
// found is said as the program ends, by a library put into the program for
// the test (support/preload).
#include "support/BuildFolder.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// What the program said of GLib's runtime folder as it ended, and its output.
struct Ended {
    QString GLibFolder;
    QString Output;
};

// Starts the program as the crash window it starts for a crashed run, with
// a report it does not show: it starts up as ever and ends at once.
Ended RunProgram(const QString& runtimeFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtimeFolder);
    env.insert("LD_PRELOAD", QStringLiteral(QM_GLIB_PROBE));
    // A sanitizer build checks that its own library comes first.
    const QString sanitizer = env.value("ASAN_OPTIONS");
    env.insert("ASAN_OPTIONS", (sanitizer.isEmpty() ? "" : sanitizer + ":") + "verify_asan_link_order=0");
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(BuildFolder() + "/QuillmereII", {"--crash-report", runtimeFolder + "/no report"});
    EXPECT_TRUE(program.waitForFinished(60000)) << "the program did not end";
    const QString output = QString::fromLocal8Bit(program.readAll());
    const QRegularExpressionMatch said = QRegularExpression(QStringLiteral("^GLib's runtime folder: (.*)$"),
                                                            QRegularExpression::MultilineOption)
                                             .match(output);
    return {said.captured(1), output};
}

} // namespace

TEST(RuntimeFolderAtStart, TheLibrariesAreGivenOnlyThePlayersOwnFolder)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString shared = scratch.filePath("shared"), own = scratch.filePath("own");
    ASSERT_TRUE(QDir().mkdir(shared) && QDir().mkdir(own));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0700), 0);

    const Ended refused = RunProgram(shared);
    ASSERT_FALSE(refused.GLibFolder.isEmpty()) << refused.Output.toStdString();
    EXPECT_NE(refused.GLibFolder, shared);
    EXPECT_EQ(refused.Output.count(shared + ": others may write to the folder"), 1) << refused.Output.toStdString();

    const Ended kept = RunProgram(own);
    EXPECT_EQ(kept.GLibFolder, own) << kept.Output.toStdString();
    EXPECT_FALSE(kept.Output.contains("XDG_RUNTIME_DIR")) << kept.Output.toStdString();
}
