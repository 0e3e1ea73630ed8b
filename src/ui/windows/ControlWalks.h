#pragma once
// The walks over the controls of a window or a panel that both base classes
// make when they are activated or asked to reset undo.
#include "platform/gui/Control.h"
#include "ui/windows/UndoHistoryInterface.h"

namespace ControlWalks {

// Asks the self-drawing controls to redraw, from the last control to the
// first. A button bar redraws over its old face in a window and with its
// background erased in a panel; other canvases are erased; a list redraws all
// its cells; a bevel button redraws at once.
template <class Holder>
void RedrawForActivation(const Holder& holder, bool inPanel)
{
    const int count = holder.ControlCount();
    for (int i = count - 1; i >= 0; --i) {
        Control* control = holder.ControlAt(i);
        if (control->IsA(QStringLiteral("UtilityButtonBar")))
            control->Invalidate(inPanel);
        else if (control->IsA(QStringLiteral("Canvas")))
            control->Invalidate(true);
        else if (control->IsA(QStringLiteral("Listbox")))
            control->Invalidate(false);
        else if (control->IsA(QStringLiteral("BevelButton")))
            control->Refresh(true);
    }
}

// Empties the undo history of the undo-aware text controls, first to last; a
// combo box then reports any text typed since its last check.
template <class Holder>
void ResetUndo(const Holder& holder)
{
    const int count = holder.ControlCount();
    for (int i = 0; i < count; ++i) {
        Control* control = holder.ControlAt(i);
        auto* undo = dynamic_cast<UndoHistoryInterface*>(control);
        if (!undo) continue;
        undo->ResetHistory();
        if (control->IsA(QStringLiteral("ComboBoxUndo"))) undo->ForceCheckTextChanged();
    }
}

} // namespace ControlWalks
