/*
 * Paints each catalogue scene into an image: PaintScene seeds a generator from the scene id, then
 * either draws one of the full-frame pictures (title, introduction, death) with a corner caption,
 * or lays a setting's backdrop, the scene's props and a placed scene card, plus a continue cue
 * where the scene moves on at any click. The setting picks a Palette, whose horizon and indoor
 * flag shape the backdrop and are handed to the prop painter through StageOf. SceneCardRect
 * measures the same three card lines that PaintLabel draws and picks a corner that keeps the
 * scene's hot spots and item click areas uncovered. Painters draw in fixed W by H coordinates and
 * take their randomness from the one shared generator, so the order of random draws decides the
 * picture.
 */
#include "ScenePainter.h"

#include "DrawKit.h"
#include "HotspotMaps.h"
#include "ItemOverlays.h"
#include "Props.h"

#include <QPainterPath>
#include <algorithm>
#include <QPolygonF>
#include <cmath>

using namespace DrawKit;

namespace {

// Width and height of the canvas every painter here draws in; all coordinates below are in these
// units.
constexpr double W = 587;
constexpr double H = 383;

// Colours and layout of one setting; horizon is the y where the sky gradient ends and the ground
// gradient begins.
struct Palette {
    QColor skyTop, skyBottom, groundTop, groundBottom;
    double horizon;
    // Selects the panelled-wall and seamed-floor backdrop instead of the open-air one.
    bool indoor;
    bool alienSky; // stars and the two moons of the other world
};

// Settings without a case (Title, Intro, Death) fall to the default night palette; PaintScene
// never calls this for them, but StageOf can.
Palette PaletteFor(Setting s)
{
    switch (s) {
    case Setting::Dawn:
        return {
            QColor(58, 40, 92), QColor(238, 150, 120), QColor(196, 170, 120), QColor(150, 120, 80), 190, false, false};
    case Setting::Beach:
        return {
            QColor(24, 46, 88), QColor(96, 150, 170), QColor(214, 196, 140), QColor(170, 140, 90), 185, false, true};
    case Setting::Cave:
        return {QColor(20, 16, 14), QColor(60, 48, 40), QColor(70, 58, 48), QColor(30, 24, 20), 200, true, false};
    case Setting::BaseHall:
        return {QColor(24, 58, 66), QColor(48, 110, 118), QColor(52, 62, 70), QColor(22, 28, 34), 235, true, false};
    case Setting::BaseRoom:
        return {QColor(44, 52, 70), QColor(78, 92, 118), QColor(60, 64, 72), QColor(28, 30, 36), 240, true, false};
    case Setting::Screen:
        // A horizon equal to H gives the ground band zero height, so the whole frame is the dark
        // sky gradient.
        return {QColor(10, 12, 16), QColor(26, 30, 38), QColor(26, 30, 38), QColor(10, 12, 16), 383, true, false};
    case Setting::Platform:
        return {QColor(30, 14, 52), QColor(90, 50, 130), QColor(70, 70, 84), QColor(30, 30, 40), 230, true, false};
    case Setting::ControlRoom:
        return {QColor(26, 10, 40), QColor(70, 30, 90), QColor(48, 40, 60), QColor(18, 14, 24), 240, true, false};
    case Setting::Ooze:
        return {QColor(22, 26, 18), QColor(70, 84, 52), QColor(60, 120, 40), QColor(24, 60, 18), 180, false, true};
    case Setting::Desert:
        return {
            QColor(190, 90, 40), QColor(250, 200, 120), QColor(232, 186, 110), QColor(186, 130, 60), 175, false, true};
    case Setting::City:
        return {QColor(40, 26, 70), QColor(200, 120, 140), QColor(110, 104, 120), QColor(60, 56, 70), 200, false, true};
    case Setting::Interior:
        return {QColor(92, 84, 76), QColor(140, 128, 112), QColor(90, 82, 74), QColor(46, 42, 38), 240, true, false};
    case Setting::Fortress:
        return {
            QColor(170, 110, 70), QColor(246, 214, 160), QColor(210, 170, 110), QColor(160, 118, 70), 185, false, true};
    case Setting::FortressInside:
        return {QColor(40, 44, 52), QColor(76, 82, 96), QColor(54, 56, 62), QColor(24, 24, 28), 240, true, false};
    case Setting::Dark:
        return {QColor(14, 18, 28), QColor(36, 44, 62), QColor(34, 36, 44), QColor(12, 12, 16), 240, true, false};
    case Setting::Hangar:
        return {QColor(50, 56, 64), QColor(100, 108, 118), QColor(70, 72, 76), QColor(34, 34, 38), 230, true, false};
    case Setting::Ending:
        return {QColor(60, 120, 210),
                QColor(190, 220, 245),
                QColor(230, 210, 160),
                QColor(200, 170, 110),
                200,
                false,
                false};
    default: return {QColor(10, 12, 30), QColor(30, 40, 80), QColor(20, 24, 40), QColor(8, 8, 16), 250, false, false};
    }
}

// Indoor backdrops return before any random draw, while outdoor ones draw 60 stars when alienSky
// is set and always 14 ripples, so the generator state handed on to the props depends on this
// choice.
void PaintBackdrop(QPainter& p, const Palette& pal, Random& rng)
{
    VerticalGradient(p, QRectF(0, 0, W, pal.horizon), pal.skyTop, pal.skyBottom);
    VerticalGradient(p, QRectF(0, pal.horizon, W, H - pal.horizon), pal.groundTop, pal.groundBottom);
    if (pal.indoor) {
        // Wall panels and a floor whose seams run to the far wall.
        p.setPen(QPen(QColor(0, 0, 0, 50), 1.5));
        // Vertical panel seams every 70 units starting at 35, stopping at the horizon.
        for (double x = 35; x < W; x += 70) p.drawLine(QPointF(x, 0), QPointF(x, pal.horizon));
        p.setPen(QPen(QColor(255, 255, 255, 25), 1));
        p.drawLine(QPointF(0, pal.horizon * 0.2), QPointF(W, pal.horizon * 0.2));
        p.setPen(QPen(QColor(0, 0, 0, 60), 1));
        // Thirteen floor seams: at the horizon they are 30 apart around the centre, at the bottom
        // 140 apart, so they fan out; for i = 6 the line runs from x = 473.5 to x = 1133.5, far
        // past the right edge.
        for (int i = -6; i <= 6; ++i) p.drawLine(QPointF(W / 2 + i * 30, pal.horizon), QPointF(W / 2 + i * 140, H));
        p.setPen(QPen(QColor(0, 0, 0, 90), 2));
        p.drawLine(QPointF(0, pal.horizon), QPointF(W, pal.horizon));
        return;
    }
    if (pal.alienSky) {
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 60; ++i) {
            p.setBrush(QColor(255, 255, 255, int(rng.Range(40, 160))));
            const double r = rng.Range(0.4, 1.2);
            // Stars only in the upper 60 percent of the sky above the horizon.
            p.drawEllipse(QPointF(rng.Range(0, W), rng.Range(0, pal.horizon * 0.6)), r, r);
        }
        RadialGlow(p, QPointF(470, 50), 40, QColor(255, 240, 210, 70));
        p.setBrush(QColor(236, 226, 200));
        p.drawEllipse(QPointF(470, 50), 16, 16);
        p.setBrush(QColor(190, 150, 200));
        p.drawEllipse(QPointF(515, 78), 8, 8);
    }
    // Ripples of the ground.
    p.setPen(QPen(QColor(0, 0, 0, 28), 1.2));
    for (int i = 0; i < 14; ++i) {
        // Ripples start at least 8 below the horizon; x from -40 lets some begin off the left
        // edge.
        const double y = rng.Range(pal.horizon + 8, H);
        const double x = rng.Range(-40, W);
        p.drawLine(QPointF(x, y), QPointF(x + rng.Range(40, 120), y + rng.Range(-2, 2)));
    }
}

