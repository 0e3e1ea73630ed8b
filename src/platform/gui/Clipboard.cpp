/*
 * Passes each text request to the desktop host's clipboard; text counts as available only when it
 * is not empty.
 */
#include "platform/gui/Clipboard.h"

#include "platform/runtime/Host.h"

bool Clipboard::TextAvailable() const { return !Host().ClipboardText().isEmpty(); }

QString Clipboard::Text() const { return Host().ClipboardText(); }

void Clipboard::SetText(const QString& text) { Host().SetClipboardText(text); }
