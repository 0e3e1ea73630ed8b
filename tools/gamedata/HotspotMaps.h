#pragma once

#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <vector>

// Hot-spot maps as data: each map is a list of regions filled with exact key
// colours on a transparent canvas of the scene's size, later regions over
// earlier ones. Maps are read at 1x only, so they have no 2x twin. Adding a
// scene's map is adding an entry here.
struct KeyRegion {
    enum class Shape { Rect, Ellipse, Polygon };
    QColor key;
    Shape shape = Shape::Rect;
    QRectF rect;        // Rect and Ellipse
    QPolygonF polygon;  // Polygon
};

struct HotspotMap {
    int id;
    std::vector<KeyRegion> regions;
};

const std::vector<HotspotMap>& HotspotMaps();

// Filled without smoothing, so every pixel of a region is exactly its key colour.
QImage PaintHotspotMap(const HotspotMap& map);
