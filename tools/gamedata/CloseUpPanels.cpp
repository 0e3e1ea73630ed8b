/*
 * Paints the close-up panels (a text screen, three button menus, the engine's six parts and a
 * power box), each inside a rounded bezel, and reports for a few scene ids where those buttons lie
 * and in which colour. The layout helpers at the top serve both the painters and PanelButtons, so
 * what is drawn and what is reported come from the same arithmetic. PanelInner repeats Bezel's
 * geometry without painting, so the two rectangles must be changed together. PaintCloseUp chooses
 * by prop for whatever stage it is given, while PanelButtons chooses by scene id and always lays
 * out at kSceneSize.
 */
#include "CloseUpPanels.h"

#include "ScenePainter.h"

using namespace DrawKit;

namespace {

// ---- Where the panels put their buttons --------------------------------------

QRectF PanelInner(const StageInfo& s) { return QRectF(14, 78, s.width - 28, s.height - 90).adjusted(14, 14, -14, -14); }
// Leaves 40 px above the grid for the title, which ComputerMenu draws at top + 8 with a height of
// 24, and keeps 20 px margins at the sides.
QRectF ComputerMenuArea(const QRectF& r)
{
    return QRectF(r.left() + 20, r.top() + 40, r.width() - 40, r.height() - 56);
}
QRectF KioskMenuArea(const QRectF& r) { return QRectF(r.left() + 10, r.top() + 28, r.width() - 20, r.height() - 34); }
QRectF VortexConsoleArea(const QRectF& r)
{
    return QRectF(r.left() + 20, r.top() + 36, r.width() - 40, r.height() - 50);
}
// Parts are laid out three to a row, with the columns spread from left + 60 to right - 60 and the
// rows 110 px apart. For example, with a width of 600, part 4 sits in column 1 at left + 60 + 240
// = left + 300 and in row 1 at top + 160.
QPointF EnginePartCentre(const QRectF& r, size_t i)
{
    return QPointF(r.left() + 60 + (i % 3) * (r.width() - 120) / 2, r.top() + 50 + (i / 3) * 110);
}
// The 120×30 bar is centred across the panel at top + 90. EngineParts centres its glow at top +
// 105, which is the bar's middle.
QRectF EngineManifold(const QRectF& r) { return QRectF(r.center().x() - 60, r.top() + 90, 120, 30); }
// Wires stand 50 px apart starting at left + 40, so the fifth wire (i = 4) is at left + 240.
double PowerBoxWireX(const QRectF& r, int i) { return r.left() + 40 + i * 50; }
// Indexed by the same i as PowerBoxWireX, both in PowerBox and in PanelButtons, so colour and
// position stay paired.
const QColor kPowerWires[] = {QColor(0, 255, 0), QColor(0, 0, 255), QColor(0, 255, 255), QColor(255, 255, 0),
                              QColor(255, 0, 255)};
// A lever 110 px wide, ending 40 px short of the right edge and inset 40 px at the top and bottom.
QRectF PowerBoxLever(const QRectF& r) { return QRectF(r.right() - 150, r.top() + 40, 110, r.height() - 80); }

// Draws the outer frame in the given colour with a black outline, then fills the area 14 px inside
// it with a dark gradient. It returns that inner rectangle, which is the same one PanelInner
// computes, for the panel's content.
QRectF Bezel(QPainter& p, const StageInfo& s, const QColor& frame)
{
    const QRectF outer(14, 78, s.width - 28, s.height - 90);
    p.setPen(QPen(QColor(0, 0, 0), 2));
    p.setBrush(frame);
    p.drawRoundedRect(outer, 12, 12);
    const QRectF inner = outer.adjusted(14, 14, -14, -14);
    VerticalGradient(p, inner, QColor(6, 20, 26), QColor(4, 10, 14));
    return inner;
}

void TextScreen(QPainter& p, const StageInfo& s, const QStringList& lines)
{
    const QRectF r = Bezel(p, s, QColor(70, 76, 90));
    if (lines.isEmpty()) return;
    p.setPen(QColor(255, 204, 90));
    p.setFont(Font(18, true));
    p.drawText(QRectF(r.left() + 16, r.top() + 10, r.width() - 32, 26), Qt::AlignLeft | Qt::AlignVCenter,
               lines.first());
    p.setPen(QPen(QColor(120, 255, 180, 120), 1));
    p.drawLine(QPointF(r.left() + 16, r.top() + 40), QPointF(r.right() - 16, r.top() + 40));
    p.setPen(QColor(170, 255, 200));
    p.setFont(Font(14));
    for (int i = 1; i < lines.size(); ++i) p.drawText(QPointF(r.left() + 16, r.top() + 44 + i * 26), lines[i]);
    p.setPen(QColor(150, 170, 170));
    p.setFont(Font(11));
    p.drawText(QRectF(r.left(), r.bottom() - 22, r.width() - 12, 18), Qt::AlignRight,
               QStringLiteral("click to return"));
}

// The colour is both the key's fill and the key colour that PanelButtons reports for hit-testing.
struct Button {
    QColor colour;
    QString caption;
};

const std::vector<Button>& ComputerButtons()
{
    static const std::vector<Button> buttons = {
        {QColor(255, 0, 0), "Mission objectives"},   {QColor(0, 255, 0), "The vortex"},
        {QColor(0, 0, 0), "Power station shutdown"}, {QColor(255, 255, 0), "Personnel"},
        {QColor(255, 0, 255), "Transport"},          {QColor(255, 255, 255), "Log off"}};
    return buttons;
}
const std::vector<Button>& KioskButtons()
{
    static const std::vector<Button> buttons = {
        {QColor(255, 0, 0), "The city"},       {QColor(0, 0, 255), "The vortex"},
        {QColor(0, 255, 0), "The desert"},     {QColor(255, 255, 0), "The fortress"},
        {QColor(255, 0, 255), "Melchite"},     {QColor(0, 255, 255), "Power boxes"},
        {QColor(0, 0, 0), "Craft engines"},    {QColor(0, 255, 148), "Officials"},
        {QColor(255, 125, 0), "Escape craft"}, {QColor(255, 255, 255), "Leave"}};
    return buttons;
}
const std::vector<Button>& VortexButtons()
{
    static const std::vector<Button> buttons = {{QColor(255, 0, 0), "R"},       {QColor(255, 255, 0), "Y"},
                                                {QColor(0, 255, 0), "G"},       {QColor(0, 255, 255), "L"},
                                                {QColor(0, 0, 255), "B"},       {QColor(255, 0, 255), "V"},
                                                {QColor(255, 170, 0), "CLEAR"}, {QColor(255, 255, 255), "ENTER"}};
    return buttons;
}
const std::vector<Button>& EngineButtons()
{
    static const std::vector<Button> buttons = {{QColor(0, 255, 255), "1"}, {QColor(255, 0, 0), "2"},
                                                {QColor(0, 0, 255), "3"},   {QColor(0, 255, 0), "4"},
                                                {QColor(255, 0, 255), "5"}, {QColor(255, 255, 0), "6"}};
    return buttons;
}
// Each menu comes out as two rows: 6 buttons in 3 columns, 10 in 5 and 8 in 4.
constexpr int kComputerColumns = 3, kKioskColumns = 5, kVortexColumns = 4;

// Where the i-th of count buttons of a grid lies.
QRectF GridButton(const QRectF& area, size_t i, size_t count, int columns)
{
    // The row count is rounded up, so 10 buttons in 5 columns give 2 rows and 11 would give 3.
    // Each cell is then inset 6 px at the sides and 5 px at the top and bottom. For example, an
    // area 500 wide with 5 columns gives cells 100 wide, and button 7 falls in column 2, row 1.
    const int rows = int((count + columns - 1) / columns);
    const double cw = area.width() / columns, rh = area.height() / rows;
    const QRectF cell(area.left() + (i % columns) * cw, area.top() + (i / columns) * rh, cw, rh);
    return cell.adjusted(6, 5, -6, -5);
}

void ButtonGrid(QPainter& p, const QRectF& area, const std::vector<Button>& buttons, int columns)
{
    for (size_t i = 0; i < buttons.size(); ++i) {
        const QRectF b = GridButton(area, i, buttons.size(), columns);
        p.setPen(QPen(QColor(0, 0, 0), 1.5));
        p.setBrush(buttons[i].colour);
        p.drawRoundedRect(b, 6, 6);
        const QColor& c = buttons[i].colour;
        // Rec. 601 luma chooses white text on dark keys and black text on light ones. Black (0, 0,
        // 0) scores 0 and gets white text; yellow scores about 226 and gets black.
        const bool dark = 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue() < 128;
        p.setFont(Font(12, true));
        p.setPen(dark ? Qt::white : Qt::black);
        p.drawText(b, Qt::AlignCenter | Qt::TextWordWrap, buttons[i].caption);
    }
}

void ComputerMenu(QPainter& p, const StageInfo& s)
{
    const QRectF r = Bezel(p, s, QColor(110, 116, 128));
    p.setPen(QColor(170, 255, 200));
    p.setFont(Font(16, true));
    p.drawText(QRectF(r.left(), r.top() + 8, r.width(), 24), Qt::AlignCenter,
               QStringLiteral("BASE NETWORK \u2014 session open"));
    ButtonGrid(p, ComputerMenuArea(r), ComputerButtons(), kComputerColumns);
}

void KioskMenu(QPainter& p, const StageInfo& s)
{
    const QRectF r = Bezel(p, s, QColor(70, 90, 120));
    p.setPen(QColor(200, 230, 255));
    p.setFont(Font(15, true));
    p.drawText(QRectF(r.left(), r.top() + 4, r.width(), 22), Qt::AlignCenter, QStringLiteral("CITY LIBRARY"));
    ButtonGrid(p, KioskMenuArea(r), KioskButtons(), kKioskColumns);
}

void VortexConsole(QPainter& p, const StageInfo& s)
{
    const QRectF r = Bezel(p, s, QColor(60, 40, 90));
    p.setPen(QColor(220, 200, 255));
    p.setFont(Font(15, true));
    p.drawText(QRectF(r.left(), r.top() + 6, r.width(), 22), Qt::AlignCenter, QStringLiteral("VORTEX POWER CONTROL"));
    ButtonGrid(p, VortexConsoleArea(r), VortexButtons(), kVortexColumns);
}

// The second gradient paints over the bezel's own fill. Each part is a circle of radius 30, which
// matches the 60×60 square that PanelButtons reports for it.
void EngineParts(QPainter& p, const StageInfo& s)
{
    const QRectF r = Bezel(p, s, QColor(90, 80, 70));
    VerticalGradient(p, r, QColor(60, 56, 52), QColor(30, 28, 26));
    // The six parts in their colours, numbered as the engine's manual counts them.
    const std::vector<Button>& parts = EngineButtons();
    for (size_t i = 0; i < parts.size(); ++i) {
        const QPointF centre = EnginePartCentre(r, i);
        const double cx = centre.x(), cy = centre.y();
        p.setPen(QPen(QColor(0, 0, 0), 2));
        p.setBrush(parts[i].colour);
        p.drawEllipse(QPointF(cx, cy), 30, 30);
        const QColor& c = parts[i].colour;
        p.setPen(0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue() < 128 ? Qt::white : Qt::black);
        p.setFont(Font(18, true));
        p.drawText(QRectF(cx - 30, cy - 30, 60, 60), Qt::AlignCenter, parts[i].caption);
    }
    // The hot manifold between the parts.
    RadialGlow(p, QPointF(r.center().x(), r.top() + 105), 50, QColor(255, 90, 30, 120));
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(0, 0, 0));
    p.drawRoundedRect(EngineManifold(r), 8, 8);
}

