// Finding the numbered pictures and the rules of a view's composition.
#include "game/window/GameFiles.h"
#include "game/window/ScenePictures.h"
#include "support/TestRuntime.h"

#include <QThreadPool>
#include <gtest/gtest.h>

#include <link.h>

TEST(ScenePictures, CandidatesAtScaleOneAndTwo)
{
    EXPECT_EQ(ScenePictures::CandidateNames(1004, 1), QStringList({"imgSceneID1004.png", "imgSceneID1004.jpg"}));
    EXPECT_EQ(ScenePictures::CandidateNames(-1202, 2), QStringList({"imgSceneID_1202@2x.png", "imgSceneID_1202@2x.jpg",
                                                                    "imgSceneID_1202.png", "imgSceneID_1202.jpg"}));
    EXPECT_TRUE(
        ScenePictures::MissingMessage(-1202).startsWith("Cannot find the scene file: -1202\n\nPlease reinstall"));
}

namespace {

// Each case's picture as Find gives it, after it was asked ahead with Prefetch
// or not: the same file wins either way, for either use.
void ExpectTheFirstCandidateThatDecodesWins(bool prefetched, ScenePictures::Use use)
{
    EnsureTestRuntime();
    GameFiles files;
    files.Picture("imgSceneID1004@2x.jpg", 40, 20, Qt::blue);
    files.Picture("imgSceneID1004.png", 10, 5, Qt::red);
    files.Picture("imgSceneID2001.png", 10, 5, Qt::green);
    files.Picture("imgSceneID3001@2x.png", 40, 20, Qt::green);
    files.Bytes("Scenes/imgSceneID4001.png", "not a picture");
    files.Picture("imgSceneID4001.jpg", 7, 3, Qt::white);
    // A JPEG file under a PNG name is not read as a PNG.
    files.Picture("imgSceneID5001.jpg", 7, 3, Qt::white);
    QFile::rename(files.Path("Scenes/imgSceneID5001.jpg"), files.Path("Scenes/imgSceneID5001.png"));

    struct Case {
        qint64 number, scale;
        int width, height; // 0: none
    } cases[] = {
        {1004, 2, 40, 20},                  // the 2x JPEG before the 1x PNG
        {1004, 1, 10, 5},                   // scale 1 takes the 1x file as it is
        {2001, 2, 20, 10},                  // only a 1x file at scale 2: enlarged to twice its size
        {3001, 1, 0, 0},                    // only a 2x file at scale 1: nothing
        {3001, 2, 40, 20}, {4001, 1, 7, 3}, // a PNG that does not decode is passed over for the JPEG
        {5001, 1, 0, 0},   {9999, 2, 0, 0},
    };
    if (prefetched)
        for (const Case& c : cases) ScenePictures::Prefetch({}, {{c.number, c.scale, use}});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << "@" << c.scale << (prefetched ? " prefetched" : ""));
        PicturePtr picture = ScenePictures::Find(c.number, c.scale, use);
        if (c.width == 0) {
            EXPECT_EQ(picture, nullptr);
            continue;
        }
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), c.width);
        EXPECT_EQ(picture->Height(), c.height);
        EXPECT_EQ(picture->IsForScreen(), use == ScenePictures::Use::Show);
    }
    EXPECT_GT(ScenePictures::Find(1004, 2, use)->Pixel(5, 5).Blue(), 240); // the blue JPEG
    EXPECT_EQ(ScenePictures::Find(1004, 1, use)->Pixel(5, 2), RGB(255, 0, 0));
}

} // namespace

TEST(ScenePictures, TheFirstCandidateThatDecodesWins)
{
    for (const bool prefetched : {false, true})
        for (const ScenePictures::Use use : {ScenePictures::Use::Read, ScenePictures::Use::Show})
            ExpectTheFirstCandidateThatDecodesWins(prefetched, use);
}

namespace {

// The image plug-ins Qt has loaded into this process so far.
QStringList LoadedImagePlugins()
{
    QStringList found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const QString path = QString::fromLocal8Bit(info->dlpi_name);
            if (path.contains(QStringLiteral("/imageformats/"))) static_cast<QStringList*>(data)->append(path);
            return 0;
        },
        &found);
    return found;
}

using ScenePictures::Use;

// What Find gives for a view at scale 1, or 0 without a picture: the cache's
// own pixels for a file known to it, whatever the file holds now.
qint64 FoundKey(qint64 number)
{
    const PicturePtr picture = ScenePictures::Find(number, 1, Use::Show);
    return picture ? picture->ToImage().cacheKey() : 0;
}

} // namespace

// Asking ahead reads the picture's size from its header as the name's format,
// so no plug-in is loaded to guess the format of a file we named ourselves.
TEST(ScenePictures, AskingAheadLoadsNoImagePlugin)
{
    EnsureTestRuntime();
    GameFiles files;
    // Written as bytes: saving a picture through Qt may load the plug-ins itself.
    files.Bytes(
        "Scenes/imgSceneID1004.png",
        QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg=="));
    // Only a fresh process can tell (ctest runs each test alone): a test run
    // before this one in the same process may have loaded them.
    if (!LoadedImagePlugins().isEmpty()) GTEST_SKIP() << "image plug-ins were loaded before this test";
    ScenePictures::Prefetch({}, {{1004, 1}});
    EXPECT_EQ(LoadedImagePlugins(), QStringList());
    const PicturePtr picture = ScenePictures::Find(1004, 1, ScenePictures::Use::Show);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 1);
    EXPECT_EQ(LoadedImagePlugins(), QStringList());
}

