/*
 * Answers screen lists and Windows-style system metrics through a replaceable DisplaySource. By
 * default a QtDisplaySource reads Qt's screens and style; SetDisplaySource installs another and
 * returns the previous one. ScreenCount and ScreenAt each ask the current source afresh, so their
 * answers can differ if the screens change between the two calls.
 */
#include "platform/gui/Screen.h"
#include "platform/runtime/ReplaceableService.h"

#include "platform/runtime/Exceptions.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

namespace {

class QtDisplaySource final : public DisplaySource {
public:
    QList<Screen> Screens() override
    {
        QList<QScreen*> screens = QGuiApplication::screens();
        QScreen* primary = QGuiApplication::primaryScreen();
        if (primary) {
            // removeAll then prepend moves the primary screen to index 0 without duplicating it;
            // with no primary screen Qt's order is kept.
            screens.removeAll(primary);
            screens.prepend(primary);
        }
        QList<Screen> result;
        for (QScreen* screen : screens) {
            const QRect whole = screen->geometry(), available = screen->availableGeometry();
            // Example: a 1920x1080 screen at 0,0 with a 40-pixel task bar along the bottom gives
            // Width 1920, Height 1080, AvailableHeight 1040.
            result.append(Screen{whole.x(), whole.y(), whole.width(), whole.height(), available.x(), available.y(),
                                 available.width(), available.height()});
        }
        return result;
    }

    int SystemMetric(int index) override
    {
        QStyle* style = QApplication::style();
        switch (index) {
        // With no style, each style-based metric falls back to 0.
        case WinGlobals::SM_CYFRAME: return style ? style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) : 0;
        case WinGlobals::SM_CYCAPTION: return style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 0;
        case WinGlobals::SM_CYMENU: {
            // The menu height is the size hint of a temporary bar given one title, so it follows
            // the current style and font.
            QMenuBar bar;
            bar.addMenu(QStringLiteral("W"));
            return bar.sizeHint().height();
        }
        default: return 0;
        }
    }
};

ReplaceableService<DisplaySource> gSource([]() -> DisplaySource& {
    // The static Qt source is built on first use and lives until the program exits.
    static QtDisplaySource qt;
    return qt;
});

DisplaySource& Source() { return gSource.Current(); }

} // namespace

DisplaySource* SetDisplaySource(DisplaySource* source) { return gSource.Replace(source); }

int ScreenCount() { return static_cast<int>(Source().Screens().size()); }

Screen ScreenAt(int index)
{
    const QList<Screen> screens = Source().Screens();
    // An index out of range raises rather than answering an empty Screen.
    if (index < 0 || index >= screens.size())
        throw OutOfBoundsException(QStringLiteral("Screen index %1 is out of bounds").arg(index));
    return screens[index];
}

int WinGlobals::WindowsSystemMetrics(int index) { return Source().SystemMetric(index); }
