#include "app/startup_fixture.h"

#include "app/Startup.h"
#include "bugreporter/BugReporter.h"
#include "core/GlobalMethods.h"
#include "platform/files/FolderItem.h"
#include "platform/files/Volume.h"
#include "storage/CorePreferences.h"
#include "support/FileContents.h"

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
    ASSERT_TRUE(WriteFileContents(mProgram.filePath(relative), contents)) << relative.toStdString();
}
