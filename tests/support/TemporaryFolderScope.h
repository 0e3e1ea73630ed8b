#pragma once
// Points the system temporary folder (TMPDIR) at a fresh folder of its own
// for as long as it lives, so a test can see every temporary file it leaves.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

class TemporaryFolderScope {
public:
    TemporaryFolderScope() : mSaved(qgetenv("TMPDIR")), mHadValue(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(mFolder.path()));
    }
    ~TemporaryFolderScope()
    {
        if (mHadValue)
            qputenv("TMPDIR", mSaved);
        else
            qunsetenv("TMPDIR");
    }
    TemporaryFolderScope(const TemporaryFolderScope&) = delete;
    TemporaryFolderScope& operator=(const TemporaryFolderScope&) = delete;

    QString Path() const { return mFolder.path(); }

private:
    QByteArray mSaved;
    bool mHadValue;
    QTemporaryDir mFolder; // made before TMPDIR points into it
};
