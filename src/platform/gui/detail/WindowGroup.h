#pragma once
// How a window stands among the program's other windows, as the window
// manager is told (platform use only).
class QWidget;

// Keeps a floating window above every window of the program: it is named a
// window of the whole program (WM_TRANSIENT_FOR names the root window, which
// the desktop's conventions read as "all windows of the group"). Qt names
// its own hidden leader window instead, which most window managers do not
// take for the program's windows, and writes that as it maps the window:
// call this once the window is shown. A window that has an owner of its
// own keeps it.
void BelongToTheWholeProgram(QWidget& window);
