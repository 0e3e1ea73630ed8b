/*
 * Every nil argument goes through Required, which throws NilObjectException naming what was
 * missing. Label heights come from one measuring function kept in a static, which
 * SetTextHeightMeasure can replace. The two WindowTPX statics hold the per-control height work run
 * on Open.
 */
#include "ui/windows/ControlExtensions.h"

#include "core/GlobalMethods.h"
#include "platform/gui/Label.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Exceptions.h"
#include "ui/windows/WindowTPX.h"

#include <QStringList>

#include <cmath>

namespace {

ExtensionRectControl::TextHeightMeasure& Measure()
{
    // Empty at first, so GetBestHeightTPX measures with GlobalMethods until a function is
    // installed.
    static ExtensionRectControl::TextHeightMeasure measure;
    return measure;
}

template <class T>
const T& Required(const T* object, const char* what)
{
    if (!object) throw NilObjectException(QStringLiteral("The %1 is nil").arg(QLatin1String(what)));
    return *object;
}

} // namespace

bool ExtensionRectControl::ControlClassMatchesTPX(const Control* control, const QString& className)
{
    return Required(control, "control").IsA(className);
}

ExtensionRectControl::TextHeightMeasure ExtensionRectControl::SetTextHeightMeasure(TextHeightMeasure measure)
{
    // The old function is copied out before the move, so it can be answered.
    TextHeightMeasure previous = Measure();
    Measure() = std::move(measure);
    return previous;
}

qint64 ExtensionRectControl::GetBestHeightTPX(const Label* label)
{
    const Label& l = Required(label, "label");
    // The font size is truncated toward zero: 11.7 measures as 11.
    const auto size = static_cast<qint64>(std::trunc(l.FontSize()));
    if (Measure()) return Measure()(l.Caption(), l.Width(), l.FontName(), size, l.Bold());
    return GlobalMethods::GetGraphicsTextHeight(l.Caption(), l.Width(), l.FontName(), size, l.Bold());
}

QString ExtensionRectControl::PathToControlTPX(const Control* control)
{
    Required(control, "control");
    QStringList names;
    // Walks outward, prepending each name, so the outermost comes first: window class wndMain,
    // panel ctnA and button btnOK give "wndMain.ctnA.btnOK". A top control without a window adds
    // an empty name and a leading ".".
    for (const Control* current = control; current; current = current->Parent()) {
        names.prepend(current->Name());
        if (!current->Parent()) {
            Window* window = current->TrueWindow();
            names.prepend(window ? window->ClassName() : QString());
        }
    }
    return names.join(u'.');
}

bool CoreBasicUI::ParentsEnabledTPX(const Control* control)
{
    Required(control, "control");
    // The control itself counts, and the first disabled one answers false.
    for (const Control* current = control; current; current = current->Parent())
        if (!current->Enabled()) return false;
    return true;
}

bool CoreBasicUI::ButtonsAcceptFocus() { return false; }

void WindowTPX::AdjustControlHeightForWin32TPX(Control* control)
{
    if (!control) return;
    // The combo-box test comes first.
    if (control->IsA(QStringLiteral("ComboBox"))) {
        // A combo box is made one pixel taller.
        control->SetHeight(control->Height() + 1);
    } else if (auto* label = dynamic_cast<Label*>(control)) {
        const auto size = static_cast<qint64>(std::trunc(label->FontSize()));
        // The truncated size goes through Win32FixFontSize and is stored back as a float.
        label->SetFontSize(static_cast<float>(GlobalMethods::Win32FixFontSize(label->FontName(), size)));
    }
}

// Does nothing here, though Event_Open calls it for each control.
void WindowTPX::DebugCheckControlHeightsMacTPX(Control*) {}
