#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <vector>

// The items that lie in a scene until they are taken. Each is drawn as an
// overlay picture over the whole scene canvas (transparent but for the item),
// and its click area is the overlay's hot-spot map (the item's area in opaque
// black, the rest transparent).
struct ItemOverlay {
    int pictureId; // the overlay picture, 101 to 601
    int mapId;     // its hot-spot map, 102 to 602
    int sceneId;   // the scene it lies in
    QString name;
    QRectF area; // where the item lies, in 1x scene coordinates
    void (*paint)(QPainter&, const QRectF&);
};

const std::vector<ItemOverlay>& ItemOverlays();

QImage PaintItemOverlay(const ItemOverlay& item, int scale);
