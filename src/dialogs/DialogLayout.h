#pragma once
// The window properties the library's small windows share: a fixed-size
// document window with only a close button, centred on its parent's screen,
// hidden until shown, with the menu bar.
class WindowTPX;

void ApplyDialogLayout(WindowTPX& window, int width, int height);
