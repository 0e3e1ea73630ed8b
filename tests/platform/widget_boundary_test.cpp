// Only the platform layer knows Qt's widget classes: no file of src/ outside
// src/platform includes a header of the Qt Widgets module (as installed), nor
// one of the platform's internal headers (its detail/ folders, the door to a
// control's widget among them).
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The headers of the installed Qt Widgets module, by file name ("QWidget",
// "qwidget.h"). The module also carries forwarding headers of classes that
// live in Qt Core or Qt Gui (qaction.h ...); those are no widgets.
QSet<QString> WidgetHeaders()
{
    const QDir headers(QLibraryInfo::path(QLibraryInfo::HeadersPath));
    auto namesIn = [&](const QString& module) {
        const QStringList names = QDir(headers.filePath(module)).entryList(QDir::Files);
        return QSet<QString>(names.begin(), names.end());
    };
    return namesIn(QStringLiteral("QtWidgets")) - namesIn(QStringLiteral("QtGui")) - namesIn(QStringLiteral("QtCore"));
}

// A header the platform keeps to itself: one in a detail/ folder of its rooms
// (the door to a control's widget among them).
bool IsPlatformDetail(const QString& header)
{
    return header.startsWith(QStringLiteral("platform/")) && header.contains(QStringLiteral("/detail/"));
}

// Every include of a widget header or of a platform detail header in the files of src/ outside src/platform,
// as "path:line: include".
QStringList Breaches(const QString& sourceRoot, const QSet<QString>& widgetHeaders)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"));
    const QDir root(sourceRoot);
    QStringList breaches;
    QDirIterator files(root.filePath(QStringLiteral("src")), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = root.relativeFilePath(files.next());
        if (path.startsWith(QStringLiteral("src/platform/"))) continue;
        QFile file(root.filePath(path));
        if (!file.open(QIODevice::ReadOnly)) {
            breaches << path + QStringLiteral(": unreadable");
            continue;
        }
        int number = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++number;
            const QRegularExpressionMatch match = include.match(line);
            if (!match.hasMatch()) continue;
            const QString header = match.captured(1);
            if (header.startsWith(QStringLiteral("QtWidgets/")) || widgetHeaders.contains(header)
                || IsPlatformDetail(header))
                breaches << QStringLiteral("%1:%2: %3").arg(path).arg(number).arg(line.trimmed());
        }
    }
    return breaches;
}

void Write(const QDir& root, const QString& path, const QByteArray& text)
{
    ASSERT_TRUE(root.mkpath(QFileInfo(root.filePath(path)).path()));
    QFile file(root.filePath(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(WidgetBoundary, TheInstalledWidgetsModuleNamesWidgetsOnly)
{
    const QSet<QString> headers = WidgetHeaders();
    for (const char* name : {"QWidget", "qwidget.h", "QDialog", "QPushButton", "QApplication", "qmainwindow.h"})
        EXPECT_TRUE(headers.contains(QLatin1String(name))) << name;
    for (const char* name : {"QString", "QPainter", "QImage", "QAction", "qaction.h", "QShortcut"})
        EXPECT_FALSE(headers.contains(QLatin1String(name))) << name;
}

TEST(WidgetBoundary, AWidgetHeaderOutsideThePlatformIsFound)
{
    QTemporaryDir folder;
    const QDir root(folder.path());
    const struct {
        const char* path;
        const char* text;
        bool breach;
    } cases[] = {
        {"src/dialogs/Task.h", "#pragma once\n#include <QPointer>\n#include <QWidget>\n", true},
        {"src/ui/Box.cpp", "#include \"ui/Box.h\"\n\n  #  include <QtWidgets/QPushButton>\n", true},
        {"src/ui/Frame.cpp", "#include <qframe.h>\n", true},
        {"src/game/Peek.cpp", "#include \"platform/gui/detail/NativeWidget.h\"\n", true},
        {"src/ui/Measure.h", "#pragma once\n#include \"platform/graphics/detail/Font.h\"\n", true},
        {"src/platform/gui/Thing.cpp", "#include <QWidget>\n#include \"platform/gui/detail/NativeWidget.h\"\n", false},
        {"src/platform/media/Tune.cpp", "#include \"platform/runtime/detail/LibraryLoader.h\"\n", false},
        {"src/core/Details.cpp", "#include \"core/detail/Parts.h\"\n#include \"platform/gui/Label.h\"\n", false},
        {"src/core/Plain.cpp", "#include <QString>\n#include <QAction>\n// a QWidget of the platform, <QDialog>\n",
         false},
        {"tests/ui/look_test.cpp", "#include <QWidget>\n", false},
    };
    for (const auto& c : cases) Write(root, QLatin1String(c.path), c.text);
    const QStringList breaches = Breaches(root.path(), WidgetHeaders());
    for (const auto& c : cases) {
        const QString prefix = QLatin1String(c.path) + QLatin1Char(':');
        const bool found = std::any_of(breaches.begin(), breaches.end(),
                                       [&](const QString& b) { return b.startsWith(prefix); });
        EXPECT_EQ(found, c.breach) << c.path;
    }
    EXPECT_TRUE(breaches.contains(QStringLiteral("src/dialogs/Task.h:3: #include <QWidget>")))
        << breaches.join('\n').toStdString();
}

TEST(WidgetBoundary, NoFileOutsideThePlatformIncludesAWidgetHeader)
{
    const QString sourceRoot = QStringLiteral(QM_SOURCE_TREE);
    ASSERT_TRUE(QFileInfo::exists(sourceRoot + QStringLiteral("/src/platform/README.md"))) << sourceRoot.toStdString();
    const QStringList breaches = Breaches(sourceRoot, WidgetHeaders());
    EXPECT_TRUE(breaches.isEmpty()) << breaches.join('\n').toStdString();
}
