#include "HotspotMaps.h"

#include "ItemOverlays.h"
#include "ScenePainter.h"

#include <QPainter>

namespace {

// A scene's map is one more entry of the form
//   {1104, {{QColor(255, 0, 0), KeyRegion::Shape::Rect, QRectF(60, 200, 200, 90), {}}, ...}}
// with the map id that the scene's click handling loads and its key colours in
// the places the scene picture shows the matching things.
std::vector<HotspotMap> Build() {
    std::vector<HotspotMap> maps;
    // An item's click area is its picture's area with a small margin, so a click
    // on any part of the drawn item takes it.
    for (const ItemOverlay& item : ItemOverlays()) {
        maps.push_back({item.mapId, {KeyRegion{QColor(0, 0, 0), KeyRegion::Shape::Rect, item.area.adjusted(-6, -6, 6, 6), {}}}});
    }
    return maps;
}

}  // namespace

const std::vector<HotspotMap>& HotspotMaps() {
    static const std::vector<HotspotMap> maps = Build();
    return maps;
}

QImage PaintHotspotMap(const HotspotMap& map) {
    QImage image(kSceneSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    for (const KeyRegion& region : map.regions) {
        QColor key = region.key;
        key.setAlpha(255);
        p.setBrush(key);
        switch (region.shape) {
        case KeyRegion::Shape::Rect: p.drawRect(region.rect); break;
        case KeyRegion::Shape::Ellipse: p.drawEllipse(region.rect); break;
        case KeyRegion::Shape::Polygon: p.drawPolygon(region.polygon); break;
        }
    }
    return image;
}
