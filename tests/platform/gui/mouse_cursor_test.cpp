/*
 * Checks that a MouseCursor made from a picture keeps its hot spot and pixel size, that a window
 * holds the cursor set on it until it is cleared, and that a cursor without a picture is the
 * arrow.
 */
#include "platform/gui/MouseCursor.h"
#include "platform/gui/Window.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

TEST(MouseCursor, APictureCursorKeepsItsHotSpotAndSizeAndStaysWithItsWindow)
{
    EnsureTestRuntime();
    QImage picture(24, 20, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    picture.setDevicePixelRatio(2.0); // as Qt marks files named "@2x"
    auto cursor = std::make_shared<MouseCursor>(picture, 0, 0);
    EXPECT_TRUE(cursor->HasPicture());
    EXPECT_EQ(cursor->NativeCursor().hotSpot(), QPoint(0, 0));
    // The pixmap keeps the image's 24 by 20 pixels; the ratio of 2 does not halve it.
    EXPECT_EQ(cursor->NativeCursor().pixmap().size(), QSize(24, 20));

    Window window;
    EXPECT_EQ(WindowMouseCursor(&window), nullptr);
    SetWindowMouseCursor(&window, cursor);
    EXPECT_EQ(WindowMouseCursor(&window), cursor);
    // Setting null clears the window's cursor.
    SetWindowMouseCursor(&window, nullptr);
    EXPECT_EQ(WindowMouseCursor(&window), nullptr);
}

TEST(MouseCursor, WithoutAPictureItIsTheArrow)
{
    EnsureTestRuntime();
    MouseCursor cursor(QImage(), 0, 0);
    EXPECT_FALSE(cursor.HasPicture());
    EXPECT_EQ(cursor.NativeCursor().shape(), Qt::ArrowCursor);
}
