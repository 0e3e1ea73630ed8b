// Placing windows on the screens and measuring their frames.
#include "ui/windows/WindowTPX.h"

#include "core/GlobalMethods.h"
#include "platform/gui/Screen.h"
#include "platform/values/NumberFormat.h"
#include "ui/windows/WindowTimers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The heights and widths of all screens added up, whatever their arrangement.
void ScreenTotals(qint64& height, qint64& width)
{
    // Example: two screens 1080 tall placed side by side give a height of 2160, though the desktop
    // is only 1080 tall. The callers therefore get a loose upper bound, and with no screens both
    // totals stay 0.
    height = 0;
    width = 0;
    for (int i = 0; i < ScreenCount(); ++i) {
        const Screen s = ScreenAt(i);
        height += s.Height;
        width += s.Width;
    }
}

} // namespace

qint64 WindowTPX::GetWindowMenuBarHeightTPX() { return WinGlobals::WindowsSystemMetrics(WinGlobals::SM_CYMENU); }

qint64 WindowTPX::GetWindowFrameHeight()
{
    // The sizing-frame thickness plus the caption height, with the menu bar added only when the
    // window has one. Example: frame 4, caption 23 and menu 20 give 47, or 27 without a menu bar.
    const qint64 frame = WinGlobals::WindowsSystemMetrics(WinGlobals::SM_CYFRAME);
    const qint64 caption = WinGlobals::WindowsSystemMetrics(WinGlobals::SM_CYCAPTION);
    if (!MenuBar()) return frame + caption;
    return frame + caption + GetWindowMenuBarHeightTPX();
}

void WindowTPX::SetWindowCenterTPX()
{
    const qint64 frame = GetWindowFrameHeight();
    const qint64 menuBar = GlobalMethods::GetMenuBarHeight();
    const Screen main = ScreenAt(0);
    // Puts the window a third of the way down the free height, then shifts it by the menu bar and
    // frame. Example: available height 1040, window 400, frame 47, menuBar 0 gives (1040 - 400 -
    // 47) / 3 = 197.67, plus 47 is 244.67, truncated to 244.
    auto top = static_cast<qint64>(std::trunc((main.AvailableHeight - Height() - frame) / 3.0 + menuBar + frame));
    // A window taller than the available height gets a negative top here; it is raised so its
    // frame starts inside the available area.
    if (top < main.AvailableTop + frame) top = main.AvailableTop + frame;
    SetTop(static_cast<int>(top));
    // Measured from the main screen's own left edge, which need not be 0. A
    // window wider than the screen keeps its left border, and with it the
    // start of its title bar and menu bar, on the screen's available part.
    auto left = static_cast<qint64>(std::trunc(main.Width / 2.0 - Width() / 2.0)) + main.Left;
    const qint64 border = WinGlobals::WindowsSystemMetrics(WinGlobals::SM_CYFRAME);
    // Example: screen width 1920 and window 800 give 960 - 400 = 560 plus main.Left. A 2000-wide
    // window gives -40, which is raised to AvailableLeft + border.
    if (left < main.AvailableLeft + border) left = main.AvailableLeft + border;
    SetLeft(static_cast<int>(left));
}