// A rock cave: uneven walls closing in, the daylight of the way out on the left.
void PaintCave(QPainter& p, const Palette& pal, Random& rng)
{
    // The cave ignores the palette colours and uses only its horizon for the floor shading at the
    // end.
    VerticalGradient(p, QRectF(0, 0, W, H), QColor(34, 28, 24), QColor(14, 12, 10));
    RadialGlow(p, QPointF(70, 190), 150, QColor(255, 230, 180, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 220, 190));
    // The bright opening of the way out, drawn before the stones.
    p.drawEllipse(QRectF(30, 120, 70, 130));
    for (int i = 0; i < 40; ++i) {
        const QPointF c(rng.Range(0, W), rng.Range(0, H));
        const double r = rng.Range(20, 70);
        QPolygonF stone;
        for (int k = 0; k < 6; ++k) {
            // Six jittered corners per stone, squashed vertically by the smaller sine factor.
            const double a = k * 1.0472 + rng.Range(-0.3, 0.3);
            stone << c + QPointF(std::cos(a) * r * rng.Range(0.6, 1.0), std::sin(a) * r * rng.Range(0.4, 0.8));
        }
        // Shade minus 8 stays positive because shade is at least 30.
        const int shade = int(rng.Range(30, 70));
        p.setBrush(QColor(shade + 10, shade, shade - 8, 150));
        // Stones whose centre lies in the band left of x = 110 and between y = 110 and 260 are
        // skipped, keeping the opening clear; their random numbers are drawn anyway, so the later
        // stones and the props still get the same sequence.
        if (c.x() > 110 || c.y() < 110 || c.y() > 260) p.drawPolygon(stone);
    }
    VerticalGradient(p, QRectF(0, pal.horizon + 60, W, H - pal.horizon - 60), QColor(60, 50, 42, 200),
                     QColor(20, 16, 12, 230));
}