// When cut is set, the red handle drops to the lever's bottom and the caption reads POWER OFF.
void PowerBox(QPainter& p, const StageInfo& s, bool cut)
{
    const QRectF r = Bezel(p, s, QColor(150, 140, 60));
    VerticalGradient(p, r, QColor(40, 42, 46), QColor(20, 20, 24));

    for (int i = 0; i < 5; ++i) {
        const double x = PowerBoxWireX(r, i);
        p.setPen(QPen(kPowerWires[i], 8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, r.top() + 20), QPointF(x, r.bottom() - 20));
    }
    const QRectF lever = PowerBoxLever(r);
    p.setPen(QPen(QColor(0, 0, 0), 2));
    p.setBrush(QColor(70, 70, 76));
    p.drawRect(lever);
    p.setBrush(QColor(255, 0, 0));
    // The handle is 40 px tall: it starts 10 px below the lever's top before the cut and ends 10
    // px above its bottom after it.
    const double y = cut ? lever.bottom() - 50 : lever.top() + 10;
    p.drawRect(QRectF(lever.left() + 20, y, lever.width() - 40, 40));
    p.setFont(Font(12, true));
    p.setPen(Qt::white);
    p.drawText(QRectF(lever.left(), lever.top() - 22, lever.width(), 18), Qt::AlignCenter,
               cut ? QStringLiteral("POWER OFF") : QStringLiteral("MAIN POWER"));
}

} // namespace

