#pragma once
// A temporary program folder with a "Resources" folder beside the program,
// for tests that need scene pictures, music or sounds.
#include "support/FileSystemFakes.h"

#include <QColor>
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