// The scene card's three lines and their fonts.
struct CardText {
    // Both SceneCardRect and PaintLabel build this, so changing a line or font moves the card's
    // size and its drawing together.
    QString line1, line2, line3;
    QFont f1 = Font(17, true), f2 = Font(13, true), f3 = Font(11.5);
};

CardText CardTextOf(const SceneEntry& scene)
{
    const QString direction = ViewDirection(scene.id);
    // With a compass direction the third line reads, for example, "North · " followed by the
    // detail; when ViewDirection returns empty only the detail is shown.
    const QString line3 = direction.isEmpty() ? scene.detail : direction + QStringLiteral(" \u00b7 ") + scene.detail;
    return {QStringLiteral("Scene %1").arg(scene.id), scene.place, line3};
}

// Draws the card inside the rectangle SceneCardRect chose; each line sits at a fixed offset from
// the card top (4, 24, 42) plus its font's ascent, within the card's 62 units of height.
void PaintLabel(QPainter& p, const SceneEntry& scene)
{
    const CardText text = CardTextOf(scene);
    const QString &line1 = text.line1, &line3 = text.line3;
    const QFont &f1 = text.f1, &f2 = text.f2, &f3 = text.f3;
    const QFontMetricsF m1(f1), m2(f2), m3(f3);
    const QRectF plate = SceneCardRect(scene);
    p.save();
    p.setPen(QPen(QColor(255, 210, 120, 160), 1));
    p.setBrush(QColor(0, 0, 0, 165));
    p.drawRoundedRect(plate, 6, 6);
    p.setPen(QColor(255, 204, 90));
    p.setFont(f1);
    p.drawText(QPointF(plate.left() + 10, plate.top() + 4 + m1.ascent()), line1);
    p.setPen(Qt::white);
    p.setFont(f2);
    // Draws scene.place directly, which is the same text CardTextOf puts in line2.
    p.drawText(QPointF(plate.left() + 10, plate.top() + 24 + m2.ascent()), scene.place);
    p.setPen(QColor(210, 220, 230));
    p.setFont(f3);
    p.drawText(QPointF(plate.left() + 10, plate.top() + 42 + m3.ascent()), line3);
    p.restore();
}

// A one-line caption in a corner, for the full-frame scenes (title, introduction, death).
void PaintCornerLabel(QPainter& p, const SceneEntry& scene)
{
    const QString text = QStringLiteral("Scene %1 \u00b7 %2").arg(scene.id).arg(scene.place);
    const QFont f = Font(11, true);
    // The box is the text width plus 8 units of padding on each side.
    const double w = QFontMetricsF(f).horizontalAdvance(text) + 16;
    // Bottom-right placement, 8 units from the right edge, 18 high with its top 26 above the
    // bottom.
    const QRectF r(W - w - 8, H - 26, w, 18);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawRoundedRect(r, 4, 4);
    p.restore();
    CentredText(p, r, text, f, QColor(230, 230, 230));
}

// A scene that goes on at any click says so, as the title does: there is no
// hot spot to hunt for.
void PaintContinueCue(QPainter& p)
{
    // A band 20 units above the bottom edge; the dark pill behind it is 260 wide and centred,
    // while the text is centred in the full-width band.
    const QRectF band(0, H - 46, W, 26);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawRoundedRect(QRectF(W / 2 - 130, band.top(), 260, band.height()), 8, 8);
    p.restore();
    CentredText(p, band, QStringLiteral("Click anywhere to continue"), Font(15, true), Qt::white, true);
}

