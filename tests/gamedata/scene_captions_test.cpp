// What a player reads on a scene picture: every caption whole in its band,
// every labelled region over a drawn object, and the scene card clear of all
// of them, on every scene picture that shows regions, at both scales.
#include "GameDataFolder.h"

#include "DrawKit.h"
#include "HotspotMaps.h"
#include "ItemOverlays.h"
#include "Objects.h"
#include "PropLayout.h"
#include "ScenePainter.h"
#include "Scenery.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int kScales[] = {1, 2};

// Below this a caption is no longer read at a glance (pixels at 1x).
constexpr int kReadableFontFloor = 8;

// Labels that name the backdrop or the scenery behind the objects, a way on,
// or what to do rather than a thing: their regions hold no object of their own.
const char* const kNoObjectLabels[] = {
    "the sky",         "the sea",       "the mountain", "the vortex",       "the shield",        "the wall",
    "the view",        "the sand",      "the soil",     "along the shore",  "onwards",           "through the vortex",
    "into the desert", "the way ahead", "walk on",      "back to the city", "back to the wreck", "arrive",
    "look closer",     "talk",          "fight"};

bool NamesNoObject(const SceneEntry& scene, const KeyRegion& region)
{
    // The sphere on the mountain's summit is drawn with the mountain.
    const bool mountain = std::count(scene.props.begin(), scene.props.end(), Prop::Mountain) > 0;
    if (mountain && region.label.contains("sphere")) return true;
    return std::find(std::begin(kNoObjectLabels), std::end(kNoObjectLabels), region.label) != std::end(kNoObjectLabels);
}

QString Describe(const SceneEntry& scene, const KeyRegion& region)
{
    return QStringLiteral("scene %1, \"%2\"").arg(scene.id).arg(region.label);
}

QRectF Bounds(const KeyRegion& region)
{
    return region.shape == KeyRegion::Shape::Polygon ? region.polygon.boundingRect() : region.rect;
}

QRectF Scaled(const QRectF& r, int scale) { return QRectF(r.topLeft() * scale, r.size() * scale); }

// The scenes whose pictures show labelled regions, with their maps.
std::vector<std::pair<const SceneEntry*, const HotspotMap*>> LabelledScenes()
{
    std::vector<std::pair<const SceneEntry*, const HotspotMap*>> found;
    for (const SceneEntry& scene : Scenes())
        if (const HotspotMap* map = MapShownOn(scene.id)) found.emplace_back(&scene, map);
    return found;
}

// How many pixels of the picture inside the rectangle (in its own pixels) are drawn on.
int InkInside(const QImage& picture, const QRect& area)
{
    const QRect r = area.intersected(picture.rect());
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 60) ++ink;
    return ink;
}

// The regions read on a scene: its map's, and those of the items lying there.
std::vector<const KeyRegion*> RegionsOn(const SceneEntry& scene)
{
    std::vector<const KeyRegion*> regions;
    if (const HotspotMap* map = MapShownOn(scene.id))
        for (const KeyRegion& region : map->regions) regions.push_back(&region);
    for (const ItemOverlay& item : ItemOverlays())
        if (item.sceneId == scene.id)
            if (const HotspotMap* map = MapOfItem(item))
                for (const KeyRegion& region : map->regions) regions.push_back(&region);
    return regions;
}

// The regions of the scene that carry a caption.
std::vector<const KeyRegion*> CaptionsOn(const SceneEntry& scene)
{
    std::vector<const KeyRegion*> captions = RegionsOn(scene);
    std::erase_if(captions, [](const KeyRegion* region) { return region->label.isEmpty(); });
    return captions;
}

// Whether the caption's text lies on one line in its band at the font it is
// drawn with.
bool OnOneLine(const KeyRegion& region)
{
    const Caption caption = CaptionOf(region);
    return QFontMetricsF(caption.font).horizontalAdvance(region.label) <= caption.band.width();
}

// The outlines of the things a scene shows: where each object stands, where
// each item lies, and the sphere on the mountain's summit.
std::vector<QRectF> ThingsOn(const SceneEntry& scene)
{
    std::vector<QRectF> things;
    for (const Placement& placed : ObjectPlacements(scene, StageOf(scene))) things.push_back(placed.box);
    for (const ItemOverlay& item : ItemOverlays())
        if (item.sceneId == scene.id) things.push_back(item.area);
    if (std::count(scene.props.begin(), scene.props.end(), Prop::Mountain) > 0)
        things.push_back(SphereOnTheSummit(StageOf(scene)));
    return things;
}

} // namespace

class SceneCaptions : public GameDataTest {};

