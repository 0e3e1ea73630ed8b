#pragma once

#include "DrawKit.h"
#include "SceneCatalog.h"

#include <QPainter>
#include <QRectF>

// Draws a furnishing (a door, a table, pipes, a fountain, tools, a notice
// board, a cabinet, a lamp, a hot valve, the artefact, a model, a picture, a
// sleeve, a globe) into its box, standing on the box's bottom edge; nothing for
// any other prop.
void PaintFurnishing(QPainter& p, Prop prop, const QRectF& box, DrawKit::Random& rng);
