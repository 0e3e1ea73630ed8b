#pragma once

#include "DrawKit.h"
#include "SceneCatalog.h"

#include <QPainter>
#include <QRectF>

// Draws a craft, whole or wrecked (the wreck and its debris, the craft, the
// escape craft) into its box, standing on the box's bottom edge; nothing for
// any other prop.
void PaintVehicle(QPainter& p, Prop prop, const QRectF& box, DrawKit::Random& rng);
