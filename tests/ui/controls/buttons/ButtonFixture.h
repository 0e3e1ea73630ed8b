#pragma once
// A shown, active window for the canvas-drawn buttons, a way to count their
// redraws, and their faces painted into pictures.
#include "platform/graphics/Picture.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Window.h"
#include "support/QtPrinting.h"
#include "support/TestRuntime.h"

#include <QMainWindow>
#include <cstdlib>
#include <gtest/gtest.h>

// The control with its redraw requests counted.
template <class Button>
class Counted : public Button {
public:
    using Button::Button;
    void Refresh(bool erase = true) override { ++refreshes; }
    void Invalidate(bool erase = true) override { ++invalidations; }
    int refreshes = 0;
    int invalidations = 0;
};

class ButtonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestRuntime(); }
    void SetUp() override
    {
        window = Window::New<Window>();
        window->Show();
        window->NativeWindow()->activateWindow();
        ProcessEventsUntil([this] { return window->NativeWindow()->isActiveWindow(); });
    }

    // The control painted at the scale factor into a picture of its size.
    template <class Button>
    PicturePtr Painted(Button& button, double scale = 1.0)
    {
        SetWindowScaleFactor(window.get(), scale);
        auto picture = std::make_shared<Picture>(button.Width(), button.Height());
        button.Event_Paint(picture->Graphics());
        return picture;
    }

    std::shared_ptr<Window> window;
};

// Equal in red, green and blue, each within the tolerance (a face scaled
// back from device pixels blends neighbouring rows).
inline ::testing::AssertionResult SameRGB(Color actual, quint32 rgb, int tolerance = 0)
{
    const Color wanted(rgb);
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.Red(), wanted.Red()) && near(actual.Green(), wanted.Green()) && near(actual.Blue(), wanted.Blue()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual.Red() << "," << actual.Green() << "," << actual.Blue()
                                         << " wanted " << wanted.Red() << "," << wanted.Green() << "," << wanted.Blue();
}
