#pragma once
// Operations on controls that the library adds to the framework's: class tests
// by name, the height a label needs for its text, a control's path for
// reports, and the enabled test of the canvas-drawn buttons.
#include <QString>
#include <functional>

class Control;
class Label;

namespace ExtensionRectControl {

// Whether the control's class, or a class it derives from, has the name
// (letter case ignored). NilObjectException for none.
bool ControlClassMatchesTPX(const Control* control, const QString& className);

// The height in pixels the label's caption needs wrapped at the label's width
// in its font; an empty caption measures one line. NilObjectException for none.
qint64 GetBestHeightTPX(const Label* label);

// How GetBestHeightTPX measures: GlobalMethods.GetGraphicsTextHeight unless
// replaced (tests fix the heights). An empty function restores it; answers the previous one.
using TextHeightMeasure =
    std::function<qint64(const QString& text, qint64 width, const QString& fontName, qint64 fontSize, bool bold)>;
TextHeightMeasure SetTextHeightMeasure(TextHeightMeasure measure);

// The window's class name, the names of the enclosing controls from the
// outermost inward and the control's own name, joined by ".". NilObjectException for none.
QString PathToControlTPX(const Control* control);

} // namespace ExtensionRectControl

namespace CoreBasicUI {

// False when the control or any control that holds it is disabled. NilObjectException for none.
bool ParentsEnabledTPX(const Control* control);

// Whether the canvas-drawn buttons take the keyboard focus: never on this platform.
bool ButtonsAcceptFocus();

} // namespace CoreBasicUI
