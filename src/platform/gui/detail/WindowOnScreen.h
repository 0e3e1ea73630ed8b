#pragma once
// Whether the window system has really put a top-level window on the screen.
// On an X server the server itself is asked, since a window manager may have
// dropped the request to map the window and Qt's own news of it may still be
// waiting in the queue; elsewhere Qt's word that the window is exposed.
class QWidget;

bool IsOnScreen(const QWidget& window);
