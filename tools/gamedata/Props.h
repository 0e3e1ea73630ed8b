#pragma once

#include "DrawKit.h"
#include "SceneCatalog.h"

#include <QPainter>
#include <utility>
#include <vector>

// The stage a scene's props stand on: canvas size, the horizon (or the foot of
// the far wall) and whether the view is indoors.
struct StageInfo {
    double width;
    double height;
    double horizon;
    bool indoor;
};

// Draws the scenery, the objects (laid out from left to right on the ground)
// and the close-up panels of a scene.
void PaintProps(QPainter& p, const StageInfo& stage, const SceneEntry& scene, DrawKit::Random& rng);

// Draws one object into its box (1x scene coordinates); nothing for scenery.
void PaintObject(QPainter& p, Prop prop, const QRectF& box, DrawKit::Random& rng);

// The size an object is drawn at when it has the room.
QSizeF DefaultSize(Prop prop);

// The buttons of a close-up panel by key colour, where the panel draws them on
// the scene at 1x; empty for a scene without one. Its hot-spot map puts each
// key colour there.
std::vector<std::pair<QColor, QRectF>> PanelButtons(int sceneId);
