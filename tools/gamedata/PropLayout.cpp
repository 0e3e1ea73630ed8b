/*
 * Decides where a scene's objects stand and which object a hot-spot label names. With a hot-spot
 * map for the scene, each region that carries a prop gets that object scaled into the region's
 * free room; without one, the scene's object props are spread in equal slots across the stage. A
 * fixed table of label words maps story text to props, and both layouts stand objects on a ground
 * line derived from the stage's horizon.
 */
#include "PropLayout.h"

#include "HotspotMaps.h"
#include "Objects.h"
#include "ScenePainter.h"

#include <algorithm>

namespace {

// Relies on the Prop enumeration keeping every object in one run from Wreck to CardReader; a prop
// declared outside that run counts as scenery here.
bool IsObject(Prop prop) { return prop >= Prop::Wreck && prop <= Prop::CardReader; }

// Words of the story's labels and the object each names; the longer words
// first, so "power core" is not read as a room.
struct Naming {
    const char* words;
    Prop prop;
};
// Matching is by substring, so table order sets priority. "device" appears twice so one label
// yields both BeamDevice and RescueRing and the scene's own props choose between them; "guards'"
// precedes "guards" so a label with "the guards' door" lists Door before Guards.
const Naming kNamings[] = {
    {"teleporter", Prop::Teleporter},
    {"notice board", Prop::NoticeBoard},
    {"courier box", Prop::CourierBox},
    {"power core", Prop::PowerCore},
    {"core", Prop::PowerCore},
    {"power box", Prop::Cabinet},
    {"key card", Prop::CardReader},
    {"computer", Prop::Computer},
    {"terminal", Prop::Terminal},
    {"console", Prop::Terminal},
    {"controls", Prop::Terminal},
    {"display", Prop::Screens},
    {"screen", Prop::Screens},
    {"hot spot", Prop::HotValve},
    {"green substance", Prop::OozePool},
    {"object", Prop::Artefact},
    {"red fluid", Prop::Flask},
    {"model", Prop::Model},
    {"picture", Prop::Picture},
    {"sleeve", Prop::Sleeve},
    {"the oil", Prop::FuelCans},
    {"equipment", Prop::Tools},
    {"liquid", Prop::OozePool},
    {"crust", Prop::Rock},
    {"sphere", Prop::Globe},
    {"dispenser", Prop::Dispenser},
    {"panel", Prop::Dispenser},
    {"crates", Prop::Crates},
    {"boxes", Prop::Crates},
    {"machine", Prop::Robot},
    {"robots", Prop::Robot},
    {"wreckage", Prop::Wreck},
    {"debris", Prop::Debris},
    {"device", Prop::BeamDevice},
    {"device", Prop::RescueRing},
    {"cave", Prop::CaveMouth},
    {"pipe", Prop::Pipes},
    {"piping", Prop::Pipes},
    {"sprinklers", Prop::Pipes},
    {"governor", Prop::Alien},
    {"officer", Prop::Alien},
    {"guards'", Prop::Door},
    {"guards", Prop::Guards},
    {"far ooze", Prop::OozePool},
    {"ooze", Prop::OozePool},
    {"fountain", Prop::Fountain},
    {"kiosk", Prop::Kiosk},
    {"tools", Prop::Tools},
    {"craft", Prop::Craft},
    {"engine", Prop::Craft},
    {"ignition", Prop::Craft},
    {"cans", Prop::FuelCans},
    {"tanks", Prop::WaterTank},
    {"water works", Prop::WaterTank},
    {"plants", Prop::Plants},
    {"moss", Prop::Moss},
    {"blocks", Prop::LabBlocks},
    {"cactus", Prop::Cactus},
    {"canisters", Prop::Canisters},
    {"cabinet", Prop::Cabinet},
    {"cupboard", Prop::Cabinet},
    {"pails", Prop::Pails},
    {"lighting", Prop::Lamp},
    {"structure", Prop::Cabinet},
    {"door", Prop::Door},
    {"entrance", Prop::Door},
    {"way out", Prop::Door},
    {"room", Prop::Door},
    {"passage", Prop::Door},
    {"hall", Prop::Door},
    {"laboratory", Prop::Door},
    {"garage", Prop::Door},
};

// What a label's words name, in the order of the table.
std::vector<Prop> NamedProps(const QString& label)
{
    std::vector<Prop> named;
    // One prop can be listed more than once: "power core" adds PowerCore for "power core" and
    // again for "core".
    for (const Naming& naming : kNamings)
        if (label.contains(QLatin1String(naming.words), Qt::CaseInsensitive)) named.push_back(naming.prop);
    return named;
}

// The object scaled to fit the room left in its region below the caption,
// standing on the ground or on the region's floor, whichever is higher.
QRectF FitInRegion(Prop prop, const KeyRegion& region, const StageInfo& stage)
{
    const QRectF room = ObjectRoom(region);
    QSizeF size = DefaultSize(prop);
    // Shrinks uniformly and never grows: an 80x150 door in room 60 wide and 200 tall gets min(1,
    // 0.75, 1.33) = 0.75 and becomes 60x112.5.
    size *= std::min({1.0, room.width() / size.width(), room.height() / size.height()});
    // The foot sits on the ground line unless that would lift the top above the room (then it
    // drops to room top plus height) or put the foot below the room (then room bottom). The scale
    // above keeps the height within the room, so the clamp's low bound never exceeds its high
    // bound.
    const double bottom = std::clamp(GroundLine(stage), room.top() + size.height(), room.bottom());
    return QRectF(room.center().x() - size.width() / 2, bottom - size.height(), size.width(), size.height());
}

} // namespace

