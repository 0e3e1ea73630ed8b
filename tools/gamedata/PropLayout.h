#pragma once

#include "Props.h"
#include "SceneCatalog.h"

#include <QColor>
#include <QRectF>
#include <optional>
#include <vector>

// Where a scene's objects stand. On a scene whose picture shows hot-spot
// regions, each object stands inside the region that names it, so what the
// player sees is what a click there does; an object that no region names is
// left out. Elsewhere the objects stand side by side on the ground.
struct Placement {
    Prop prop;
    QRectF box; // 1x scene coordinates
    QColor key; // the key colour of the region it stands in; invalid for none
};

std::vector<Placement> ObjectPlacements(const SceneEntry& scene, const StageInfo& stage);

// The object a region's label names, preferring one of the scene's own; none
// for a label that names no object (the sky, a way on).
std::optional<Prop> PropNamedBy(const QString& label, const std::vector<Prop>& sceneProps);

// Where the ground is in the view: the foot of the far wall indoors, halfway
// down the ground outdoors.
double GroundLine(const StageInfo& stage);