// The pictures a click may want next decode ahead into the cache, pushing out
// what it kept for earlier views, never the view on screen; each is found
// later without reading its file again.
TEST(ScenePictures, AskingAheadMakesRoomOnlyFromEarlierViews)
{
    EnsureTestRuntime();
    GameFiles files;
    // Each about 4.8 MB decoded: three fit in the cache, four do not.
    for (const qint64 view : {2001, 2002, 1004, 1001, 1002, 1003})
        files.Picture(QStringLiteral("imgSceneID%1.png").arg(view), 1200, 1000, Qt::darkCyan);
    files.Picture("imgSceneID1104.png", 20, 10, Qt::red); // a hot-spot map: small
    for (const qint64 earlier : {2001, 2002}) FoundKey(earlier);
    const qint64 shown = FoundKey(1004);
    ScenePictures::Prefetch({{1004, 1}}, {{1104, 1, Use::Read}, {1001, 1}, {1002, 1}, {1003, 1} /* no room left */});
    QThreadPool::globalInstance()->waitForDone();
    for (const qint64 view : {2001, 2002, 1004, 1001, 1002, 1003})
        files.Spoil(QStringLiteral("imgSceneID%1.png").arg(view));
    files.Spoil("imgSceneID1104.png");

    EXPECT_EQ(FoundKey(1004), shown);
    for (const qint64 ahead : {1001, 1002}) EXPECT_NE(FoundKey(ahead), 0) << ahead << " was not decoded ahead";
    const PicturePtr map = ScenePictures::Find(1104, 1, Use::Read);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Pixel(3, 3), RGB(255, 0, 0));
    for (const qint64 gone : {2001, 2002, 1003}) EXPECT_EQ(FoundKey(gone), 0) << gone << " is still in the cache";
}

// When the view on screen and its overlays fill the cache, nothing asked ahead
// pushes them out.
TEST(ScenePictures, AskingAheadNeverPushesOutTheViewInUse)
{
    EnsureTestRuntime();
    GameFiles files;
    // Each about 6.4 MB decoded: the view and its overlay leave no room for a third.
    for (const qint64 picture : {1004, 101, 1001, 1003})
        files.Picture(QStringLiteral("imgSceneID%1.png").arg(picture), 1600, 1000, Qt::darkCyan);
    const qint64 view = FoundKey(1004), overlay = FoundKey(101);
    ScenePictures::Prefetch({{1004, 1}, {101, 1}}, {{1001, 1}, {1003, 1}});
    QThreadPool::globalInstance()->waitForDone();
    for (const qint64 picture : {1004, 101, 1001, 1003}) files.Spoil(QStringLiteral("imgSceneID%1.png").arg(picture));
    EXPECT_EQ(FoundKey(1004), view);
    EXPECT_EQ(FoundKey(101), overlay);
    for (const qint64 next : {1001, 1003}) EXPECT_EQ(FoundKey(next), 0) << next << " went beyond the cap";
}

TEST(ScenePictures, OverlaysShowTheItemsNotYetTaken)
{
    struct Case {
        qint64 scene;
        int slot;
        const char* item;
        std::vector<qint64> overlays;
    } cases[] = {
        {1004, 0, "", {101}},
        {1004, 0, "hammer", {}}, // item names compare without case
        {1003, 0, "", {}},
        {4004, 1, "City Map", {201}}, // the device lies there again while the map is held
        {4004, 1, "Alien Device", {}},
        {9002, 2, "Mug (Ooze)", {301}},
        {9002, 2, "Empty Mug", {}},
        {9002, 2, "Filled Mug", {}},
        {11013, 3, "", {401, 501}},
        {11013, 3, "Gun", {501}},
        {11013, 3, "Loaded Gun", {}},
        {32001, 5, "", {601}},
        {32001, 5, "Key Card", {}},
    };
    for (const Case& c : cases) {
        GameState state;
        state.SceneID = c.scene;
        state.saveItem[size_t(c.slot)] = c.item;
        EXPECT_EQ(ScenePictures::Overlays(state), c.overlays) << c.scene << " " << c.item;
    }
}

TEST(ScenePictures, TheViewGivesTheDirectionAndTwoViewsChangeWithTheStory)
{
    struct Direction {
        qint64 scene;
        const char* expected;
    } directions[] = {{1001, "North"}, {1002, "East"},    {11013, "previous"}, {1003, "South"},
                      {1004, "West"},  {-21001, "North"}, {-1202, "East"},     {-2004, "West"},
                      {3, "previous"}, {2, "previous"},   {13011, "previous"}, {19411, "previous"}};
    for (const Direction& d : directions)
        EXPECT_EQ(ScenePictures::CompassDirection(d.scene, "previous"), d.expected) << d.scene;

    struct Substitution {
        qint64 scene;
        bool killedSecurity, bothKilled;
        qint64 expected;
    } substitutions[] = {{-1002, true, false, -1202},
                         {-1002, false, true, -1002},
                         {-2004, false, true, -2304},
                         {-2004, true, false, -2004},
                         {1002, true, true, 1002}};
    for (const Substitution& s : substitutions) {
        GameState state;
        state.SceneID = s.scene;
        state.saveKilledSecurity = s.killedSecurity;
        state.saveBothKilled = s.bothKilled;
        ScenePictures::ApplySubstitutions(state);
        EXPECT_EQ(state.SceneID, s.expected) << s.scene;
    }
}
