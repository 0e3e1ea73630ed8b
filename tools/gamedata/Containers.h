#pragma once

#include "SceneCatalog.h"

#include <QPainter>
#include <QRectF>

// Draws a container (crates, fuel cans, a water tank, canisters, the courier
// box, pails, a flask) into its box, standing on the box's bottom edge; nothing
// for any other prop.
void PaintContainer(QPainter& p, Prop prop, const QRectF& box);
