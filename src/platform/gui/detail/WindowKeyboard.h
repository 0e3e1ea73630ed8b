#pragma once
// Who gives a newly shown window the keyboard (platform use only).
class QWidget;

// For a window about to be shown that Qt has yet to see mapped; called
// before the request to map it. Notes the X server's time, and once the
// server has said the window is mapped, asks for the keyboard for it with
// that time: the request yields to any change of the keyboard's holder since
// (the window manager gave the window the keyboard itself, or the player
// went to another window or back to the one that held it). Asking through
// Qt is left undone: Qt would send the request only once it read the map,
// with the time of the last event it read, which may be the very click
// that took the keyboard elsewhere.
void TakeKeyboardOnceMapped(QWidget& window);
