#pragma once
// How every window and panel places its controls: a control's name, its
// bounds in its holder (left, top, width, height), and the holder edges it
// keeps its distance to when the holder is resized. A placed control is
// visible and enabled; whatever else it is, its window sets afterwards.
#include "platform/gui/Control.h"

// Where a control lies: its left and top edges in its holder's content, and its size.
struct Bounds {
    int left, top, width, height;

    // The same bounds moved, for bounds written in another holder's coordinates.
    constexpr Bounds MovedBy(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
};

// The holder edges a control keeps at a fixed distance. Left and right both:
// the control stretches with the holder's width; right alone: it moves along.
// Top and bottom likewise.
struct Anchors {
    bool left, top, right, bottom;
};

namespace Anchor {
// Stays where it is.
inline constexpr Anchors TopLeft{true, true, false, false};
// Follows the right edge.
inline constexpr Anchors TopRight{false, true, true, false};
// Stretches across, at the top.
inline constexpr Anchors TopAcross{true, true, true, false};
// Follows the bottom edge.
inline constexpr Anchors BottomLeft{true, false, false, true};
// Follows the bottom right corner.
inline constexpr Anchors BottomRight{false, false, true, true};
// Stretches across, following the bottom edge.
inline constexpr Anchors BottomAcross{true, false, true, true};
// Stretches both ways with the holder.
inline constexpr Anchors Fill{true, true, true, true};
} // namespace Anchor

void Place(Control& control, const char* name, const Bounds& bounds, const Anchors& anchors);

// Makes a control in a window or a panel and places it there.
template <class T, class Holder>
T* AddPlaced(Holder& holder, const char* name, const Bounds& bounds, const Anchors& anchors)
{
    T* control = holder.template AddControl<T>();
    Place(*control, name, bounds, anchors);
    return control;
}
