/*
 * Gives each start-up test a fresh state: SetUp clears the start-up, bug-reporter, preference and
 * random-generator globals and writes the program file, TearDown clears them again, and WriteFile
 * fails the test on any write that fails.
 */
#include "app/startup_fixture.h"

#include "app/Startup.h"
#include "bugreporter/BugReporter.h"
#include "core/GlobalMethods.h"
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
}

void StartupTest::TearDown()
{
    Startup::_ResetForTesting();
    CorePreferences::PrefsLoaded = false;
    CorePreferences::PrefsDefaults = nullptr;
    AppFixture::TearDown();
}

void StartupTest::WriteFile(const QString& relative, const QByteArray& contents)
{
    ASSERT_TRUE(WriteFileContents(mProgram.filePath(relative), contents)) << relative.toStdString();
}
