#pragma once
// Points the system temporary folder (TMPDIR) at a fresh folder of its own
// for as long as it lives, so a test can see every temporary file it leaves;
// or at a name in it where no folder is, as when the temporary folder of a
// session that ended was cleaned away, or where a file is.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

class TemporaryFolderScope {
public:
    enum class Kind { Fresh, Missing, NotAFolder };

    explicit TemporaryFolderScope(Kind kind = Kind::Fresh)
        : mSaved(qgetenv("TMPDIR")), mHadValue(qEnvironmentVariableIsSet("TMPDIR")),
          mNamed(kind == Kind::Fresh ? mFolder.path() : mFolder.filePath(QStringLiteral("gone")))
    {
        if (kind == Kind::NotAFolder) {
            QFile file(mNamed);
            file.open(QIODevice::WriteOnly);
        }
        qputenv("TMPDIR", QFile::encodeName(mNamed));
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

    // What TMPDIR names.
    QString Path() const { return mNamed; }

private:
    QByteArray mSaved;
    bool mHadValue;
    QTemporaryDir mFolder; // made before TMPDIR points into it
    QString mNamed;
};
