#pragma once

#include "DrawKit.h"
#include "SceneCatalog.h"

#include <QPainter>
#include <QRectF>

// Draws a machine (a beam device, a teleporter, a robot, a computer, a
// terminal, a dispenser, a kiosk, a power core, screens, a card reader, the
// rescue ring, the lab blocks) into its box, standing on the box's bottom edge;
// nothing for any other prop.
void PaintMachine(QPainter& p, Prop prop, const QRectF& box, DrawKit::Random& rng);
