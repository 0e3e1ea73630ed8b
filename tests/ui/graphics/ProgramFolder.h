#pragma once
// A program folder of our own for a test's life: the program file
// "QuillmereII" (not created, so it has no system icon) beside a "Resources"
// folder; the named pictures' caches are empty at the start and at the end.
#include "support/FileSystemFakes.h"
#include "ui/graphics/NamedPictures.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TemporaryProgramFolder {
    QTemporaryDir mDir;
    FixedExecutableFile mProgram{mDir.filePath(QStringLiteral("QuillmereII"))};

public:
    TemporaryProgramFolder()
    {
        QDir().mkpath(Resources());
        NamedPictures::_ResetForTesting();
    }
    ~TemporaryProgramFolder() { NamedPictures::_ResetForTesting(); }
    TemporaryProgramFolder(const TemporaryProgramFolder&) = delete;
    TemporaryProgramFolder& operator=(const TemporaryProgramFolder&) = delete;

    QString Folder() const { return mDir.path(); }
    QString Resources() const { return mDir.filePath(QStringLiteral("Resources")); }

    // A PNG of one colour in the "Resources" folder.
    void WritePicture(const QString& fileName, int width, int height, const QColor& color) const
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(Resources() + QLatin1Char('/') + fileName));
    }
};
