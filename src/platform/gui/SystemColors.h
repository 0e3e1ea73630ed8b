#pragma once
// The desktop's own colours, as the framework names them.
#include "platform/graphics/Color.h"

namespace SystemColors {
// The dark shade the desktop draws edges and separators in.
Color DarkTingeColor();
} // namespace SystemColors
