#pragma once
// The desktop's own colours, as the framework names them.
#include "platform/graphics/Color.h"

namespace SystemColors {
// The dark shade the desktop draws edges and separators in.
Color DarkTingeColor();
// Text, text of a disabled control, and the fill of a window's background.
Color TextColor();
Color DisabledTextColor();
Color FillColor();
// Whether the desktop is in a dark appearance: never on this platform, as in
// the framework's build for it, so controls keep their light look.
bool IsDarkMode();
} // namespace SystemColors
