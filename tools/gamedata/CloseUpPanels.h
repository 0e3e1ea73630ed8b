#pragma once

#include "Props.h"
#include "SceneCatalog.h"

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <utility>
#include <vector>

// Draws a close-up panel (a text screen, a menu of buttons, the engine's parts,
// a power box) in its bezel over the stage; nothing for any other prop.
void PaintCloseUp(QPainter& p, Prop prop, const StageInfo& stage, const SceneEntry& scene);

// The buttons of a close-up panel by key colour, where the panel draws them on
// the scene at 1x; empty for a scene without one. Its hot-spot map puts each
// key colour there.
std::vector<std::pair<QColor, QRectF>> PanelButtons(int sceneId);