std::optional<Prop> PropNamedBy(const QString& label, const std::vector<Prop>& sceneProps)
{
    const std::vector<Prop> named = NamedProps(label);
    for (Prop prop : named)
        if (std::find(sceneProps.begin(), sceneProps.end(), prop) != sceneProps.end()) return prop;
    if (named.empty()) return std::nullopt;
    return named.front();
}

double GroundLine(const StageInfo& stage)
{
    // Indoors a fixed 40 units below the horizon; outdoors halfway from horizon to bottom, so
    // horizon 200 on a 480-high stage gives 340.
    return stage.indoor ? stage.horizon + 40 : stage.horizon + (stage.height - stage.horizon) * 0.5;
}

std::vector<Placement> ObjectPlacements(const SceneEntry& scene, const StageInfo& stage)
{
    std::vector<Placement> placed;
    // A mapped scene uses only its regions: scene props that no region carries are not placed, and
    // the region's key colour travels with the placement.
    if (const HotspotMap* map = MapShownOn(scene.id); map) {
        for (const KeyRegion& region : map->regions)
            if (region.prop) placed.push_back({*region.prop, FitInRegion(*region.prop, region, stage), region.key});
        return placed;
    }
    std::vector<Prop> objects;
    for (Prop prop : scene.props)
        if (IsObject(prop)) objects.push_back(prop);
    // With no objects the function returns before the division by the object count below.
    if (objects.empty()) return placed;
    // Side by side on the ground, each shrunk to fit its share. Fixed places
    // (no jitter): the item pictures lie on these objects.
    const double margin = 24;
    // For width 640 and three objects the slot is (640 - 48) / 3 = 197.33, and the centres fall at
    // 122.67, 320 and 517.33.
    const double slot = (stage.width - 2 * margin) / double(objects.size());
    // The foot stays at least 6 units above the canvas bottom even when the ground line is lower.
    const double bottom = std::min(stage.height - 6, GroundLine(stage));
    for (size_t i = 0; i < objects.size(); ++i) {
        QSizeF size = DefaultSize(objects[i]);
        // Only the width is checked, leaving a 10-unit gap between neighbours; the height follows
        // the same factor.
        size *= std::min(1.0, (slot - 10) / size.width());
        const double cx = margin + (double(i) + 0.5) * slot;
        placed.push_back(
            {objects[i], QRectF(cx - size.width() / 2, bottom - size.height(), size.width(), size.height()), {}});
    }
    return placed;
}
