#pragma once
// Who gives a newly shown window the keyboard (platform use only).
class QWidget;

// For a window Qt has yet to see mapped: once the X server has said the
// window is mapped, asks for the keyboard for it, unless the keyboard has
// moved since (the window manager gave it to the window itself, or the
// player went to another window). Asking earlier is left undone: Qt would
// send the request only once it read the map, by when the player may have
// taken the keyboard elsewhere.
void TakeKeyboardOnceMapped(QWidget& window);
