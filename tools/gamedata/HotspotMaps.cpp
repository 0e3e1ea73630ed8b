#include "HotspotMaps.h"

#include "CloseUpPanels.h"
#include "DrawKit.h"
#include "ItemOverlays.h"
#include "PropLayout.h"
#include "Props.h"
#include "ScenePainter.h"
#include "Scenery.h"
#include "game/scenes/DispatchChain.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <map>

namespace {

// Where regions may lie: below the scene's label plate, above the ground
// strip where items are laid.
constexpr double kBandLeft = 16, kBandRight = 571, kBandTop = 84, kBandBottom = 280, kGap = 8;

// An item's click area: its picture with a small margin, so a click on any
// part of the drawn item takes it, and above it the caption that names it.
constexpr double kCaptionHeight = 20;
QRectF ItemRegion(const ItemOverlay& item)
{
    const QRectF around = item.area.adjusted(-6, -6, 6, 6);
    return around.united(QRectF(around.center().x() - 60, around.top() - kCaptionHeight, 120, kCaptionHeight));
}

const SceneEntry* FindScene(int sceneId)
{
    const std::vector<SceneEntry>& scenes = Scenes();
    const auto found = std::find_if(scenes.begin(), scenes.end(), [&](const SceneEntry& s) { return s.id == sceneId; });
    return found == scenes.end() ? nullptr : &*found;
}

bool hasSea(const std::vector<Prop>& props) { return std::find(props.begin(), props.end(), Prop::Sea) != props.end(); }

// Round the sphere that the mountain carries, clear of the label plate, with
// room above the sphere for the caption, so it leaves the sphere in sight.
QRectF SphereArea(const StageInfo& stage)
{
    const QRectF sphere = SphereOnTheSummit(stage);
    const double top = sphere.top() - 30;
    return QRectF(sphere.center().x() - 25, top, 110, sphere.center().y() + 28 - top);
}

// Keeps the band clear of the items lying in the scene, with a margin.
double BandBottom(int sceneId)
{
    double bottom = kBandBottom;
    for (const ItemOverlay& item : ItemOverlays())
        if (item.sceneId == sceneId) bottom = std::min(bottom, ItemRegion(item).top() - kGap);
    return bottom;
}

// The key colours of the scene map's rows, in the order they are tested, one
// region each, with the label of the first row that tests the colour.
HotspotMap SceneMap(int sceneId, int mapId, const Story::Branch& branch)
{
    std::vector<KeyRegion> regions;
    for (const Story::Row* row : Story::RowsOfMap(branch.steps, mapId)) {
        const QColor key(row->key.r, row->key.g, row->key.b);
        const bool known = std::any_of(regions.begin(), regions.end(),
                                       [&](const KeyRegion& r) { return r.key == key; });
        if (!known) regions.push_back(KeyRegion{key, KeyRegion::Shape::Rect, {}, {}, row->label, {}, 0});
    }
    // A close-up panel draws and names its own buttons: each key colour lies
    // on its button, and the picture needs no label of ours.
    const std::vector<std::pair<QColor, QRectF>> buttons = PanelButtons(sceneId);
    if (!buttons.empty()) {
        for (KeyRegion& region : regions) {
            const auto button = std::find_if(buttons.begin(), buttons.end(),
                                             [&](const auto& b) { return b.first == region.key; });
            if (button != buttons.end()) region.rect = button->second;
            region.label.clear();
        }
        return HotspotMap{mapId, std::move(regions), sceneId};
    }
    const SceneEntry* scene = FindScene(sceneId);
    const StageInfo stage = scene ? StageOf(*scene) : StageInfo{kBandRight, kBandBottom, kBandBottom, true};
    const std::vector<Prop> props = scene ? scene->props : std::vector<Prop>{};
    const bool hasMountain = std::find(props.begin(), props.end(), Prop::Mountain) != props.end();
    for (KeyRegion& region : regions) region.prop = PropNamedBy(region.label, props);
    // The beam rises from the device that draws it: its region lies above
    // the device's, round the beam, and takes no place in the band.
    const auto named = [&](const char* word) {
        const auto found = std::find_if(regions.begin(), regions.end(),
                                        [&](const KeyRegion& r) { return r.label.contains(QLatin1String(word)); });
        return found == regions.end() ? nullptr : &*found;
    };
    KeyRegion* const beam = named("beam");
    KeyRegion* const device = std::find(props.begin(), props.end(), Prop::BeamDevice) != props.end() ? named("device")
                                                                                                     : nullptr;
    // The far sphere shines on the mountain top, above the band: its region
    // lies round it. The others share the band.
    std::vector<KeyRegion*> band;
    for (KeyRegion& region : regions) {
        if (hasMountain && region.label.contains(QLatin1String("sphere"))) {
            region.rect = SphereArea(stage);
            region.prop.reset(); // the mountain draws it
        } else if (&region != beam || !device)
            band.push_back(&region);
    }
    const double count = static_cast<double>(band.size());
    const double width = (kBandRight - kBandLeft - kGap * (count - 1)) / count;
    const double bottom = BandBottom(sceneId);
    for (size_t i = 0; i < band.size(); ++i) {
        QRectF rect(kBandLeft + double(i) * (width + kGap), kBandTop, width, bottom - kBandTop);
        const QString& label = band[i]->label;
        if (label.contains(QLatin1String("sky")) && stage.horizon - kBandTop > 60) rect.setBottom(stage.horizon - 4);
        if (label == QLatin1String("the sea") && hasSea(props))
            rect = QRectF(rect.left(), stage.horizon - 2, rect.width(), 60);
        band[i]->rect = rect;
    }
    if (beam && device) {
        const QRectF column = device->rect;
        const double split = column.top() + column.height() * 0.45;
        const double width = std::min(column.width(), 160.0);
        beam->rect = QRectF(column.center().x() - width / 2, column.top(), width, split - kGap / 2 - column.top());
        device->rect = QRectF(beam->rect.left(), split + kGap / 2, width, column.bottom() - split - kGap / 2);
    }
    return HotspotMap{mapId, std::move(regions), sceneId};
}

// The label of the row that takes the item, once the item's scene is written.
QString ItemLabel(const ItemOverlay& item)
{
    const Story::Branch* branch = Story::FindBranch(item.sceneId);
    if (!branch) return {};
    const std::vector<const Story::Row*> rows = Story::RowsOfMap(branch->steps, item.mapId);
    return rows.empty() ? QString() : rows.front()->label;
}

// Caption sizes in pixels: the largest, and the readable floor that no
// caption steps below.
constexpr int kCaptionLargest = 12, kCaptionFloor = 9;
constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;
// Room left round the text inside its band: the 2x picture's glyphs come out
// a little wider than twice the 1x ones.
constexpr double kCaptionPadX = 8, kCaptionPadY = 3;

// A small region, or one holding its object, has its caption at its top,
// above what it names.
bool CaptionAtTop(const KeyRegion& region) { return region.rect.height() - 4 < 90 || region.prop; }

// How wide the caption's band is.
double CaptionWidth(const KeyRegion& region) { return region.rect.width() - 4 - (CaptionAtTop(region) ? 4 : 8); }

// The largest size at which the caption lies on one line in its band, if any.
std::optional<int> OneLineSize(const KeyRegion& region)
{
    for (int size = kCaptionLargest; size >= kCaptionFloor; --size)
        if (QFontMetricsF(DrawKit::Font(size, true)).horizontalAdvance(region.label) + kCaptionPadX
            <= CaptionWidth(region))
            return size;
    return std::nullopt;
}

// The scene whose picture the map's captions are read on: its own, or that
// of the item it takes.
std::optional<int> SceneReadOn(const HotspotMap& map)
{
    if (map.sceneId) return map.sceneId;
    for (const ItemOverlay& item : ItemOverlays())
        if (item.mapId == map.id) return item.sceneId;
    return std::nullopt;
}

// Gives the captions read on one scene one size, the largest at which each
// lies on one line; one that fits on none wraps at the floor.
void ShareCaptionSizes(std::vector<HotspotMap>& maps)
{
    std::map<int, std::vector<KeyRegion*>> byScene;
    for (HotspotMap& map : maps)
        if (const std::optional<int> scene = SceneReadOn(map))
            for (KeyRegion& region : map.regions)
                if (!region.label.isEmpty()) byScene[*scene].push_back(&region);
    for (auto& [scene, regions] : byScene) {
        int shared = kCaptionLargest;
        for (const KeyRegion* region : regions) shared = std::min(shared, OneLineSize(*region).value_or(shared));
        for (KeyRegion* region : regions) region->captionSize = OneLineSize(*region) ? shared : kCaptionFloor;
    }
}

std::vector<HotspotMap> Build()
{
    std::vector<HotspotMap> maps;
    for (const ItemOverlay& item : ItemOverlays()) {
        const QString label = ItemLabel(item);
        const QRectF area = label.isEmpty() ? item.area.adjusted(-6, -6, 6, 6) : ItemRegion(item);
        maps.push_back(
            {item.mapId, {KeyRegion{QColor(0, 0, 0), KeyRegion::Shape::Rect, area, {}, label, {}, 0}}, std::nullopt});
        // The bullets are tested after the gun in the same click, over the
        // gun's map: outside their own area they cover it, so taking the gun
        // and loading it stay two clicks.
        if (item.mapId == 502) maps.back().backdrop = QColor(255, 255, 255);
    }
    for (const Story::ChainEntry& entry : Story::DispatchChain()) {
        const Story::Branch* branch = Story::FindBranch(entry.ids.front());
        // The introduction's picture is its own map, painted with the scene.
        if (!entry.hasMap || !branch || entry.map == entry.ids.front()) continue;
        maps.push_back(SceneMap(static_cast<int>(entry.ids.front()), static_cast<int>(entry.map), *branch));
    }
    ShareCaptionSizes(maps);
    return maps;
}

} // namespace

