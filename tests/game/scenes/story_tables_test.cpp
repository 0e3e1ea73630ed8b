// The dispatch chain and the written scene tables hold together: every id in
// its place, the maps numbered by the rule, only key colours of the palette,
// and every scene the story moves to drawn in the generated data.
#include "game/scenes/DispatchChain.h"
#include "game/scenes/StoryScenes.h"
#include "support/BuildFolder.h"

#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace Story;

namespace {

QString ScenePath(qint64 id)
{
    return BuildFolder() + QStringLiteral("/Resources/Scenes/imgSceneID")
           + QString::number(id).replace(QLatin1Char('-'), QLatin1Char('_')) + QStringLiteral(".png");
}

} // namespace

TEST(StoryTables, TheChainHolds135IdsIn122BranchesInItsOrder)
{
    const std::vector<ChainEntry>& chain = DispatchChain();
    EXPECT_EQ(chain.size(), 122u);
    std::vector<qint64> ids;
    std::vector<size_t> groups;
    for (const ChainEntry& entry : chain) {
        ids.insert(ids.end(), entry.ids.begin(), entry.ids.end());
        if (entry.ids.size() > 1) groups.push_back(entry.ids.size());
    }
    EXPECT_EQ(ids.size(), 135u);
    EXPECT_EQ(std::set<qint64>(ids.begin(), ids.end()).size(), 135u) << "every id once";
    EXPECT_EQ(groups, std::vector<size_t>({5, 9, 2}));
    // Landmarks of the order: the title first, each Part's first id, the last scene last.
    const std::pair<size_t, qint64> landmarks[] = {{0, 2},      {1, 3},      {19, 8001},   {44, 14001},  {60, -21001},
                                                   {70, 21001}, {77, 23001}, {101, 29001}, {118, -1001}, {134, -4010}};
    for (const auto& [index, id] : landmarks) EXPECT_EQ(ids[index], id) << index;
    EXPECT_EQ(FindEntry(-20001), FindEntry(-22001));
    EXPECT_EQ(FindEntry(5002), nullptr);
}

TEST(StoryTables, MapsFollowTheRuleButForFourScenesAnd26BranchesLoadNone)
{
    const std::pair<qint64, qint64> maps[] = {{1004, 1104},   {-1202, -1302}, {3, 3},           {8201, 8801},
                                              {10201, 10401}, {19411, 19501}, {-21001, -21101}, {32003, 32103}};
    for (const auto& [scene, map] : maps) {
        ASSERT_TRUE(FindEntry(scene)) << scene;
        EXPECT_TRUE(FindEntry(scene)->hasMap);
        EXPECT_EQ(FindEntry(scene)->map, map) << scene;
    }
    size_t withoutMap = 0;
    for (const ChainEntry& entry : DispatchChain()) withoutMap += entry.hasMap ? 0 : 1;
    EXPECT_EQ(withoutMap, 26u);
    for (qint64 scene : {2, 3003, 8501, -25001, 29004, -4010}) EXPECT_FALSE(FindEntry(scene)->hasMap) << scene;
}

TEST(StoryTables, WrittenBranchesLoadTheirChainMapsInPaletteColoursOnly)
{
    const std::set<std::tuple<int, int, int>> palette = {{0, 0, 0},     {255, 0, 0},   {0, 0, 255},   {0, 255, 0},
                                                         {255, 255, 0}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
                                                         {0, 255, 148}, {255, 125, 0}, {255, 170, 0}};
    const std::set<qint64> itemMaps = {102, 202, 302, 402, 502, 602};
    for (const std::vector<Branch>* table : WrittenTables()) {
        for (const Branch& branch : *table) {
            const ChainEntry* entry = FindEntry(branch.ids.front());
            ASSERT_TRUE(entry) << branch.ids.front();
            EXPECT_EQ(entry->ids, branch.ids);
            std::vector<qint64> sceneMaps;
            for (qint64 map : MapsOf(branch.steps))
                if (!itemMaps.count(map)) sceneMaps.push_back(map);
            EXPECT_EQ(sceneMaps, entry->hasMap ? std::vector<qint64>{entry->map} : std::vector<qint64>{})
                << branch.ids.front();
            for (qint64 map : MapsOf(branch.steps))
                for (const Row* row : RowsOfMap(branch.steps, map))
                    EXPECT_TRUE(palette.count({row->key.r, row->key.g, row->key.b})) << branch.ids.front();
        }
    }
    for (const ChainEntry& entry : DispatchChain())
        for (qint64 id : entry.ids) EXPECT_TRUE(FindBranch(id)) << id;
    EXPECT_FALSE(FindBranch(9001)); // a view with no entry
}

