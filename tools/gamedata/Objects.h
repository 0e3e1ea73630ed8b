#pragma once

#include "DrawKit.h"
#include "SceneCatalog.h"

#include <QPainter>
#include <QRectF>
#include <QSizeF>

// Draws one object into its box (1x scene coordinates), standing on the box's
// bottom edge; nothing for scenery and close-ups.
void PaintObject(QPainter& p, Prop prop, const QRectF& box, DrawKit::Random& rng);

// The size an object is drawn at when it has the room.
QSizeF DefaultSize(Prop prop);