const std::vector<HotspotMap>& HotspotMaps()
{
    static const std::vector<HotspotMap> maps = Build();
    return maps;
}

const HotspotMap* MapOfItem(const ItemOverlay& item)
{
    for (const HotspotMap& map : HotspotMaps())
        if (map.id == item.mapId) return &map;
    return nullptr;
}

const HotspotMap* MapShownOn(int sceneId)
{
    for (const HotspotMap& map : HotspotMaps())
        if (map.sceneId == sceneId) return &map;
    return nullptr;
}

bool MovesOnAtAnyClick(int sceneId)
{
    const Story::ChainEntry* entry = Story::FindEntry(sceneId);
    const Story::Branch* branch = Story::FindBranch(sceneId);
    if (!entry || entry->hasMap || !branch) return false;
    return std::any_of(branch->steps.begin(), branch->steps.end(), [](const Story::Step& step) {
        return step.kind == Story::Step::Kind::Always
               && std::any_of(step.actions.begin(), step.actions.end(),
                              [](const Story::Action& a) { return a.op == Story::Action::Op::GoTo; });
    });
}

QImage PaintHotspotMap(const HotspotMap& map)
{
    QImage image(kSceneSize, QImage::Format_ARGB32);
    image.fill(map.backdrop);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    for (const KeyRegion& region : map.regions) {
        QColor key = region.key;
        key.setAlpha(255);
        p.setBrush(key);
        switch (region.shape) {
        case KeyRegion::Shape::Rect: p.drawRect(region.rect); break;
        case KeyRegion::Shape::Ellipse: p.drawEllipse(region.rect); break;
        case KeyRegion::Shape::Polygon: p.drawPolygon(region.polygon); break;
        }
    }
    return image;
}

