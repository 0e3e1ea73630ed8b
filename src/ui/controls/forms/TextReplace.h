#pragma once
// Replacing text in a text control through its selection, so that each
// replacement is an ordinary change (recorded by the control's undo history).
// Letter case is ignored when searching; an empty find replaces nothing.
#include "platform/gui/TextControl.h"

void ReplaceFirst(TextControl& control, const QString& find, const QString& replace);
// Every occurrence; the search goes on behind each inserted text, so a
// replacement that contains find is never matched again.
void ReplaceEvery(TextControl& control, const QString& find, const QString& replace);
