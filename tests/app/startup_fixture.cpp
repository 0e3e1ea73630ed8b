#include "app/startup_fixture.h"

#include "app/Startup.h"
#include "bugreporter/BugReporter.h"
#include "core/GlobalMethods.h"
#include "platform/FolderItem.h"
#include "platform/Volume.h"
#include "storage/CorePreferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void StartupTest::SetUp()
{
    AppFixture::SetUp();
    Startup::_ResetForTesting();
    BugReporter::_ResetForTesting();
    CorePreferences::PrefsLoaded = false;
    CorePreferences::PrefsDefaults = nullptr;
    GlobalMethods::MasterRandom.reset();
    WriteFile(QStringLiteral("QuillmereII"));
    SetExecutableFileForTesting(mProgram.filePath(QStringLiteral("QuillmereII")));
    SetBootVolumeForTesting(VolumeInfo{500'000'000, QStringLiteral("System")});
}

void StartupTest::TearDown()
{
    SetBootVolumeForTesting(std::nullopt);
    SetExecutableFileForTesting(QString());
    Startup::_ResetForTesting();
    CorePreferences::PrefsLoaded = false;
    CorePreferences::PrefsDefaults = nullptr;
    AppFixture::TearDown();
}

void StartupTest::WriteFile(const QString& relative, const QByteArray& contents)
{
    const QString path = mProgram.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}
