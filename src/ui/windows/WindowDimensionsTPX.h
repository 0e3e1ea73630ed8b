#pragma once
// A window rectangle asked for: top, left, width and height, -1 where a field
// is not given (that property of the window is then left as it is).
#include <QtGlobal>

namespace UniversalExtension {

struct WindowDimensionsTPX {
    qint64 top = 0;
    qint64 left = 0;
    qint64 width = 0;
    qint64 height = 0;

    // All four fields not given.
    static WindowDimensionsTPX NotGiven() { return {-1, -1, -1, -1}; }
};

} // namespace UniversalExtension