// Carries its own "Click anywhere to begin" line, which is why PaintScene adds no continue cue for
// the title.
void PaintTitle(QPainter& p, Random& rng)
{
    VerticalGradient(p, QRectF(0, 0, W, 250), QColor(6, 8, 26), QColor(40, 52, 110));
    VerticalGradient(p, QRectF(0, 250, W, H - 250), QColor(16, 40, 70), QColor(4, 10, 20));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 120; ++i) {
        p.setBrush(QColor(255, 255, 255, int(rng.Range(50, 220))));
        const double r = rng.Range(0.3, 1.3);
        p.drawEllipse(QPointF(rng.Range(0, W), rng.Range(0, 230)), r, r);
    }
    RadialGlow(p, QPointF(140, 90), 70, QColor(200, 220, 255, 60));
    p.setBrush(QColor(226, 232, 246));
    p.drawEllipse(QPointF(140, 90), 26, 26);
    p.setBrush(QColor(180, 140, 210));
    p.drawEllipse(QPointF(200, 60), 11, 11);
    // The moons' light on the water.
    for (int i = 0; i < 18; ++i) {
        p.setPen(QPen(QColor(200, 220, 255, 120 - i * 5), 1.4));
        const double y = 256 + i * 7;
        const double half = 10 + i * 3;
        p.drawLine(QPointF(140 - half, y), QPointF(140 + half, y));
    }
    // The conning tower of the wrecked submarine.
    QPainterPath tower;
    tower.moveTo(400, 262);
    tower.lineTo(410, 222);
    tower.lineTo(452, 222);
    tower.lineTo(470, 262);
    tower.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(12, 14, 20));
    p.drawPath(tower);
    p.drawRect(QRectF(424, 206, 4, 16));
    // The deck line the tower sits on, drawn in the same dark fill.
    p.drawRect(QRectF(360, 258, 150, 6));

    const QFont title = Font(58, true);
    CentredText(p, QRectF(0, 120, W, 80), QStringLiteral("QUILLMERE II"), title, QColor(255, 214, 120), true);
    CentredText(p, QRectF(0, 188, W, 24), QStringLiteral("Beyond the vortex"), Font(16, true), QColor(200, 220, 255),
                true);
    CentredText(p, QRectF(0, 318, W, 24), QStringLiteral("Click anywhere to begin"), Font(15, true), Qt::white, true);
}

// Draws no random numbers, so it takes no generator.
void PaintIntroduction(QPainter& p)
{
    VerticalGradient(p, QRectF(0, 0, W, H), QColor(12, 18, 40), QColor(30, 44, 80));
    CentredText(p, QRectF(20, 14, W - 40, 32), QStringLiteral("A strange shore"), Font(24, true), QColor(255, 214, 120),
                true);
    const QString story = QStringLiteral(
        "Lieutenant Marek Dunholt, US Navy. A storm of light swallowed your submarine "
        "and spat its wreck onto a shore that is on no chart. Two moons hang over the sea, "
        "a sphere glows on a mountain, and something built this place.\n\n"
        "Find out where you are, and what is coming through the vortex.");
    p.setFont(Font(13));
    p.setPen(QColor(224, 230, 240));
    p.drawText(QRectF(44, 56, W - 88, 150), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, story);
    CentredText(p, QRectF(0, 212, W, 24), QStringLiteral("Click the black panel to begin"), Font(15, true), Qt::white,
                true);

    // The panel is the scene's own hot spot: flat, opaque (0, 0, 0), edges not
    // smoothed, so every pixel inside it is exactly the key colour.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // The gold frame is 4 units larger than the panel on every side, so its colour never touches
    // the panel's pixels.
    p.fillRect(QRectF(139, 241, 308, 98), QColor(212, 170, 80));
    p.fillRect(QRectF(143, 245, 300, 90), QColor(0, 0, 0));
    p.restore();
}

void PaintDeath(QPainter& p, Random& rng)
{
    // The random cracks below are drawn after the gradient and glow and before the text, so the
    // text lies over them.
    VerticalGradient(p, QRectF(0, 0, W, H), QColor(60, 0, 0), QColor(10, 0, 0));
    RadialGlow(p, QPointF(W / 2, H / 2), 260, QColor(140, 10, 10, 120));
    p.setPen(QPen(QColor(0, 0, 0, 90), 2));
    for (int i = 0; i < 12; ++i) {
        const QPointF a(rng.Range(0, W), rng.Range(0, H));
        p.drawLine(a, a + QPointF(rng.Range(-60, 60), rng.Range(-60, 60)));
    }
    CentredText(p, QRectF(0, 110, W, 70), QStringLiteral("You have died"), Font(50, true), QColor(240, 220, 220), true);
    CentredText(p, QRectF(40, 200, W - 80, 60),
                QStringLiteral("Start a new game or open a saved one from the File menu."), Font(15),
                QColor(230, 190, 190), true);
}

