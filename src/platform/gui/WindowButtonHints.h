#pragma once
// What the window manager is told about a top-level window's title-bar
// buttons and edges (on X11 the Motif hints; elsewhere nothing more than Qt's
// window flags say). Qt's own hints always allow resizing, and for a window
// with a title and no button they leave the decorations open, which a window
// manager reads as every button; these say exactly what the properties say.
// The size limits (WM_NORMAL_HINTS) stay Qt's, from the widget's sizes.
class QWidget;
class Window;

struct WindowButtons {
    bool Close = true;
    bool Minimize = true;
    bool Maximize = true;
    bool Resizeable = true;
};

// Effective once the widget has its native window; Qt writes its own hints
// when the window is created and when its flags change, so this is said again
// after each of those.
void TellWindowManagerButtons(QWidget& window, const WindowButtons& buttons);

// The same from a framework window's properties; a window without a frame
// (a plain, shadowed or rounded box) keeps Qt's hints, which ask for none.
void TellWindowManagerButtons(const Window& window);
