/*
 * Tests how a name splits into a stem and an extension at its last full stop. It also tests
 * FileNameWithNewExtension, which swaps the extension and cuts the stem so the result stays within
 * 255 characters, counting a surrogate pair as one.
 */
#include "storage/FileNames.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace FolderItemExtension;

TEST(FileNames, ExtensionAndTheNameWithoutIt)
{
    const struct {
        QString name, extension, base;
    } cases[] = {
        {"game.qre", ".qre", "game"},
        {"archive.tar.gz", ".gz", "archive.tar"},
        {"name", "", "name"},
        {"name.", ".", "name"},
        {".profile", "", ".profile"},
        {"..profile", ".profile", "."},
        {".a.b", ".b", ".a"},
        {"", "", ""},
        {".", "", "."},                         // a lone full stop and an empty word
        {"folder.d/file", ".d/file", "folder"}, // path separators mean nothing here
        {QString::fromUtf8("Spielstand.qré"), QString::fromUtf8(".qré"), "Spielstand"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileExtension(c.name), c.extension) << c.name.toStdString();
        EXPECT_EQ(FileNameWithoutExtension(c.name), c.base) << c.name.toStdString();
        // For every case, the stem and the extension join back into the whole name.
        EXPECT_EQ(FileNameWithoutExtension(c.name) + FileExtension(c.name), c.name) << c.name.toStdString();
    }
}

TEST(FileNames, NewExtensionKeepsTheNameWithin255Characters)
{
    EXPECT_EQ(FileNameWithNewExtension(QStringLiteral("report.txt"), QStringLiteral(".html")),
              QStringLiteral("report.html"));
    EXPECT_EQ(FileNameWithNewExtension(QStringLiteral("TPXTemp-abc"), QStringLiteral(".html")),
              QStringLiteral("TPXTemp-abc.html"));
    EXPECT_EQ(FileNameWithNewExtension(QStringLiteral("noext"), QString()), QStringLiteral("noext"));

    const QString longName(300, u'n');
    // 300 'n' plus ".html" keeps 250 'n', since 250 + 5 = 255.
    EXPECT_EQ(FileNameWithNewExtension(longName, QStringLiteral(".html")),
              QString(250, u'n') + QStringLiteral(".html"));
    // An extension of 255 characters or more leaves no room for a stem, and is returned whole even
    // past the limit.
    EXPECT_EQ(FileNameWithNewExtension(longName, QString(255, u'x')), QString(255, u'x'));
    EXPECT_EQ(FileNameWithNewExtension(longName, QString(300, u'x')), QString(300, u'x'));

    // A character outside the basic plane counts once and is never cut in half.
    const QString face = QString::fromUtf8("😀");
    QString faces;
    for (int i = 0; i < 260; ++i) faces += face;
    const QString result = FileNameWithNewExtension(faces, QStringLiteral(".txt"));
    // 260 two-unit faces plus ".txt": 255 − 4 = 251 faces are kept, 251 × 2 + 4 = 506 UTF-16
    // units.
    EXPECT_EQ(result.size(), 251 * 2 + 4);
    EXPECT_TRUE(result.startsWith(face));
    EXPECT_TRUE(result.chopped(4).endsWith(face));
}
