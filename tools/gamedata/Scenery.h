#pragma once

#include "DrawKit.h"
#include "Props.h"
#include "SceneCatalog.h"

#include <QPainter>
#include <QRectF>

// Draws a scenery prop (the sea, a mountain, a skyline, a window on the far
// wall ...) across the stage, behind everything else; nothing for any other
// prop.
void PaintScenery(QPainter& p, Prop prop, const StageInfo& stage, DrawKit::Random& rng);

// Where the mountain's summit carries the sphere: its ball and ring, without
// the glow round them.
QRectF SphereOnTheSummit(const StageInfo& stage);
