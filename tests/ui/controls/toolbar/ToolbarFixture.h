/*
 * Builds a test window that holds the toolbar front `xToolbar` and its hidden back end
 * `xWinToolbar`, and fills them with the preferences list: a flexible space, one push button per
 * pane, then another flexible space. Tests first call `BuildPreferencesToolbar` or
 * `CreateToolbar`, which binds the back end, and then reach the native buttons by index through
 * `Button`. Each icon is a solid fill in its own colour, so a test can tell which picture a button
 * carries. `ToolbarTest` gives each test a fresh window and collects debug log lines.
 */
#pragma once
// A small window carrying the library's toolbar as the preferences window
// builds it: the front xToolbar beside its hidden back end xWinToolbar, and
// the items of its panes between two flexible spaces, each icon pair in its
// own colours so a test can tell which picture a button shows.
#include "platform/graphics/Picture.h"
#include "platform/gui/Window.h"
#include "support/DebugLogCapture.h"
#include "support/QtPrinting.h"
#include "support/TestRuntime.h"
#include "ui/controls/toolbar/CrossToolbarTPX.h"
#include "ui/controls/toolbar/NvToolbarTPX.h"

#include <QStringList>
#include <gtest/gtest.h>

// Fills a 32×32 picture with the first colour and a 64×64 picture with the second, then pairs them
// as the normal and double-resolution images.
inline PictureTPXPtr ColouredPair(Color color1x, Color color2x)
{
    auto pic = std::make_shared<Picture>(32, 32);
    pic->Graphics().SetDrawingColor(color1x);
    pic->Graphics().FillRectangle(0, 0, 32, 32);
    auto pic2x = std::make_shared<Picture>(64, 64);
    pic2x->Graphics().SetDrawingColor(color2x);
    pic2x->Graphics().FillRectangle(0, 0, 64, 64);
    return std::make_shared<PictureTPX>(pic, pic2x);
}

// One pane entry: its identifier and caption, plus the icon pairs for the normal and selected
// states.
struct PaneButton {
    const char* identifier;
    const char* caption;
    PictureTPXPtr normal;
    PictureTPXPtr selected;
};

class ToolbarWindow : public Window {
public:
    // The back end is hidden, 60 high and as wide as the window. It is locked left and right so it
    // keeps that width when the window is resized.
    void CreateControls() override
    {
        xToolbar = AddControl<CrossToolbarTPX>();
        xWinToolbar = AddControl<NvToolbarTPX>();
        xWinToolbar->SetVisible(false);
        xWinToolbar->SetWidth(Width());
        xWinToolbar->SetHeight(60);
        xWinToolbar->SetLockLeft(true);
        xWinToolbar->SetLockRight(true);
    }

    // The preferences window's list: the "Debug" button only with the debug flag.
    std::vector<CrossToolbarItemTPXPtr> PreferencesItems(bool debug)
    {
        std::vector<CrossToolbarItemTPXPtr> items;
        // A flexible space has no identifier, caption, value or pictures.
        auto space = [] {
            return std::make_shared<CrossToolbarItemTPX>(QString(), QString(), QVariant(), nullptr, nullptr,
                                                         ToolbarButton::FlexibleSpace, true, false);
        };
        items.push_back(space());
        for (const PaneButton& b : panes) {
            // The identifier is compared exactly here, so only "btnDebug" is dropped.
            if (!debug && QLatin1String(b.identifier) == QLatin1String("btnDebug")) continue;
            items.push_back(std::make_shared<CrossToolbarItemTPX>(b.identifier, b.caption, QVariant(), b.normal,
                                                                  b.selected, ToolbarButton::PushButton, true, false));
        }
        items.push_back(space());
        return items;
    }

    // With the debug button the list holds five items: space, General, Updates, Debug, space.
    void BuildPreferencesToolbar(bool debug = true)
    {
        xToolbar->CreateToolbar(xWinToolbar, "wndPreferences_v1", false, false, 1, 1, true, PreferencesItems(debug));
    }

    // Indexes the back end's buttons in item order, so index 0 is the leading space and index 2 is
    // "btnSoftwareUpdate".
    ToolbarButtonPtr Button(int index) const { return xWinToolbar->ButtonAt(index); }

    // The tens digit of the red value picks the pane. The units digit 0 to 3 picks the image:
    // normal 1x, normal 2x, selected 1x, selected 2x.
    const PaneButton panes[3] = {
        {"btnGeneral", "General", ColouredPair(RGB(10, 0, 0), RGB(11, 0, 0)),
         ColouredPair(RGB(12, 0, 0), RGB(13, 0, 0))},
        {"btnSoftwareUpdate", "Updates", ColouredPair(RGB(20, 0, 0), RGB(21, 0, 0)),
         ColouredPair(RGB(22, 0, 0), RGB(23, 0, 0))},
        {"btnDebug", "Debug", ColouredPair(RGB(30, 0, 0), RGB(31, 0, 0)), ColouredPair(RGB(32, 0, 0), RGB(33, 0, 0))},
    };
    CrossToolbarTPX* xToolbar = nullptr;
    NvToolbarTPX* xWinToolbar = nullptr;
};

// The runtime is set up once for the suite. The window is rebuilt for every test, so toolbars
// never carry over between tests.
class ToolbarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestRuntime(); }
    void SetUp() override { window = Window::New<ToolbarWindow>(); }

    std::shared_ptr<ToolbarWindow> window;
    DebugLogCapture log;
};
