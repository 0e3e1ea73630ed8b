/*
 * Checks that each named-picture accessor reads its own PNG from the resources folder of a
 * temporary program folder. Each accessor keeps the first picture it decodes for later calls,
 * looks again after a missing or undecodable file, and falls back to the program folder itself.
 * The fixture gives each test a fresh folder. WritePicture writes a solid picture whose size alone
 * tells which file was read.
 */
#include "ui/graphics/NamedPictures.h"

#include "ProgramFolder.h"
#include "support/TestRuntime.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class NamedPicturesTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureTestRuntime(); }

    void WritePicture(const QString& fileName, int width, int height)
    {
        program.WritePicture(fileName, width, height, QColor(20, 40, 60));
    }

    TemporaryProgramFolder program;
    // This is initialised after program, which is declared first, so the folder exists when its
    // resources path is taken.
    const QString resources = program.Resources();
};

// pic2x is null for a name with no @2x accessor, and the HasTwin check then expects false.
struct Accessor {
    const char* name;
    PicturePtr (*pic)();
    PicturePtr (*pic2x)();
};

// The order here is the order NamedPictures::Names must report.
const Accessor kAccessors[] = {
    {"picMainBackground", picMainBackground, picMainBackground2x},
    {"picGameCursor", picGameCursor, nullptr},
    {"picAppIcon", picAppIcon, picAppIcon2x},
    {"picToolbarGeneralNormal", picToolbarGeneralNormal, picToolbarGeneralNormal2x},
    {"picToolbarGeneralSelected", picToolbarGeneralSelected, picToolbarGeneralSelected2x},
    {"picToolbarUpdatesNormal", picToolbarUpdatesNormal, picToolbarUpdatesNormal2x},
    {"picToolbarUpdatesSelected", picToolbarUpdatesSelected, picToolbarUpdatesSelected2x},
    {"picToolbarDebugNormal", picToolbarDebugNormal, picToolbarDebugNormal2x},
    {"picToolbarDebugSelected", picToolbarDebugSelected, picToolbarDebugSelected2x},
    {"picReportABug", picReportABug, picReportABug2x},
    {"picReportReceived128px", picReportReceived128px, picReportReceived128px2x},
    {"picBugReporterContactUs64px", picBugReporterContactUs64px, picBugReporterContactUs64px2x},
    {"picBugReporterSendLogs64px", picBugReporterSendLogs64px, picBugReporterSendLogs64px2x},
    {"picBugReporterCrashed64px", picBugReporterCrashed64px, picBugReporterCrashed64px2x},
    {"picBorderlessResizer", picBorderlessResizer, picBorderlessResizer2x},
};

} // namespace

TEST_F(NamedPicturesTest, EachAccessorLoadsItsOwnFile)
{
    // Each file gets a width of its own, so a mix-up of names shows.
    int width = 1;
    for (const Accessor& a : kAccessors) {
        const QString name = QLatin1String(a.name);
        // The nth entry gets an n x 3 picture and an @2x picture twice that size. For example,
        // picAppIcon, the third entry, gets 3 x 3 and 6 x 6.
        WritePicture(name + QStringLiteral(".png"), width, 3);
        WritePicture(name + QStringLiteral("@2x.png"), 2 * width, 6);
        ++width;
    }
    // The width is reset so the second pass expects the widths the first pass wrote.
    width = 1;
    QStringList names;
    for (const Accessor& a : kAccessors) {
        SCOPED_TRACE(a.name);
        names << QLatin1String(a.name);
        const PicturePtr pic = a.pic();
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(pic->Width(), width);
        EXPECT_EQ(pic->Height(), 3);
        EXPECT_EQ(NamedPictures::HasTwin(QLatin1String(a.name)), a.pic2x != nullptr);
        if (a.pic2x) {
            const PicturePtr pic2x = a.pic2x();
            ASSERT_NE(pic2x, nullptr);
            EXPECT_EQ(pic2x->Width(), 2 * width);
            EXPECT_EQ(pic2x->Height(), 6);
        }
        ++width;
    }
    EXPECT_EQ(NamedPictures::Names(), names);
}

TEST_F(NamedPicturesTest, TheFirstPictureFoundIsHandedOutEveryTime)
{
    WritePicture(QStringLiteral("picMainBackground.png"), 8, 6);
    const PicturePtr first = picMainBackground();
    ASSERT_NE(first, nullptr);
    // Deleting the file after the first call shows that later calls hand out the picture already
    // held.
    ASSERT_TRUE(QFile::remove(resources + QStringLiteral("/picMainBackground.png")));
    EXPECT_EQ(picMainBackground(), first) << "the second call reads no file";
    EXPECT_EQ(picMainBackground(), first);
}

TEST_F(NamedPicturesTest, AMissingFileIsLookedForAgainAtTheNextCall)
{
    // Two misses, then a hit once the file exists, show that a null result is not kept.
    EXPECT_EQ(picReportABug2x(), nullptr);
    EXPECT_EQ(picReportABug2x(), nullptr);
    WritePicture(QStringLiteral("picReportABug@2x.png"), 128, 128);
    const PicturePtr found = picReportABug2x();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Width(), 128);
    EXPECT_EQ(picReportABug2x(), found);
    EXPECT_EQ(picReportABug(), nullptr) << "the 1x twin is a file of its own";
}

TEST_F(NamedPicturesTest, AFileThatCannotBeDecodedGivesNil)
{
    QFile broken(resources + QStringLiteral("/picAppIcon.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a png");
    broken.close();
    // Bytes that are not a PNG give null. Once a good file replaces them, the next call decodes
    // it.
    EXPECT_EQ(picAppIcon(), nullptr);
    ASSERT_TRUE(QFile::remove(broken.fileName()));
    WritePicture(QStringLiteral("picAppIcon.png"), 64, 64);
    ASSERT_NE(picAppIcon(), nullptr);
    EXPECT_EQ(picAppIcon()->Width(), 64);
}

TEST_F(NamedPicturesTest, PicturesBesideTheProgramServeWithoutAResourcesFolder)
{
    // With the resources folder gone, a picture saved beside the program is still found.
    QDir(resources).removeRecursively();
    QImage image(5, 5, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(program.Folder() + QStringLiteral("/picGameCursor.png")));
    ASSERT_NE(picGameCursor(), nullptr);
    EXPECT_EQ(picGameCursor()->Width(), 5);
}
