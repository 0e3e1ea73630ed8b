/*
 * Turns a prop into its picture and its usual size. Drawing offers the same prop and box to each
 * family of painters in turn; a painter that does not know the prop draws nothing, as the ground
 * painter shows, so one call paints one object. The size table gives each object's width and
 * height in 1x scene coordinates, which the layout then shrinks to fit a slot or region.
 */
#include "Objects.h"

#include "Containers.h"
#include "Figures.h"
#include "Furnishings.h"
#include "Machines.h"
#include "Nature.h"
#include "Vehicles.h"

using namespace DrawKit;

// Each kind of object draws its own and nothing for the others.
void PaintObject(QPainter& p, Prop prop, const QRectF& b, Random& rng)
{
    // The order of these calls decides what lies on top if two painters ever drew the same prop;
    // only some of them take the random generator.
    PaintMachine(p, prop, b, rng);
    PaintVehicle(p, prop, b, rng);
    PaintFigure(p, prop, b);
    PaintNature(p, prop, b, rng);
    PaintFurnishing(p, prop, b, rng);
    PaintContainer(p, prop, b);
}

QSizeF DefaultSize(Prop prop)
{
    // Sizes are width by height; any prop not listed, scenery included, falls back to an 80x80
    // square. Every size here is non-zero, which the layout needs because it divides by these
    // widths and heights.
    switch (prop) {
    case Prop::Wreck: return {200, 90};
    case Prop::BeamDevice: return {60, 90};
    case Prop::Rock: return {90, 60};
    case Prop::CaveMouth: return {170, 120};
    case Prop::Crates: return {110, 110};
    case Prop::Teleporter: return {150, 130};
    case Prop::Robot: return {60, 110};
    case Prop::Computer: return {160, 140};
    case Prop::Terminal: return {90, 130};
    case Prop::Door: return {80, 150};
    case Prop::Dispenser: return {90, 130};
    case Prop::Table: return {170, 70};
    case Prop::Pipes: return {120, 180};
    case Prop::Alien: return {80, 170};
    case Prop::Guards: return {200, 170};
    case Prop::FallenAlien: return {140, 40};
    case Prop::OozePool: return {160, 60};
    case Prop::Debris: return {140, 50};
    case Prop::RescueRing: return {120, 130};
    case Prop::Fountain: return {120, 80};
    case Prop::Kiosk: return {180, 200};
    case Prop::Tools: return {130, 110};
    case Prop::Craft: return {200, 90};
    case Prop::FuelCans: return {90, 60};
    case Prop::WaterTank: return {110, 160};
    case Prop::Plants: return {100, 110};
    case Prop::Moss: return {170, 80};
    case Prop::LabBlocks: return {160, 110};
    case Prop::NoticeBoard: return {150, 110};
    case Prop::Cactus: return {60, 90};
    case Prop::PowerCore: return {90, 170};
    case Prop::Canisters: return {80, 90};
    case Prop::Cabinet: return {90, 140};
    case Prop::Screens: return {220, 130};
    case Prop::EscapeCraft: return {300, 110};
    case Prop::Lamp: return {40, 110};
    case Prop::CourierBox: return {80, 60};
    case Prop::Pails: return {80, 50};
    case Prop::HotValve: return {60, 90};
    case Prop::Artefact: return {70, 100};
    case Prop::Flask: return {60, 80};
    case Prop::Model: return {110, 90};
    case Prop::Picture: return {100, 110};
    case Prop::Sleeve: return {90, 60};
    case Prop::Globe: return {70, 110};
    case Prop::CardReader: return {40, 60};
    default: return {80, 80};
    }
}
