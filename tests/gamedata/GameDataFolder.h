#pragma once

#include "support/BuildFolder.h"
#include "support/TestRuntime.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

inline QString BuildDir() { return BuildFolder(); }

// The data folder that the build generates beside the program.
inline QString ResourcesDir() { return BuildDir() + "/Resources"; }

inline QString ResourcePath(const QString& relative) { return ResourcesDir() + "/" + relative; }

inline QByteArray ReadResource(const QString& relative)
{
    QFile file(ResourcePath(relative));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

inline QImage LoadResourceImage(const QString& relative)
{
    QImage image(ResourcePath(relative));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

// The file name stem of a numbered game picture: "-1202" is "imgSceneID_1202".
inline QString PictureStem(int number) { return "imgSceneID" + QString::number(number).replace('-', '_'); }

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The generator's layout measures text, which needs the application object.
        EnsureTestRuntime();
        ASSERT_FALSE(BuildDir().isEmpty()) << "cannot tell where the build folder is";
        ASSERT_TRUE(QDir(ResourcesDir()).exists()) << "no generated data folder at " << ResourcesDir().toStdString();
    }
};
