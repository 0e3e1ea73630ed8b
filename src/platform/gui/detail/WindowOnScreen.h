#pragma once
// What the window system says of top-level windows, asked of the X server
// itself where there is one: a window manager may have dropped the request to
// map a window, and Qt's own news of it may still be waiting in the queue.
class QWidget;

// Whether the window system has really put the window on the screen; off X,
// Qt's word that the window is exposed.
bool IsOnScreen(const QWidget& window);

// Whether a window manager runs on the X server (it names its check window on
// the root window, and that window names itself); false off X.
bool WindowManagerRuns();
