/*
 * Helpers used in drawing button faces: a whole-number scale step for the control's window,
 * whether the control should look enabled, and rounding a picture's corners through its mask.
 */
#include "ui/controls/buttons/ButtonFace.h"

#include "platform/gui/Canvas.h"
#include "platform/gui/Control.h"
#include "ui/windows/ControlExtensions.h"

#include <algorithm>

namespace ButtonFace {

qint64 ScaleStep(const Control& control)
{
    // The scale factor is truncated, with a floor of 1: a factor of 1.5 gives 1, 2.0 gives 2, and
    // 0.5 gives 1.
    return std::max<qint64>(1, qint64(WindowScaleFactor(control.TrueWindow())));
}

bool EnabledLook(const Control& control)
{
    // The enabled look requires that the control is active, that it is enabled, and that its
    // parents are enabled.
    return control.Active() && control.Enabled() && CoreBasicUI::ParentsEnabledTPX(&control);
}

void RoundCorners(Picture& face, double arc)
{
    const PicturePtr mask = face.CopyMask();
    // A face that gives no mask copy is left unchanged.
    if (!mask) return;
    Graphics& m = mask->Graphics();
    // The whole mask is cleared first, so only the filled rounded rectangle remains marked.
    m.ClearRectangle(0, 0, face.Width(), face.Height());
    m.SetDrawingColor(RGB(0, 0, 0));
    m.FillRoundRectangle(0, 0, face.Width(), face.Height(), arc, arc);
    face.ApplyMask(mask);
}

} // namespace ButtonFace
