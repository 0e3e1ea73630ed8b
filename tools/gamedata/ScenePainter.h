#pragma once

#include "Props.h"
#include "SceneCatalog.h"

#include <QImage>
#include <QSize>

// The size of the game's scene canvas, and so of every scene picture at 1x.
inline constexpr QSize kSceneSize{587, 383};

// Draws the picture of one scene at scale 1 or 2 (the 2x picture is the same
// drawing at twice the size).
QImage PaintScene(const SceneEntry& scene, int scale);

// The stage a scene's props stand on, as its picture is painted.
StageInfo StageOf(const SceneEntry& scene);
