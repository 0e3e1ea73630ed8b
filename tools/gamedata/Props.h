#pragma once

#include "DrawKit.h"
#include "SceneCatalog.h"

#include <QPainter>

// The stage a scene's props stand on: canvas size, the horizon (or the foot of
// the far wall) and whether the view is indoors.
struct StageInfo {
    double width;
    double height;
    double horizon;
    bool indoor;
};

// Draws the props of a scene: its scenery and close-up panels first, then its
// objects where the layout stands them, each with a shadow.
void PaintProps(QPainter& p, const StageInfo& stage, const SceneEntry& scene, DrawKit::Random& rng);
