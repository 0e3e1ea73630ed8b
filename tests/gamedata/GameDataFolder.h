#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

// The build folder: QM_BINARY_DIR when ctest passes it, otherwise worked out
// from this test program's place (<build>/tests/test_gamedata).
inline QString BuildDir() {
    const QByteArray fromEnvironment = qgetenv("QM_BINARY_DIR");
    if (!fromEnvironment.isEmpty()) return QString::fromLocal8Bit(fromEnvironment);
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return QString::fromStdString(self.parent_path().parent_path().string());
}

// The data folder that the build generates beside the program.
inline QString ResourcesDir() { return BuildDir() + "/Resources"; }

inline QString ResourcePath(const QString& relative) { return ResourcesDir() + "/" + relative; }

inline QByteArray ReadResource(const QString& relative) {
    QFile file(ResourcePath(relative));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

inline QImage LoadResourceImage(const QString& relative) {
    QImage image(ResourcePath(relative));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

// The file name stem of a numbered game picture: "-1202" is "imgSceneID_1202".
inline QString PictureStem(int number) {
    return "imgSceneID" + QString::number(number).replace('-', '_');
}

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(BuildDir().isEmpty()) << "cannot tell where the build folder is";
        ASSERT_TRUE(QDir(ResourcesDir()).exists()) << "no generated data folder at " << ResourcesDir().toStdString();
    }
};
