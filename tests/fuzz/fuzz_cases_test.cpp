// The fuzz targets' seeds and every input that ever crashed or hung one,
// replayed in the ordinary suite: a parser that breaks on them again fails
// here (and under `make test-asan` also for what only the sanitizers see).
#include "FuzzTargets.h"

#include "support/DebugLogCapture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

QString FuzzFolder(const QString& kind, const char* target)
{
    return QStringLiteral(QM_FUZZ_DIR "/") + kind + u'/' + QString::fromLatin1(target);
}

QStringList FilesIn(const QString& folder)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) paths << dir.filePath(name);
    return paths;
}

} // namespace

TEST(FuzzCases, EveryTargetHasSeedsAndSurvivesThemAndItsPastFindings)
{
    ASSERT_FALSE(Fuzz::Targets().empty());
    DebugLogCapture quiet; // the parsers log what they refuse
    for (const Fuzz::Target& target : Fuzz::Targets()) {
        SCOPED_TRACE(target.name);
        const QStringList seeds = FilesIn(FuzzFolder(QStringLiteral("corpus"), target.name));
        EXPECT_FALSE(seeds.isEmpty()) << "a target without seed corpus";
        for (const QString& path : seeds + FilesIn(FuzzFolder(QStringLiteral("crashes"), target.name))) {
            SCOPED_TRACE(path.toStdString());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            target.parse(file.readAll());
        }
    }
}
