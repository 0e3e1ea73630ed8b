// What the player sees is what the click does: the generated scene pictures
// and hot-spot maps, read from the data folder, against where the generator
// stood each object and which rows the story gives each scene.
#include "GameDataFolder.h"

#include "HotspotMaps.h"
#include "PropLayout.h"
#include "ScenePainter.h"
#include "Scenery.h"
#include "game/scenes/DispatchChain.h"

#include <algorithm>

namespace {

QString Describe(const SceneEntry& scene, const KeyRegion& region)
{
    return QStringLiteral("scene %1, \"%2\"").arg(scene.id).arg(region.label);
}

} // namespace

class HotspotRegions : public GameDataTest {};

// Every object on a picture with regions stands wholly inside the key colour
// of the region that names it, in the map file the game reads.
TEST_F(HotspotRegions, EveryObjectStandsInsideTheRegionThatNamesIt)
{
    int checked = 0;
    for (const SceneEntry& scene : Scenes()) {
        const HotspotMap* map = MapShownOn(scene.id);
        if (!map) continue;
        const QImage keys = LoadResourceImage("Scenes/" + PictureStem(map->id) + ".png");
        ASSERT_FALSE(keys.isNull()) << "no map " << map->id;
        for (const Placement& placed : ObjectPlacements(scene, StageOf(scene))) {
            const auto region = std::find_if(map->regions.begin(), map->regions.end(), [&](const KeyRegion& r) {
                return r.key == placed.key && r.prop == placed.prop;
            });
            ASSERT_NE(region, map->regions.end()) << "scene " << scene.id << ": an object no region names";
            const QRect box = placed.box.toAlignedRect().adjusted(1, 1, -1, -1);
            int outside = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (keys.pixelColor(x, y) != region->key) ++outside;
            EXPECT_EQ(outside, 0) << Describe(scene, *region).toStdString()
                                  << ": the object reaches outside its region";
            ++checked;
        }
    }
    EXPECT_GT(checked, 40) << "the objects of the scenes with regions";
}

// A picture outlines only regions whose key colours its own branch tests; a
// region naming the sky stays above the horizon, the far sphere lies round it.
TEST_F(HotspotRegions, APictureShowsOnlyTheRegionsOfItsOwnBranch)
{
    for (const SceneEntry& scene : Scenes()) {
        const HotspotMap* map = MapShownOn(scene.id);
        if (!map) continue;
        const Story::Branch* branch = Story::FindBranch(scene.id);
        ASSERT_NE(branch, nullptr) << "scene " << scene.id << " shows regions but has no branch";
        const std::vector<const Story::Row*> rows = Story::RowsOfMap(branch->steps, map->id);
        for (const KeyRegion& region : map->regions) {
            const bool tested = std::any_of(rows.begin(), rows.end(), [&](const Story::Row* row) {
                return QColor(row->key.r, row->key.g, row->key.b) == region.key;
            });
            EXPECT_TRUE(tested) << Describe(scene, region).toStdString();
            const double horizon = StageOf(scene).horizon;
            if (region.label.contains("sky")) {
                EXPECT_LE(region.rect.bottom(), horizon) << Describe(scene, region).toStdString();
            }
            const bool mountain = std::count(scene.props.begin(), scene.props.end(), Prop::Mountain) > 0;
            if (mountain && region.label.contains("sphere")) {
                EXPECT_TRUE(region.rect.contains(SphereOnTheSummit(StageOf(scene))))
                    << Describe(scene, region).toStdString();
            }
        }
    }
    EXPECT_EQ(MapShownOn(0), nullptr) << "the death scene shows no region";
}
