/*
 * Paints all of a scene's props in two passes. Every prop is offered to both the scenery and the
 * close-up painter, which draw only what they know. save/restore around each prop and each object
 * keeps one painter's pen, brush or transform from reaching the next.
 */
#include "Props.h"

#include "CloseUpPanels.h"
#include "Objects.h"
#include "PropLayout.h"
#include "Scenery.h"

void PaintProps(QPainter& p, const StageInfo& stage, const SceneEntry& scene, DrawKit::Random& rng)
{
    // Scenery and close-ups first, behind the objects.
    for (Prop prop : scene.props) {
        p.save();
        PaintScenery(p, prop, stage, rng);
        PaintCloseUp(p, prop, stage, scene);
        p.restore();
    }
    for (const Placement& placed : ObjectPlacements(scene, stage)) {
        p.save();
        // A soft shadow grounds the object.
        const QRectF& box = placed.box;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        // The shadow is 10 units tall, from 6 above to 4 below the box bottom, so the object's
        // foot sits inside it.
        p.drawEllipse(QRectF(box.left(), box.bottom() - 6, box.width(), 10));
        PaintObject(p, placed.prop, box, rng);
        p.restore();
    }
}
