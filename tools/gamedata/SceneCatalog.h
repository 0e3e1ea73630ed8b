#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The scenes of the story: every scene id that the click handling or turning can
// show, with what the player sees there. The painter turns each entry into the
// scene picture; the label on it (id, place, view) tells the player where they are.

enum class Setting {
    Title,
    Intro,
    Death,
    Dawn,
    Beach,
    Cave,
    BaseHall,
    BaseRoom,
    Screen,
    Platform,
    ControlRoom,
    Ooze,
    Desert,
    City,
    Interior,
    Fortress,
    FortressInside,
    Dark,
    Hangar,
    Ending
};

enum class Prop {
    // Scenery: spans the view behind everything else.
    Sea,
    Mountain,
    Dunes,
    Skyline,
    ShieldDome,
    Vortex,
    ConcreteWall,
    Window,
    // Objects: stand on the ground, laid out from left to right.
    Wreck,
    BeamDevice,
    Rock,
    CaveMouth,
    Crates,
    Teleporter,
    Robot,
    Computer,
    Terminal,
    Door,
    Dispenser,
    Table,
    Pipes,
    Alien,
    Guards,
    FallenAlien,
    OozePool,
    Debris,
    RescueRing,
    Fountain,
    Kiosk,
    Tools,
    Craft,
    FuelCans,
    WaterTank,
    Plants,
    Moss,
    LabBlocks,
    NoticeBoard,
    Cactus,
    PowerCore,
    Canisters,
    Cabinet,
    Screens,
    EscapeCraft,
    Lamp,
    CourierBox,
    Pails,
    HotValve,
    Artefact,
    Flask,
    Model,
    Picture,
    Sleeve,
    Globe,
    CardReader,
    // Close-ups that fill the view.
    TextScreen,
    ComputerMenu,
    KioskMenu,
    VortexConsole,
    EngineParts,
    PowerBox
};

struct SceneEntry {
    int id = 0;
    QString place;  // where the player is
    QString detail; // what this view shows
    Setting setting = Setting::Interior;
    std::vector<Prop> props;
    QStringList screen; // title and lines of a text screen, for TextScreen
};

// Every scene, in ascending id order.
const std::vector<SceneEntry>& Scenes();

// "North", "East", "South" or "West" from the last two digits of the id, as the
// game's compass reads them; empty for any other ending.
QString ViewDirection(int sceneId);

// "imgSceneID" + the id with its minus sign written "_".
QString SceneFileStem(int pictureId);
