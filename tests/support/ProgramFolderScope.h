#pragma once
// A program folder of its own, with an empty "Resources" folder, as the
// running program's for as long as it lives.
#include "support/FileSystemFakes.h"

#include <QDir>
#include <QTemporaryDir>

class ProgramFolderScope {
public:
    ProgramFolderScope() { QDir(mFolder.path()).mkpath(QStringLiteral("Resources")); }
    ProgramFolderScope(const ProgramFolderScope&) = delete;
    ProgramFolderScope& operator=(const ProgramFolderScope&) = delete;

    QString Resources() const { return mFolder.filePath(QStringLiteral("Resources")); }

private:
    QTemporaryDir mFolder;
    FixedExecutableFile mProgram{mFolder.filePath(QStringLiteral("QuillmereII"))};
};
