#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "SceneCatalog.h"

// Hot-spot maps as data: each map is a list of regions filled with exact key
// colours on a transparent canvas of the scene's size, later regions over
// earlier ones. Maps are read at 1x only, so they have no 2x twin.
//
// A scene's map comes from the story's tables: every key colour that the
// scene's branch tests gets its own region, side by side and never
// overlapping, clear of the scene's label and of the items lying there. The
// scene picture shows each region with the label of its row, and the object
// the label names stands inside it (PropLayout.h). A region naming the sky
// keeps above the horizon, the sea to the sea, the far sphere round the sphere.
struct KeyRegion {
    enum class Shape { Rect, Ellipse, Polygon };
    QColor key;
    Shape shape = Shape::Rect;
    QRectF rect;              // Rect and Ellipse
    QPolygonF polygon;        // Polygon
    QString label;            // what a click there does, for the scene picture
    std::optional<Prop> prop; // the object drawn inside it, when the label names one
    int captionSize = 0;      // its caption's pixel size, set with the maps; see Caption
};

// Where a region's caption is drawn and at what size. It sits at the top of a
// region that holds an object or is small, above what the region names, else
// across the middle. The captions a player reads on one scene (its regions',
// and those of the items lying there) share one size: the largest at which
// each of them lies on one line, down to a readable floor. A caption too long
// for one line even there wraps at the floor, and its band grows to hold it.
// The band stays inside the region, so it never reaches a neighbour's.
struct Caption {
    QRectF band;
    QFont font;
};
Caption CaptionOf(const KeyRegion& region);

// Where a region's object may stand: below its caption, clear of its outline.
QRectF ObjectRoom(const KeyRegion& region);

struct HotspotMap {
    int id;
    std::vector<KeyRegion> regions;
    std::optional<int> sceneId;        // the scene whose picture shows the regions; none for item maps
    QColor backdrop = Qt::transparent; // what lies outside the regions
};

const std::vector<HotspotMap>& HotspotMaps();

// Filled without smoothing, so every pixel of a region is exactly its key colour.
QImage PaintHotspotMap(const HotspotMap& map);

struct ItemOverlay;
// The hot-spot map of the item.
const HotspotMap* MapOfItem(const ItemOverlay& item);

// The map whose regions the scene's picture shows, or none.
const HotspotMap* MapShownOn(int sceneId);

// Whether the scene's branch goes on to another scene at any click, with no map to hit.
bool MovesOnAtAnyClick(int sceneId);

// Outlines each region of the map on the scene picture and names it.
void LabelRegions(QImage& scenePicture, const HotspotMap& map, int scale);