// Only the power box depends on the scene, and it is shown cut just for scene 31402. Every other
// prop paints nothing here.
void PaintCloseUp(QPainter& p, Prop prop, const StageInfo& stage, const SceneEntry& scene)
{
    switch (prop) {
    case Prop::TextScreen: TextScreen(p, stage, scene.screen); break;
    case Prop::ComputerMenu: ComputerMenu(p, stage); break;
    case Prop::KioskMenu: KioskMenu(p, stage); break;
    case Prop::VortexConsole: VortexConsole(p, stage); break;
    case Prop::EngineParts: EngineParts(p, stage); break;
    case Prop::PowerBox: PowerBox(p, stage, scene.id == 31402); break;
    default: break;
    }
}

// Builds the same inner rectangle the painters use, at kSceneSize, and lists each key with its
// rectangle. Only scenes 8201, -21001, 10201, 21202 and 31202 have panels here; any other id gives
// an empty list.
std::vector<std::pair<QColor, QRectF>> PanelButtons(int sceneId)
{
    const QRectF r = PanelInner(StageInfo{double(kSceneSize.width()), double(kSceneSize.height()), 0, true});
    std::vector<std::pair<QColor, QRectF>> found;
    const auto grid = [&](const QRectF& area, const std::vector<Button>& buttons, int columns) {
        for (size_t i = 0; i < buttons.size(); ++i)
            found.emplace_back(buttons[i].colour, GridButton(area, i, buttons.size(), columns));
    };
    switch (sceneId) {
    case 8201: grid(ComputerMenuArea(r), ComputerButtons(), kComputerColumns); break;
    case -21001: grid(KioskMenuArea(r), KioskButtons(), kKioskColumns); break;
    case 10201: grid(VortexConsoleArea(r), VortexButtons(), kVortexColumns); break;
    // Each part is reported as its circle's bounding square, and then the manifold is reported as
    // a black key.
    case 21202:
        for (size_t i = 0; i < EngineButtons().size(); ++i)
            found.emplace_back(EngineButtons()[i].colour,
                               QRectF(EnginePartCentre(r, i) - QPointF(30, 30), QSizeF(60, 60)));
        found.emplace_back(QColor(0, 0, 0), EngineManifold(r));
        break;
    // Each wire's hit area is 24 px wide and centred on it, with 20 px cut from the top and
    // bottom. The handle's rectangle is the lever inset 20 px at the sides and 10 px at the top,
    // with its bottom trimmed back to a height of 40. For a lever 200 tall, the first step leaves
    // 190 and trimming 150 leaves 40, which is the uncut handle PowerBox draws.
    case 31202:
        for (int i = 0; i < 5; ++i)
            found.emplace_back(kPowerWires[i], QRectF(PowerBoxWireX(r, i) - 12, r.top() + 20, 24, r.height() - 40));
        // The lever's red handle, where it stands before the cut.
        found.emplace_back(
            QColor(255, 0, 0),
            PowerBoxLever(r).adjusted(20, 10, -20, 0).adjusted(0, 0, 0, -(PowerBoxLever(r).height() - 50)));
        break;
    default: break;
    }
    return found;
}