TEST(StoryTables, EveryMapAndEveryScenePlacesOneToSevenReachAreGenerated)
{
    std::set<qint64> targets = {1, 4}; // a left turn from the title reaches them
    for (const std::vector<Branch>* table : WrittenTables()) {
        for (const Branch& branch : *table) {
            std::vector<qint64> goTos;
            CollectGoTos(branch.steps, goTos);
            targets.insert(goTos.begin(), goTos.end());
            for (qint64 map : MapsOf(branch.steps)) {
                const QImage image(ScenePath(map));
                ASSERT_FALSE(image.isNull()) << map;
                EXPECT_EQ(image.size(), QSize(587, 383)) << map;
                EXPECT_FALSE(QFileInfo::exists(ScenePath(map).replace(".png", "@2x.png")) && map != 3) << map;
            }
        }
    }
    for (qint64 scene : targets) {
        EXPECT_TRUE(QFileInfo::exists(ScenePath(scene))) << scene;
        if (const Branch* branch = FindBranch(scene); branch && FindEntry(scene)->hasMap) {
            EXPECT_TRUE(QFileInfo::exists(ScenePath(FindEntry(scene)->map))) << scene;
        }
    }
}

TEST(StoryTables, EachKeyColourOfAGeneratedMapIsOneFlatRegionApartFromTheOthers)
{
    // Every pixel is a key colour of the branch, fully opaque, or fully
    // transparent; an item's region lies where the scene map is transparent.
    const std::pair<qint64, std::vector<qint64>> scenes[] = {{1004, {1104, 102}}, {4004, {4104, 202}}, {5001, {5101}}};
    for (const auto& [scene, maps] : scenes) {
        QImage combined;
        for (qint64 map : maps) {
            const QImage image = QImage(ScenePath(map)).convertToFormat(QImage::Format_ARGB32);
            std::set<std::tuple<int, int, int>> keys, seen;
            for (const Row* row : RowsOfMap(FindBranch(scene)->steps, map))
                keys.insert({row->key.r, row->key.g, row->key.b});
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.alpha() == 0) continue;
                    ASSERT_EQ(c.alpha(), 255) << map << " at " << x << "," << y;
                    ASSERT_TRUE(keys.count({c.red(), c.green(), c.blue()})) << map << " at " << x << "," << y;
                    seen.insert({c.red(), c.green(), c.blue()});
                    if (!combined.isNull()) {
                        ASSERT_EQ(combined.pixelColor(x, y).alpha(), 0) << map << " overlaps";
                    }
                }
            }
            EXPECT_EQ(seen, keys) << map << ": every key colour has a region";
            combined = image;
        }
    }
}

TEST(StoryTables, ThePanelsKeyColoursLieOnTheButtonsTheirPicturesDraw)
{
    // A panel draws each button in its key colour: just inside the top of
    // the button's region, the picture shows that colour, or close to it.
    for (qint64 scene : {8201, 10201, -21001, 21202, 31202}) {
        const QImage map = QImage(ScenePath(FindEntry(scene)->map)).convertToFormat(QImage::Format_ARGB32);
        const QImage picture = QImage(ScenePath(scene)).convertToFormat(QImage::Format_RGB32);
        std::map<QRgb, QRect> bounds;
        for (int y = 0; y < map.height(); ++y)
            for (int x = 0; x < map.width(); ++x)
                if (qAlpha(map.pixel(x, y)) == 255) bounds[map.pixel(x, y)] |= QRect(x, y, 1, 1);
        EXPECT_EQ(bounds.size(), RowsOfMap(FindBranch(scene)->steps, FindEntry(scene)->map).size()) << scene;
        for (const auto& [key, box] : bounds) {
            const QPoint probe(box.center().x(), box.top() + 6);
            // Near the colour: the engine's glow tints the parts beside it.
            const QRgb seen = picture.pixel(probe);
            const int distance = std::max({std::abs(qRed(seen) - qRed(key)), std::abs(qGreen(seen) - qGreen(key)),
                                           std::abs(qBlue(seen) - qBlue(key))});
            EXPECT_LT(distance, 48) << scene << " key " << QColor(key).name().toStdString() << " shows "
                                    << QColor(seen).name().toStdString();
        }
    }
}

// What the game decodes ahead while the player looks at a scene: where its
// hot spots lead and what turning reaches, each once, never the scene itself.
TEST(StoryTables, TheNextScenesAreTheGoTosOfTheBranchAndBothTurns)
{
    const struct {
        qint64 scene;
        std::set<qint64> next;
    } cases[] = {
        {1003, {2003, 1002, 1004}},                   // along the shore, and both turns
        {1004, {1001, 1003}},                         // the beach's hot spots only talk or take
        {2001, {1004, 2002, 2004}},                   // back to the wreck
        {3, {1004}},                                  // the introduction refuses turns, which only redraw
        {8201, {8301, 8401, 8501, 8601, 8701, 8001}}, // the pages, and both turns log off
    };
    for (const auto& c : cases) {
        const std::vector<qint64> next = NextScenes(c.scene);
        EXPECT_EQ(std::set<qint64>(next.begin(), next.end()), c.next) << c.scene;
        EXPECT_EQ(next.size(), std::set<qint64>(next.begin(), next.end()).size()) << c.scene << " names one twice";
    }
}