void PaintEnding(QPainter& p, const Palette& pal, Random& rng)
{
    // The Ending palette has alienSky off, so the backdrop shows ground ripples but no stars or
    // moons; the sun drawn next stands in their place.
    PaintBackdrop(p, pal, rng);
    RadialGlow(p, QPointF(440, 70), 80, QColor(255, 250, 200, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 220));
    p.drawEllipse(QPointF(440, 70), 24, 24);
    CentredText(p, QRectF(0, 250, W, 50), QStringLiteral("Home at last"), Font(36, true), QColor(255, 255, 255), true);
    CentredText(p, QRectF(0, 300, W, 30), QStringLiteral("Thank you for playing Quillmere II"), Font(15, true),
                QColor(255, 240, 200), true);
}

} // namespace

// Card width is the widest of the three measured lines plus 20, capped at W - 16 so the card
// always keeps 8 units from both sides.
QRectF SceneCardRect(const SceneEntry& scene)
{
    const CardText text = CardTextOf(scene);
    const double width = std::max({QFontMetricsF(text.f1).horizontalAdvance(text.line1),
                                   QFontMetricsF(text.f2).horizontalAdvance(text.line2),
                                   QFontMetricsF(text.f3).horizontalAdvance(text.line3)})
                         + 20;
    const QSizeF size(std::min(width, W - 16), 62);
    // What the card must leave in view: the regions the picture shows and the
    // click areas of the items lying in the scene.
    std::vector<QRectF> keepClear;
    // Polygon regions are reduced to their bounding rectangles, so the test is on the generous
    // side.
    if (const HotspotMap* map = MapShownOn(scene.id))
        for (const KeyRegion& region : map->regions)
            keepClear.push_back(region.shape == KeyRegion::Shape::Polygon ? region.polygon.boundingRect()
                                                                          : region.rect);
    // Item click areas are added only for overlays whose sceneId matches this scene, using each
    // region's rect field.
    for (const ItemOverlay& item : ItemOverlays())
        if (item.sceneId == scene.id)
            if (const HotspotMap* map = MapOfItem(item))
                for (const KeyRegion& region : map->regions) keepClear.push_back(region.rect);
    // The top left corner where it is free, else the first free other corner.
    const double right = W - 8 - size.width(), bottom = H - 8 - size.height();
    // Tried in order: top left, top right, bottom left, bottom right, each 8 units in from the
    // edges.
    const QPointF corners[] = {{8, 8}, {right, 8}, {8, bottom}, {right, bottom}};
    for (const QPointF& corner : corners) {
        const QRectF card(corner, size);
        // Any overlap with any kept region rules a corner out; an empty keep-clear list makes the
        // top left win at once.
        if (std::none_of(keepClear.begin(), keepClear.end(), [&](const QRectF& r) { return r.intersects(card); }))
            return card;
    }
    // When every corner overlaps something, the card goes top left anyway and covers part of a
    // region.
    return QRectF(corners[0], size);
}

// Gives the prop painter the canvas size, horizon and indoor flag of the scene's setting.
StageInfo StageOf(const SceneEntry& scene)
{
    const Palette pal = PaletteFor(scene.setting);
    return StageInfo{W, H, pal.horizon, pal.indoor};
}

QImage PaintScene(const SceneEntry& scene, int scale)
{
    QImage image = NewPicture(kSceneSize, scale);
    QPainter p(&image);
    Prepare(p, scale);
    // Seeding from the id makes each scene paint the same way every time; negative ids wrap
    // through the casts, and id 5, for example, gives 5 × 7919 + 17 = 39612.
    Random rng(uint64_t(int64_t(scene.id)) * 7919u + 17u);
    // Full-frame scenes skip the palette, props and scene card and get only the corner caption.
    switch (scene.setting) {
    case Setting::Title:
        PaintTitle(p, rng);
        PaintCornerLabel(p, scene);
        return image;
    case Setting::Intro:
        PaintIntroduction(p);
        PaintCornerLabel(p, scene);
        return image;
    case Setting::Death:
        PaintDeath(p, rng);
        PaintCornerLabel(p, scene);
        return image;
    default: break;
    }
    const Palette pal = PaletteFor(scene.setting);
    if (scene.setting == Setting::Ending) {
        PaintEnding(p, pal, rng);
    } else if (scene.setting == Setting::Cave) {
        PaintCave(p, pal, rng);
    } else {
        PaintBackdrop(p, pal, rng);
    }
    // Props are painted after the backdrop and take over the generator where the backdrop left it.
    PaintProps(p, StageOf(scene), scene, rng);
    // The card goes over the props, and the continue cue goes over both.
    PaintLabel(p, scene);
    if (MovesOnAtAnyClick(scene.id)) PaintContinueCue(p);
    return image;
}
