#pragma once
// A start-up of the program in a temporary program folder: its own Resources,
// its own preference store, a roomy boot volume, and message boxes answered
// and recorded.
#include "support/RegistryScratch.h"
#include "support/AppFixture.h"
#include "support/DebugLogCapture.h"
#include "support/FileSystemFakes.h"
#include "support/MessageBoxRecorder.h"
#include "support/QtPrinting.h"

#include <QTemporaryDir>

class StartupTest : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file below the program folder (folders made as needed).
    void WriteFile(const QString& relative, const QByteArray& contents = "x");
    QString ProgramFolder() const { return mProgram.path(); }

    RegistryScratch scratch;
    QTemporaryDir mProgram;
    FixedExecutableFile program{mProgram.filePath(QStringLiteral("QuillmereII"))};
    FakeVolumes volumes{VolumeInfo{500'000'000, QStringLiteral("System")}};
    MessageBoxRecorder boxes;
};
