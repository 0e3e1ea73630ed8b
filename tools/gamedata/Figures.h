#pragma once

#include "SceneCatalog.h"

#include <QPainter>
#include <QRectF>

// Draws a figure (an alien standing or fallen, the guards) into its box,
// standing on the box's bottom edge; nothing for any other prop.
void PaintFigure(QPainter& p, Prop prop, const QRectF& box);