// Each caption's text, laid out at the font it is drawn with, lies inside its
// band, and the band inside its region; the font stays readable.
TEST_F(SceneCaptions, EveryCaptionFitsItsBandAtTheFontItIsDrawnWith)
{
    int checked = 0;
    for (const auto& [scene, map] : LabelledScenes()) {
        for (const KeyRegion& region : map->regions) {
            if (region.label.isEmpty()) continue;
            const Caption caption = CaptionOf(region);
            const std::string where = Describe(*scene, region).toStdString();
            EXPECT_TRUE(Bounds(region).contains(caption.band)) << where << ": the caption reaches outside its region";
            EXPECT_GE(caption.font.pixelSize(), kReadableFontFloor) << where;
            for (int scale : kScales) {
                QFont font = caption.font;
                font.setPixelSize(caption.font.pixelSize() * scale);
                const QRectF band = Scaled(caption.band, scale);
                const QRectF text = QFontMetricsF(font).boundingRect(band, Qt::AlignCenter | Qt::TextWordWrap,
                                                                     region.label);
                EXPECT_TRUE(band.contains(text))
                    << where << " at scale " << scale << ": text " << text.width() << "x" << text.height()
                    << " in a band " << band.width() << "x" << band.height();
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 100) << "the captions of the scenes with regions";
}

// Each labelled region shows, below its caption, the ink of an object drawn
// in the scene (its own, or one it was placed around), not only the backdrop.
TEST_F(SceneCaptions, EveryLabelledRegionHoldsInkOfAnObject)
{
    for (const auto& [scene, map] : LabelledScenes()) {
        const std::vector<Placement> placements = ObjectPlacements(*scene, StageOf(*scene));
        for (int scale : kScales) {
            QImage objects = DrawKit::NewPicture(kSceneSize, scale);
            {
                QPainter p(&objects);
                DrawKit::Prepare(p, scale);
                DrawKit::Random rng(1);
                for (const Placement& placed : placements) PaintObject(p, placed.prop, placed.box, rng);
            }
            for (const KeyRegion& region : map->regions) {
                if (region.label.isEmpty()) continue;
                if (NamesNoObject(*scene, region)) continue;
                QRectF below = Bounds(region).adjusted(3, 0, -3, -3);
                below.setTop(CaptionOf(region).band.bottom() + 1);
                const int ink = InkInside(objects, Scaled(below, scale).toAlignedRect());
                EXPECT_GE(ink, 150 * scale * scale)
                    << Describe(*scene, region).toStdString() << " at scale " << scale << ": no object drawn in it";
            }
        }
    }
}

// The scene card covers none of the regions its picture shows, nor the items
// lying in the scene.
TEST_F(SceneCaptions, TheSceneCardMeetsNoRegion)
{
    for (const SceneEntry& scene : Scenes()) {
        // The full-frame pictures carry a corner caption, not the card.
        if (scene.setting == Setting::Title || scene.setting == Setting::Intro || scene.setting == Setting::Death)
            continue;
        const QRectF card = SceneCardRect(scene);
        for (const KeyRegion* region : RegionsOn(scene))
            EXPECT_FALSE(card.intersects(Bounds(*region)))
                << Describe(scene, *region).toStdString() << ": under the scene card";
    }
}

// The captions of one scene that lie on one line share one size, so none
// reads smaller or sits higher than its neighbours; only a caption too long
// for one line wraps at a size of its own.
TEST_F(SceneCaptions, TheCaptionsOfASceneShareOneSizeWhereverTheyFit)
{
    int scenes = 0;
    for (const SceneEntry& scene : Scenes()) {
        std::vector<const KeyRegion*> captions = CaptionsOn(scene);
        std::erase_if(captions, [](const KeyRegion* region) { return !OnOneLine(*region); });
        if (captions.size() < 2) continue;
        const int size = CaptionOf(*captions.front()).font.pixelSize();
        for (const KeyRegion* region : captions)
            EXPECT_EQ(CaptionOf(*region).font.pixelSize(), size)
                << Describe(scene, *region).toStdString() << ", beside \"" << captions.front()->label.toStdString()
                << "\"";
        ++scenes;
    }
    EXPECT_GT(scenes, 30) << "the scenes with two captions or more";
}

// No caption covers a thing the scene shows, nor comes so near that the thing
// reads as covered: it sits above or below it.
TEST_F(SceneCaptions, EveryCaptionLeavesTheThingsVisible)
{
    constexpr double kRoomRound = 3;
    int checked = 0;
    for (const SceneEntry& scene : Scenes()) {
        const std::vector<QRectF> things = ThingsOn(scene);
        for (const KeyRegion* region : CaptionsOn(scene)) {
            const QRectF band = CaptionOf(*region).band;
            for (const QRectF& thing : things)
                EXPECT_FALSE(band.intersects(thing.adjusted(-kRoomRound, -kRoomRound, kRoomRound, kRoomRound)))
                    << Describe(scene, *region).toStdString() << ": the caption covers a thing at (" << thing.x()
                    << ", " << thing.y() << ")";
            ++checked;
        }
    }
    EXPECT_GT(checked, 100) << "the captions of the scenes";
}
