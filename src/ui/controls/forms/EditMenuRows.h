#pragma once
// The context menu that the library's text controls share: Undo, Cut, Copy,
// Paste, Delete, Select All and a Speech submenu, each row enabled as its
// control decides; and the speaking that its Speech rows and the Speech menu do.
#include "platform/gui/MenuItem.h"

#include <QString>

struct EditMenuStates {
    bool HasUndoRow = true;
    bool Undo = false;
    bool Cut = false;
    bool Copy = false;
    bool Paste = false;
    bool Delete = false;
    bool SelectAll = false;
    bool StartSpeaking = false;
};

// Appends the rows to the menu. Tagged rows carry their caption as tag (the
// text field and area choose their action by it); otherwise the tag is empty.
void AppendEditMenuRows(const MenuItemPtr& menu, const EditMenuStates& states, bool tagged);

// Select All is offered while some of a non-empty text is not selected.
bool CanSelectAll(const QString& text, qint64 selectionLength);

// Speaks the selection, or the whole text when nothing is selected, cutting
// off whatever is being spoken.
void SpeakSelectionOrText(const QString& text, const QString& selected, qint64 selectionLength);
// Silences speech in progress.
void StopSpeaking();