Caption CaptionOf(const KeyRegion& region)
{
    const QRectF r = region.rect.adjusted(2, 2, -2, -2);
    const bool atTop = CaptionAtTop(region);
    const double width = CaptionWidth(region);
    const int size = region.captionSize > 0 ? region.captionSize : OneLineSize(region).value_or(kCaptionFloor);
    const QFont font = DrawKit::Font(size, true);
    const QRectF text = QFontMetricsF(font).boundingRect(QRectF(0, 0, width - kCaptionPadX, 1000), kCaptionFlags,
                                                         region.label);
    const double height = std::min(std::max(16.0, text.height() + 2 * kCaptionPadY), r.height() - 2);
    const QRectF band = atTop ? QRectF(r.left() + 2, r.top() + 1, width, height)
                              : QRectF(r.left() + 4, r.center().y() - std::max(height, 44.0) / 2, width,
                                       std::max(height, 44.0));
    return {band, font};
}

QRectF ObjectRoom(const KeyRegion& region)
{
    QRectF room = region.rect.adjusted(8, 0, -8, -6);
    room.setTop(CaptionOf(region).band.bottom() + 4);
    return room;
}

void LabelRegions(QImage& scenePicture, const HotspotMap& map, int scale)
{
    QPainter p(&scenePicture);
    DrawKit::Prepare(p, scale);
    for (const KeyRegion& region : map.regions) {
        if (region.label.isEmpty()) continue;
        const QRectF r = region.rect.adjusted(2, 2, -2, -2);
        QColor tint = region.key;
        tint.setAlpha(40);
        p.setBrush(tint);
        p.setPen(QPen(QColor(255, 255, 255, 170), 1.5, Qt::DashLine));
        p.drawRoundedRect(r, 6, 6);
        const Caption caption = CaptionOf(region);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 150));
        p.drawRoundedRect(caption.band, 5, 5);
        DrawKit::CentredText(p, caption.band, region.label, caption.font, Qt::white);
    }
}