// Clips the window to each screen in that screen's own coordinates and measures the overlap.
// Example: an 800 x 600 window at Left 1800 on two 1920-wide screens side by side overlaps screen
// 0 by 120 x 600 and screen 1 by 680 x 600, so the share 0.85 picks screen 1.
qint64 WindowTPX::ScreenIndexTPX()
{
    const double area = double(Width()) * double(Height());
    std::vector<std::pair<double, qint64>> shares;
    for (int i = 0; i < ScreenCount(); ++i) {
        const Screen s = ScreenAt(i);
        const qint64 left = std::max<qint64>(Left() - s.Left, 0);
        const qint64 right = std::min<qint64>(Left() - s.Left + Width(), s.Width);
        const qint64 top = std::max<qint64>(Top() - s.Top, 0);
        const qint64 bottom = std::min<qint64>(Top() - s.Top + Height(), s.Height);
        const double onScreen = (right < left || bottom < top) ? 0.0 : double(right - left) * double(bottom - top);
        // The first screen that holds the whole window wins at once. A window of zero width or
        // height has area 0, which matches here on the first screen.
        if (onScreen == area) return i;
        shares.emplace_back(area > 0 ? onScreen / area : 0.0, i);
    }
    if (shares.empty()) return -1;
    // Among equal shares the sort keeps the screens in order, so the last one wins.
    std::stable_sort(shares.begin(), shares.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The largest share sorts last; if even that is 0, the window touches no screen and the result
    // is -1.
    return shares.back().first == 0 ? -1 : shares.back().second;
}

// Each non-empty string is read with Val and truncated toward zero, so "120.9" becomes 120 and
// "-3.7" becomes -3. Empty strings leave the field as NotGiven set it. Top and left are checked
// before width and height, and the window is initialised before the timer applies the values.
void WindowTPX::PositionWindowStrTPX(const QString& top, const QString& left, const QString& width,
                                     const QString& height)
{
    auto dimensions = UniversalExtension::WindowDimensionsTPX::NotGiven();
    auto read = [](const QString& text, qint64& field) {
        if (!text.isEmpty()) field = static_cast<qint64>(std::trunc(Val(text)));
    };
    read(top, dimensions.top);
    read(left, dimensions.left);
    read(width, dimensions.width);
    read(height, dimensions.height);
    FixTopLeftTPX(dimensions);
    FixWidthHeightTPX(dimensions);
    InitializeWindow();
    ResizeWaitTimer()->BeginWaitForSize(*this, dimensions);
}

void WindowTPX::FixTopLeftTPX(UniversalExtension::WindowDimensionsTPX& d)
{
    qint64 totalHeight = 0, totalWidth = 0;
    ScreenTotals(totalHeight, totalWidth);
    const qint64 frame = GetWindowFrameHeight();
    const qint64 menuBar = GlobalMethods::GetMenuBarHeight();
    // A field set to -1 is later skipped by the timer. Example: with frame 47 and menu bar 0, a
    // top of 47 is dropped and 48 is kept.
    if (d.top < menuBar + frame + 1) d.top = -1;
    // At least 20 pixels must stay on screen at the left: an 800-wide window accepts a left of
    // -780 and drops -781.
    if (d.left < 20 - Width()) d.left = -1;
    if (totalHeight - 20 < d.top) d.top = -1;
    if (totalWidth - 20 < d.left) d.left = -1;
}

void WindowTPX::FixWidthHeightTPX(UniversalExtension::WindowDimensionsTPX& d)
{
    qint64 totalHeight = 0, totalWidth = 0;
    ScreenTotals(totalHeight, totalWidth);
    // An oversize height is cut to the summed screen height less the frame, the menu bar and 1.
    // Example: totals 2160, frame 47, menu bar 0 give 2112.
    if (totalHeight < d.height) d.height = totalHeight - GetWindowFrameHeight() - GlobalMethods::GetMenuBarHeight() - 1;
    if (totalWidth < d.width) d.width = totalWidth;
    // A -1 field is left alone, so "not given" survives the clamps to the window's minimum and
    // maximum.
    if (d.width != -1) {
        d.width = static_cast<qint64>(std::trunc(std::max<double>(d.width, MinimumWidth())));
        d.width = static_cast<qint64>(std::trunc(std::min<double>(d.width, MaximumWidth())));
    }
    if (d.height != -1) {
        d.height = static_cast<qint64>(std::trunc(std::max<double>(d.height, MinimumHeight())));
        d.height = static_cast<qint64>(std::trunc(std::min<double>(d.height, MaximumHeight())));
    }
}
