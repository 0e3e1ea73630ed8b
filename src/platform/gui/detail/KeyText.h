#pragma once
// The framework's key texts: the text a key types, or for keys that type none,
// the control character the framework gives them (Left "\x1c", Right "\x1d",
// Up "\x1e", Down "\x1f", Return "\r", Enter "\x03", Escape "\x1b" ...).
// Modifier keys alone give an empty text.
#include <QString>

class QKeyEvent;

QString FrameworkKeyText(const QKeyEvent& event);
