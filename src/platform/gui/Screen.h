#pragma once
// The screens of the desktop, main screen first, and the Windows system metrics
// of window frames, as the framework reports them. Both come from the display
// source in use: Qt's screens unless a test installed fixed ones.
#include <QList>

struct Screen {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    // The part not taken by task bars and docks.
    int AvailableLeft = 0, AvailableTop = 0, AvailableWidth = 0, AvailableHeight = 0;
};

int ScreenCount();
// Raises OutOfBoundsException for an index outside 0 .. ScreenCount - 1.
Screen ScreenAt(int index);

// The Windows system metric of that index; 0 for an index not known here.
namespace WinGlobals {
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CYMENU = 15;
constexpr int SM_CYFRAME = 33;
int WindowsSystemMetrics(int index);
} // namespace WinGlobals

class DisplaySource {
public:
    virtual ~DisplaySource() = default;
    virtual QList<Screen> Screens() = 0;
    virtual int SystemMetric(int index) = 0;
};

// Installs a display source (not owned); nullptr restores Qt's. Answers the previous one.
DisplaySource* SetDisplaySource(DisplaySource* source);
