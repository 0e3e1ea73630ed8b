#pragma once
// The commands that the library's text field and text area share: their
// context menu's states and actions, the enabling of the menu bar's Undo,
// Select All and Speech items while one of them has the focus, and the
// double-click clock. A hidden (password) text never goes to the clipboard,
// and a read-only text is never changed.
#include "platform/gui/TextControl.h"
#include "ui/controls/forms/EditMenuRows.h"

#include <functional>

EditMenuStates TextMenuStates(const TextControl& control, bool canUndo);

// Carries out the row whose tag is the word (letter case ignored); Undo runs
// the control's own undo. A word that names no row does nothing.
void RunTextMenuWord(TextControl& control, const QString& word, const std::function<void()>& undo);

void EnableTextMenuItems(const TextControl& control, bool canUndo);

// Notes the time of a press in lastTicks and answers the time of the press before.
double NotePress(double& lastTicks);
// Whether a press now is the second of a double-click after one at the time given.
bool IsDoubleClick(double previousPress);
