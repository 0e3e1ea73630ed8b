#pragma once

#include "Props.h"
#include "SceneCatalog.h"

#include <QImage>
#include <QRectF>
#include <QSize>

// The size of the game's scene canvas, and so of every scene picture at 1x.
inline constexpr QSize kSceneSize{587, 383};

// Draws the picture of one scene at scale 1 or 2 (the 2x picture is the same
// drawing at twice the size).
QImage PaintScene(const SceneEntry& scene, int scale);

// Where the scene's card (its number, place and view) lies on its picture at
// 1x: in a corner where it covers none of the regions the picture shows nor
// the items lying there.
QRectF SceneCardRect(const SceneEntry& scene);

// The stage a scene's props stand on, as its picture is painted.
StageInfo StageOf(const SceneEntry& scene);
