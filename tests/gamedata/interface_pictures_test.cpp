/*
 * Checks the interface pictures among the resources. Each named picture must load at its listed
 * size, with an @2x twin at exactly double size and with matching ink. The game cursor must have
 * no twin and must keep its tip at the top-left corner. The main background must stay dark under
 * the strip where text is written.
 */
#include "GameDataFolder.h"

class InterfacePictures : public GameDataTest {};

TEST_F(InterfacePictures, EveryNamedPictureWithItsTwinAtDoubleSize)
{
    struct Case {
        const char* name;
        QSize size;
    };
    const Case cases[] = {
        {"picMainBackground", {800, 600}},
        {"picAppIcon", {64, 64}},
        {"picToolbarGeneralNormal", {32, 32}},
        {"picToolbarGeneralSelected", {32, 32}},
        {"picToolbarUpdatesNormal", {32, 32}},
        {"picToolbarUpdatesSelected", {32, 32}},
        {"picToolbarDebugNormal", {32, 32}},
        {"picToolbarDebugSelected", {32, 32}},
        {"picReportABug", {64, 64}},
        {"picReportReceived128px", {128, 128}},
        {"picBugReporterContactUs64px", {64, 64}},
        {"picBugReporterSendLogs64px", {64, 64}},
        {"picBugReporterCrashed64px", {64, 64}},
        {"picBorderlessResizer", {16, 16}},
    };
    for (const Case& c : cases) {
        // One test covers all fourteen pictures, so the trace puts the failing picture's name on
        // every failure report.
        SCOPED_TRACE(c.name);
        const QImage one = LoadResourceImage(QString(c.name) + ".png");
        const QImage two = LoadResourceImage(QString(c.name) + "@2x.png");
        ASSERT_FALSE(one.isNull());
        ASSERT_FALSE(two.isNull());
        EXPECT_EQ(one.size(), c.size);
        EXPECT_EQ(two.size(), c.size * 2);
        // Not blank, and the twin covers four times the area: summed opacity
        // is the same measure at both sizes, soft edges included.
        double ink1 = 0, ink2 = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x) ink1 += qAlpha(one.pixel(x, y)) / 255.0;
        for (int y = 0; y < two.height(); ++y)
            for (int x = 0; x < two.width(); ++x) ink2 += qAlpha(two.pixel(x, y)) / 255.0;
        // A picture must be more than a fortieth opaque. A 32x32 icon, for example, needs summed
        // alpha above 1024 / 40 = 25.6.
        EXPECT_GT(ink1, one.width() * one.height() / 40.0);
        // A faithful double-size drawing has four times the summed alpha. An icon with ink1 = 200
        // passes for ink2 anywhere from 680 to 920.
        EXPECT_NEAR(ink2 / (4.0 * ink1), 1.0, 0.15) << "the twin shows the same image";
    }
}

TEST_F(InterfacePictures, GameCursorHasNoTwinAndItsTipAtTheHotSpot)
{
    const QImage cursor = LoadResourceImage("picGameCursor.png");
    ASSERT_FALSE(cursor.isNull());
    EXPECT_EQ(cursor.size(), QSize(32, 32));
    EXPECT_FALSE(QFile::exists(ResourcePath("picGameCursor@2x.png")));
    // The cursor clicks at (0, 0): the arrow's tip must be there, not a margin.
    EXPECT_GT(qAlpha(cursor.pixel(1, 1)), 128);
    EXPECT_EQ(qAlpha(cursor.pixel(31, 0)), 0);
    EXPECT_EQ(qAlpha(cursor.pixel(31, 31)), 0);
}

TEST_F(InterfacePictures, MainBackgroundIsDarkBehindTheGame)
{
    // The speech strip writes yellow text straight onto the background.
    const QImage bg = LoadResourceImage("picMainBackground.png");
    ASSERT_FALSE(bg.isNull());
    double light = 0;
    int count = 0;
    // The grid takes every third row from 14 to 44 and every seventh column from 79 to 716. That
    // is 11 × 92 = 1012 samples, whose mean grey must stay below 60 of 255.
    for (int y = 14; y < 47; y += 3)
        for (int x = 79; x < 721; x += 7, ++count) light += qGray(bg.pixel(x, y));
    EXPECT_LT(light / count, 60);
}
