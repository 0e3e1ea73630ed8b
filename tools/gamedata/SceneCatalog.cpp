/*
 * Builds the game's scene table once and hands it out sorted by id, with two helpers that read an
 * id: one for a compass direction, one for a picture file stem. Each entry pairs an id with a
 * place name, a detail line, the setting that picks its backdrop, the props drawn on it and, for
 * text pages, the lines shown. Views of one place share leading digits and the last two digits are
 * read as the direction; screens, pages and events take further ids of the same place, and
 * negative ids hold the kiosk pages and the last places.
 */
#include "SceneCatalog.h"

#include <algorithm>

namespace {

using P = Prop;
using S = Setting;

// Entries are added grouped by place in story order and sorted once at the end, so a new entry can
// go anywhere in this list without breaking the id order Scenes() returns.
std::vector<SceneEntry> Build()
{
    std::vector<SceneEntry> all;
    auto add = [&all](int id, const char* place, const char* detail, Setting setting, std::vector<Prop> props = {},
                      QStringList screen = {}) {
        // Props and lines default to empty; place and detail are read as UTF-8, so they may hold
        // non-ASCII text. The values are handed to SceneEntry by position.
        all.push_back(SceneEntry{id, QString::fromUtf8(place), QString::fromUtf8(detail), setting, std::move(props),
                                 std::move(screen)});
    };
    auto page = [&add](int id, const char* place, const char* detail, QStringList lines) {
        // Every text page is a Screen scene whose only prop is TextScreen and whose lines are its
        // text; each page here opens with a heading line in capitals.
        add(id, place, detail, S::Screen, {P::TextScreen}, std::move(lines));
    };

    // The frame of the story.
    add(0, "The end", "Lt. Dunholt has died", S::Death);
    // Ids 0 to 4 are single digits, so ViewDirection sees one character and gives none of them a
    // direction; the two dawn views differ in the prop beside the sea.
    add(1, "Before the story", "turn right to return to the title", S::Dawn, {P::Sea, P::Rock});
    // The title and introduction list no props, so PaintProps offers nothing to the painters for
    // them and only the setting shapes them.
    add(2, "Quillmere II", "title", S::Title);
    add(3, "Introduction", "click the black panel to begin", S::Intro);
    add(4, "Before the story", "turn left for the introduction", S::Dawn, {P::Sea, P::Wreck});

    // Place 1: the beach where the submarine was wrecked.
    add(1001, "The beach", "shielded alien structures beyond the dunes", S::Beach, {P::Dunes, P::ShieldDome, P::Rock});
    // Views 1001 to 1004 end in 01 to 04, which ViewDirection reads as North, East, South and
    // West.
    add(1002, "The beach", "a mountain with a glowing sphere on its top", S::Beach, {P::Mountain, P::Rock});
    // A label with "device" names both BeamDevice and RescueRing; PropNamedBy takes the one the
    // scene lists, so this scene gets BeamDevice and 18001 gets RescueRing.
    add(1003, "The beach", "something strange further down the shore", S::Beach, {P::Sea, P::BeamDevice});
    // Scenery and objects may be listed in any order, but props that count as objects stand left
    // to right in list order when no hot-spot map covers the scene.
    add(1004, "The beach", "the sea and the warm wreckage of the submarine", S::Beach, {P::Sea, P::Wreck, P::Debris});
    // Place 2: the shore with the strange device.
    add(2001, "The shore", "the sea, and the path back to the wreck", S::Beach, {P::Sea, P::Mountain});
    add(2002, "The shore", "the sphere's blue light across the bay", S::Beach, {P::Sea, P::Mountain, P::Rock});
    add(2003, "The shore", "an obsidian device sending a beam of light", S::Beach, {P::Sea, P::BeamDevice});
    add(2004, "The shore", "the open sea", S::Beach, {P::Sea, P::Rock});
    // Place 3: the shielded structures.
    add(3001, "The shielded structures", "an entrance in the shimmering shield", S::Beach, {P::ShieldDome, P::Door});
    add(3002, "The shielded structures", "a cave in the rocks", S::Beach, {P::Mountain, P::CaveMouth});
    add(3003, "The shielded structures", "the path back to the beach", S::Beach, {P::Sea, P::Dunes});
    add(3004, "The shielded structures", "a fine view over the coast", S::Beach, {P::Sea, P::Mountain});
    // Place 4: the cave.
    add(4004, "The cave", "a dark cave where something small glints", S::Cave, {P::Rock, P::Rock});
    // Places 5 to 7: inside the alien base.
    add(5001, "The hall of the alien base", "doors lead off in every direction", S::BaseHall,
        {P::Door, P::Robot, P::Lamp, P::Door});
    // A prop listed twice, like these two lamps, is offered twice to every painter and, as an
    // object, takes two slots.
    add(5002, "The hall of the alien base", "a bare wall of strange lights", S::BaseHall, {P::Lamp, P::Pipes, P::Lamp});
    add(5003, "The hall of the alien base", "the way out through the shield", S::BaseHall, {P::Door});
    add(5004, "The hall of the alien base", "a sealed structure", S::BaseHall, {P::Lamp, P::Cabinet});
    // Single views such as 6002 and 7004 still take their direction from the ending: East and West
    // here.
    add(6002, "An empty room", "nothing here at all", S::BaseRoom, {P::Lamp});
    add(7004, "The room of boxes", "stacked crates and a teleporter pad", S::BaseRoom,
        {P::Crates, P::Teleporter, P::Crates});
    // Place 8: the computer room.
    add(8001, "The computer room", "a computer, and somebody is still logged in", S::BaseRoom, {P::Computer, P::Lamp});
    add(8002, "The computer room", "a viewer that will not come on", S::BaseRoom, {P::Terminal});
    add(8003, "The computer room", "the door back to the hall", S::BaseRoom, {P::Door});
    add(8004, "The computer room", "another dark viewer", S::BaseRoom, {P::Terminal, P::Cabinet});
    // 8201 ends in 01, so ViewDirection calls this screen North; direction follows the digits, not
    // the setting.
    add(8201, "The computer room", "the computer's screen", S::Screen, {P::ComputerMenu});
    // The five computer pages step by a hundred, 8301 to 8701, and each holds five lines.
    page(8301, "The computer room", "screen page: mission objectives",
         {"MISSION OBJECTIVES", "Secure the planet through the vortex.", "Phase one: power stations online.",
          "Phase two: the army crosses over.", "Resistance is not expected."});
    page(8401, "The computer room", "screen page: the vortex",
         {"THE VORTEX", "The vortex joins our world to theirs.", "It is fed by the power stations",
          "and steered from the control room.", "Only the governor may enter."});
    page(8501, "The computer room", "screen page: power station shutdown",
         {"POWER STATION SHUTDOWN", "In an emergency, press on the console:", "blue blue green green yellow yellow",
          "blue blue green green", "then ENTER (the white key)."});
    page(8601, "The computer room", "screen page: personnel",
         {"PERSONNEL", "Governor T'Var commands the vortex.", "Patrol machines guard the hall.",
          "Guards report to the fortress.", "Officials meet in the council room."});
    page(8701, "The computer room", "screen page: transport",
         {"TRANSPORT", "The teleporter in the room of boxes", "links to the vortex platform.",
          "Authorised viewers only.", "This session is still logged in."});
    // Place 9: the mug and the dispenser.
    add(9001, "The dispenser room", "a plain wall", S::BaseRoom, {P::Lamp, P::Pipes});
    add(9002, "The dispenser room", "a dispenser panel and a shelf", S::BaseRoom, {P::Table, P::Dispenser});
    add(9003, "The dispenser room", "storage lockers", S::BaseRoom, {P::Cabinet, P::Cabinet});
    add(9004, "The dispenser room", "the door back to the hall", S::BaseRoom, {P::Door});
    // Place 10: the teleporter platform and the vortex console.
    add(10001, "The vortex platform", "a console before the vortex", S::Platform, {P::Vortex, P::Terminal});
    add(10002, "The vortex platform", "a dark display screen", S::Platform, {P::Vortex, P::Screens});
    add(10003, "The vortex platform", "the teleporter pad", S::Platform, {P::Teleporter});
    add(10004, "The vortex platform", "more empty boxes", S::Platform, {P::Crates, P::Crates, P::Crates});
    // 10201 is the console screen, while 10301 uses the Platform setting again, so a hundreds
    // digit above zero does not by itself mean a Screen scene.
    add(10201, "The vortex platform", "the vortex shutdown console", S::Screen, {P::VortexConsole});
    add(10301, "The vortex platform", "the code is accepted; the vortex falters", S::Platform, {P::Vortex, P::Lamp});
    // Place 11: the gun and the bullets.
    add(11011, "The armoury passage", "a passage towards the vortex control room", S::BaseRoom, {P::Door, P::Lamp});
    // Places 11 and 12 number their views 11 to 14, not 01 to 04, so ViewDirection returns an
    // empty string for each of them.
    add(11012, "The armoury passage", "a storeroom wall", S::BaseRoom, {P::Crates});
    add(11013, "The armoury passage", "a workbench", S::BaseRoom, {P::Table});
    add(11014, "The armoury passage", "pipes and cables", S::BaseRoom, {P::Pipes, P::Pipes});
    // Place 12: the vortex control room.
    add(12011, "The vortex control room", "an alien turns round", S::ControlRoom, {P::Vortex, P::Alien});
    add(12012, "The vortex control room", "banks of controls", S::ControlRoom, {P::Screens, P::Terminal});
    add(12013, "The vortex control room", "no way back from here", S::ControlRoom, {P::Door});
    add(12014, "The vortex control room", "the great vortex", S::ControlRoom, {P::Vortex});
    // Place 13: the governor's room.
    add(13011, "The governor's room", "Governor T'Var before the vortex", S::ControlRoom, {P::Vortex, P::Alien});
    // The governor's room has three ids, 13011, 13211 and 13411, all ending in 11 and so without a
    // direction.
    add(13211, "The governor's room", "the governor has fallen", S::ControlRoom, {P::Vortex, P::FallenAlien});
    add(13411, "The governor's room", "the way out through the vortex", S::ControlRoom, {P::Vortex});
    // Place 14: the field of ooze.
    add(14001, "The field of ooze", "a desert beyond the hot puddles", S::Ooze, {P::Dunes, P::OozePool});
    add(14002, "The field of ooze", "glowing green ooze", S::Ooze, {P::OozePool, P::OozePool});
    add(14003, "The field of ooze", "a brooding sky over a strange land", S::Ooze, {P::Mountain, P::OozePool, P::Rock});
    // A label with "crust" names Rock in the layout's table; this scene lists no Rock, so
    // PropNamedBy still returns Rock, the first match.
    add(14004, "The field of ooze", "ooze and a slimy, plastic-like crust", S::Ooze, {P::OozePool, P::Debris});
    // Places 15 to 18: the desert.
    add(15001, "The desert", "the first step into the heat", S::Desert, {P::Dunes, P::Rock});
    // Desert places 15 to 18 have one view each, all ending in 01.
    add(16001, "The desert", "dunes without end", S::Desert, {P::Dunes, P::Debris});
    add(17001, "The desert", "wreckage of puzzling origin", S::Desert, {P::Dunes, P::Wreck});
    add(18001, "The desert", "a device like another vortex", S::Desert, {P::Dunes, P::Debris, P::RescueRing});
    // Place 19: the city.
    add(19001, "Outside the city", "somebody is coming", S::City, {P::Skyline, P::Alien});
    // 19201 and 19301 share the place text; 19301 shows a rock where the alien stood.
    add(19201, "Outside the city", "the alien holds out a map", S::City, {P::Skyline, P::Alien});
    add(19301, "Outside the city", "the alien walks away", S::City, {P::Skyline, P::Rock});
    // The hub's id ends in 11, so it has no direction.
    add(19411, "The city hub", "streets and doors lead everywhere", S::City,
        {P::Skyline, P::Door, P::Fountain, P::Door});
    // Place 20: the building with the kiosk.
    add(20001, "The kiosk building", "the main terminal", S::Interior, {P::Kiosk});
    add(20002, "The kiosk building", "strange devices", S::Interior, {P::Terminal, P::Robot});
    add(20003, "The kiosk building", "the door back to the city hub", S::Interior, {P::Door});
    add(20004, "The kiosk building", "more devices", S::Interior, {P::Terminal, P::Lamp});
    // The kiosk: a menu and nine library pages.
    add(-21001, "The kiosk", "the library menu", S::Screen, {P::KioskMenu});
    // Pages 1 to 8 are -22001 to -29001 and page 9 is -20001. After the sort they come out as page
    // 8 first down to page 1, then the menu at -21001, then page 9, since -20001 is the largest.
    page(-22001, "The kiosk", "library page 1: the city",
         {"THE CITY", "Founded where the old vortex once stood.", "Its quarters meet at the central hub.",
          "Visitors are watched kindly."});
    page(-23001, "The kiosk", "library page 2: the vortex",
         {"THE VORTEX", "Our world's link to the blue planet.", "Opened by the governor's order.",
          "Closed only from the fortress."});
    page(-24001, "The kiosk", "library page 3: the desert",
         {"THE DESERT", "Rescue devices carry the lost to the city.", "Never cross it without water.",
          "The ooze fields burn to the touch."});
    page(-25001, "The kiosk", "library page 4: the fortress",
         {"THE FORTRESS", "Seat of the officials.", "Reached only by craft.", "Its door is watched by robots."});
    page(-26001, "The kiosk", "library page 5: Melchite",
         {"MELCHITE", "A green compound found in gardens and labs.", "Poisonous to drink: it makes one pass out.",
          "Corrosive: it eats through metal clips."});
    page(-27001, "The kiosk", "library page 6: power boxes",
         {"POWER BOXES", "Every building has one in its power room.", "Only the red switch cuts the power.",
          "Any other wire is deadly."});
    page(-28001, "The kiosk", "library page 7: craft engines",
         {"CRAFT ENGINES", "Six coloured parts, started in order:", "green, magenta, magenta, red, red, magenta.",
          "Beware the hot black part."});
    page(-29001, "The kiosk", "library page 8: officials",
         {"OFFICIALS", "They meet in the council room.", "Key cards open the guarded doors.",
          "Two guards keep the hangar."});
    // Page 9 has three lines; the other kiosk pages have four.
    page(-20001, "The kiosk", "library page 9: the escape craft",
         {"ESCAPE CRAFT", "Kept in the hangar behind the card lock.", "It flies anyone home through the vortex."});
    // Place 21: the garage.
    add(21001, "The garage", "the craft, its engine and the tools", S::Interior, {P::Tools, P::Craft, P::Terminal});
    add(21002, "The garage", "the craft's ignition and spare parts", S::Interior, {P::Craft, P::Crates});
    add(21003, "The garage", "the door back to the city hub", S::Interior, {P::Door, P::Pipes, P::FuelCans});
    add(21004, "The garage", "odd machines and cans of oil", S::Interior, {P::Robot, P::FuelCans});
    // 21202 is a close-up screen, yet its ending 02 makes ViewDirection call it East.
    add(21202, "The garage", "the engine close up", S::Screen, {P::EngineParts});
    // A scene belongs to a place by id and text only; its setting can differ, as this garage id
    // shows the desert.
    add(21411, "The garage", "the craft's first trip over the desert", S::Desert, {P::Dunes, P::Craft});
    // Place 22: the water works.
    add(22003, "The water works", "water tanks, a tub and a central computer", S::Interior,
        {P::WaterTank, P::Terminal, P::WaterTank});
    // Places 23 to 28: the rooms off the city hub.
    add(23001, "The planted hall", "a terminal, sprinklers and a green substance", S::Interior,
        {P::Terminal, P::Plants, P::OozePool});
    add(23002, "The planted hall", "metal plants, and the way back to the hub", S::Interior,
        {P::Plants, P::Door, P::Plants});
    add(23003, "The planted hall", "a hot pipe and a doorway", S::Interior, {P::Pipes, P::Door});
    add(23004, "The planted hall", "strange soil and sprinklers", S::Interior, {P::Plants, P::Plants});
    add(24001, "The pipe room", "pipes, a hot valve and heavy blocks", S::Interior, {P::Pipes, P::LabBlocks});
    add(24002, "The pipe room", "the door back to the planted hall", S::Interior, {P::Door});
    add(24003, "The pipe room", "pipes and moss", S::Interior, {P::Pipes, P::Moss});
    add(24004, "The pipe room", "wall-mounted piping", S::Interior, {P::Pipes, P::Pipes});
    // A label with "red fluid" names Flask, which this scene does not list, so PropNamedBy returns
    // Flask as the first match.
    add(25001, "The laboratory", "liquid cores, a red fluid and a console", S::Interior,
        {P::LabBlocks, P::OozePool, P::Terminal});
    add(25002, "The laboratory", "a locked door", S::Interior, {P::Door});
    add(25003, "The laboratory", "the door back to the city hub", S::Interior, {P::Door, P::LabBlocks});
    add(25004, "The laboratory", "pails of odds and ends", S::Interior, {P::Pails, P::Pails});
    add(26001, "The building of doors", "the door to the control room", S::Interior, {P::Door, P::Lamp});
    add(26002, "The building of doors", "the room across the building", S::Interior, {P::Door});
    add(26003, "The building of doors", "the door back to the city hub", S::Interior, {P::Door});
    add(26004, "The building of doors", "two doors", S::Interior, {P::Door, P::Door});
    add(27001, "The control room", "controls, and a room out of reach", S::Interior, {P::Screens, P::Window});
    add(27002, "The control room", "a notice board", S::Interior, {P::NoticeBoard, P::Screens});
    add(27003, "The control room", "the door back, and more controls", S::Interior, {P::Door, P::Terminal});
    add(27004, "The control room", "a wide window", S::Interior, {P::Window});
    // 27204 has a screen-style id but an Interior setting with window and screens props.
    add(27204, "The control room", "a closer look at the window and its controls", S::Interior,
        {P::Window, P::Screens});
    add(28001, "The delivery room", "a terminal, a courier box and a cactus", S::Interior,
        {P::Terminal, P::CourierBox, P::Cactus});
    add(28002, "The delivery room", "empty metal crates", S::Interior, {P::Crates, P::Crates});
    add(28003, "The delivery room", "the door back", S::Interior, {P::Door});
    add(28004, "The delivery room", "a bare wall", S::Interior, {P::Lamp});
    // Places 29 to 32: the fortress.
    add(29001, "Outside the fortress", "a high wall, robots and a jammed door", S::Fortress,
        {P::ConcreteWall, P::Robot, P::Door, P::Robot});
    add(29002, "Outside the fortress", "desert as far as the eye can see", S::Fortress, {P::Dunes});
    add(29003, "Outside the fortress", "the craft, ready to fly back", S::Fortress, {P::Dunes, P::Craft});
    add(29004, "Outside the fortress", "desert as far as the eye can see", S::Fortress, {P::Dunes, P::Rock});
    add(30001, "Inside the fortress", "a door with voices behind it", S::FortressInside, {P::Door, P::Lamp});
    add(30002, "Inside the fortress", "the door to the power room", S::FortressInside, {P::Door});
    add(30003, "Inside the fortress", "the way out", S::FortressInside, {P::Door});
    add(30004, "Inside the fortress", "displays, a model and a door", S::FortressInside,
        {P::Screens, P::Table, P::Door});
    // 30201 ends in 01 and so reads as North.
    add(30201, "Inside the fortress", "a hall of three doors", S::FortressInside, {P::Door, P::Door, P::Door});
    add(31001, "The power room", "empty canisters", S::FortressInside, {P::Canisters, P::Canisters});
    add(31002, "The power room", "a strange device and a power box", S::FortressInside, {P::Terminal, P::Cabinet});
    add(31003, "The power room", "a locked cabinet and a cupboard", S::FortressInside, {P::Cabinet, P::Cabinet});
    add(31004, "The power room", "the power core, and the door back", S::FortressInside, {P::Door, P::PowerCore});
    // 31202 and 31402 list the same PowerBox prop and differ only in id and detail; PaintProps
    // passes the whole scene to the close-up painter.
    add(31202, "The power room", "the open power box", S::Screen, {P::PowerBox});
    add(31402, "The power room", "the power box, power cut", S::Screen, {P::PowerBox});
    add(32001, "The council room", "the officials' council table", S::FortressInside, {P::Table, P::Lamp});
    add(32002, "The council room", "seats along the wall", S::FortressInside, {P::Lamp, P::Lamp});
    add(32003, "The council room", "the door back", S::FortressInside, {P::Door});
    add(32004, "The council room", "a banner of the officials", S::FortressInside, {P::NoticeBoard});
    // Places -1 to -4: the security room, the guards, the hangar and home.
    add(-1001, "The security room", "a terminal with a security display", S::Dark, {P::Terminal});
    // The negative ids of places -1 and -2 still end in 01 to 04, because right(2) reads only the
    // last two characters and skips the sign.
    add(-1002, "The security room", "the officer at his consoles", S::Dark, {P::Screens, P::Alien});
    add(-1003, "The security room", "a second terminal", S::Dark, {P::Terminal});
    add(-1004, "The security room", "the way out", S::Dark, {P::Door});
    add(-1202, "The security room", "the consoles, the officer shot", S::Dark, {P::Screens, P::FallenAlien});
    add(-2001, "The guards' hall", "a long corridor", S::Dark, {P::Lamp, P::Lamp});
    add(-2002, "The guards' hall", "the way back", S::Dark, {P::Door});
    add(-2003, "The guards' hall", "a window on the hall", S::Dark, {P::Window});
    // A label "the guards' door" names Door, Guards and Door again; with only Guards listed here,
    // PropNamedBy returns Guards, since a prop the scene shows beats table order.
    add(-2004, "The guards' hall", "two alien guards", S::Dark, {P::Guards});
    add(-2204, "The guards' hall", "one guard down, the other turning", S::Dark, {P::FallenAlien, P::Alien});
    add(-2304, "The guards' hall", "both guards down; a door and a window", S::Dark,
        {P::Window, P::Door, P::FallenAlien});
    // A "key card" label names CardReader, which this scene lists.
    add(-2504, "The guards' hall", "a door with a card lock", S::Dark, {P::Door, P::CardReader});
    add(-2604, "The guards' hall", "the card lock opens", S::Dark, {P::Door});
    add(-3001, "The hangar", "the escape craft to the right", S::Hangar, {P::Crates, P::Lamp});
    add(-3002, "The hangar", "the escape craft", S::Hangar, {P::EscapeCraft});
    add(-3003, "The hangar", "the hangar doors", S::Hangar, {P::Door});
    add(-3004, "The hangar", "time is running out", S::Hangar, {P::Lamp, P::Canisters});
    // -3210 and -4010 end in 10, so neither has a direction.
    add(-3210, "The escape craft", "aboard, and away through the vortex", S::Hangar, {P::Vortex, P::EscapeCraft});
    add(-4010, "Home", "the end of the story", S::Ending, {P::Sea});

    // Sorts on id alone; std::sort is not stable, so two entries sharing an id would come out in
    // no fixed order.
    std::sort(all.begin(), all.end(), [](const SceneEntry& a, const SceneEntry& b) { return a.id < b.id; });
    return all;
}

} // namespace

const std::vector<SceneEntry>& Scenes()
{
    // Built on the first call; C++ runs a local static's initialiser once even when first calls
    // come from several threads, and the reference stays valid until exit.
    static const std::vector<SceneEntry> scenes = Build();
    return scenes;
}

QString ViewDirection(int sceneId)
{
    // Takes the last two characters of the decimal text: 1004 gives "04", -1202 gives "02", and 3
    // gives "3".
    const QString ending = QString::number(sceneId).right(2);
    if (ending == "01") return QStringLiteral("North");
    if (ending == "02") return QStringLiteral("East");
    if (ending == "03") return QStringLiteral("South");
    if (ending == "04") return QStringLiteral("West");
    // Any other ending, such as 11 or 10, gives an empty string.
    return {};
}

QString SceneFileStem(int pictureId)
{
    // The minus sign becomes an underscore: -22001 gives imgSceneID_22001 and 22001 gives
    // imgSceneID22001, so an id and its negative keep distinct stems.
    return QStringLiteral("imgSceneID") + QString::number(pictureId).replace('-', '_');
}
