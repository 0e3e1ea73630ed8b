#pragma once
// A temporary program folder with a "Resources" folder beside the program,
// for tests that need scene pictures, music or sounds.
#include "support/FileSystemFakes.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

class GameFiles {
public:
    GameFiles()
    {
        QDir(mDir.path()).mkpath(QStringLiteral("Resources/Scenes"));
        QDir(mDir.path()).mkpath(QStringLiteral("Resources/Music"));
        QDir(mDir.path()).mkpath(QStringLiteral("Resources/Sounds"));
    }
    GameFiles(const GameFiles&) = delete;
    GameFiles& operator=(const GameFiles&) = delete;

    QString Path(const QString& relative) const { return mDir.filePath(QStringLiteral("Resources/") + relative); }

    // A picture of one colour; the format follows the extension.
    void Picture(const QString& name, int width, int height, QColor color) const
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(color);
        image.save(Path(QStringLiteral("Scenes/") + name));
    }

    // Overwrites a scene file with as many bytes that decode to nothing and
    // gives it back its time of change: only a cache that knows the file
    // still shows its pictures.
    void Spoil(const QString& name) const
    {
        QFile file(Path(QStringLiteral("Scenes/") + name));
        const QDateTime changed = file.fileTime(QFileDevice::FileModificationTime);
        const qint64 size = file.size();
        file.open(QIODevice::ReadWrite);
        file.write(QByteArray(size, 'x'));
        file.flush();
        file.setFileTime(changed, QFileDevice::FileModificationTime);
    }

    void Bytes(const QString& relative, const QByteArray& bytes) const
    {
        QFile file(Path(relative));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

private:
    QTemporaryDir mDir;
    FixedExecutableFile mProgram{mDir.filePath(QStringLiteral("QuillmereII"))};
};
