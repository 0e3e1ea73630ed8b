#pragma once

#include "DrawKit.h"
#include "SceneCatalog.h"

#include <QPainter>
#include <QRectF>

// Draws a thing of the ground (a rock, a cave mouth, a pool of ooze, plants,
// moss, a cactus) into its box, standing on the box's bottom edge; nothing for
// any other prop.
void PaintNature(QPainter& p, Prop prop, const QRectF& box, DrawKit::Random& rng);
