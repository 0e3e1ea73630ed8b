// The canvas's keys and double clicks as Qt delivers them.
#include "platform/gui/Canvas.h"

#include "platform/gui/detail/NativeWidget.h"
#include "platform/gui/Window.h"
#include "support/QtPrinting.h"
#include "support/TestRuntime.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Builds a left-button event at a point in the widget's own coordinates, with the global position
// mapped from it. The held buttons are NoButton only on a release, so a press or a double click
// reports the left button as still down. sendEvent delivers it at once, so the canvas's handlers
// have run when this returns.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(CanvasInput, ADoubleClickIsReportedAfterItsSecondRelease)
{
    EnsureTestRuntime();
    auto window = Window::New<Window>();
    auto* canvas = window->AddControl<Canvas>();
    QStringList log;
    canvas->MouseDown = [&](int x, int y) {
        log << QStringLiteral("down %1,%2").arg(x).arg(y);
        return true;
    };
    canvas->MouseUp = [&](int x, int y) { log << QStringLiteral("up %1,%2").arg(x).arg(y); };
    canvas->DoubleClick = [&](int x, int y) { log << QStringLiteral("double %1,%2").arg(x).arg(y); };
    QWidget* widget = NativeWidgetOf(canvas);
    SendMouse(widget, QEvent::MouseButtonPress, {4, 5});
    SendMouse(widget, QEvent::MouseButtonRelease, {4, 5});
    // Qt's order for a double click is press, release, double click, release. The expected log
    // shows the double-click event reaching MouseDown as a second down 4,5, and DoubleClick called
    // only after its release is reported and before the next press at 6,6.
    SendMouse(widget, QEvent::MouseButtonDblClick, {4, 5});
    SendMouse(widget, QEvent::MouseButtonRelease, {4, 5});
    SendMouse(widget, QEvent::MouseButtonPress, {6, 6});
    SendMouse(widget, QEvent::MouseButtonRelease, {6, 6});
    EXPECT_EQ(log, (QStringList{"down 4,5", "up 4,5", "down 4,5", "up 4,5", "double 4,5", "down 6,6", "up 6,6"}));
}

TEST(CanvasInput, KeysArriveAsTheFrameworksTextsAndGoOnWhenUnused)
{
    EnsureTestRuntime();
    auto window = Window::New<Window>();
    auto* canvas = window->AddControl<Canvas>();
    EXPECT_EQ(NativeWidgetOf(canvas)->focusPolicy(), Qt::NoFocus) << "no focus unless asked";
    canvas->SetAcceptFocus(true);
    EXPECT_EQ(NativeWidgetOf(canvas)->focusPolicy(), Qt::StrongFocus);
    QStringList keys;
    canvas->KeyDown = [&](const QString& key) {
        // Logs the code of the text's first character. The expected 13, 3 and 32 show that Return
        // and keypad Enter, both sent with the text "\r", arrive as different characters.
        keys << QString::number(key.at(0).unicode());
        return key == " ";
    };
    const struct {
        int key;
        QString text;
        bool used;
    } cases[] = {{Qt::Key_Return, "\r", false}, {Qt::Key_Enter, "\r", false}, {Qt::Key_Space, " ", true}};
    for (const auto& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
        // A QKeyEvent starts out accepted, so the flag is cleared first; isAccepted after
        // sendEvent then shows only what the canvas did. It is accepted when KeyDown answered true
        // (space) and left for the parent otherwise.
        event.setAccepted(false);
        QApplication::sendEvent(NativeWidgetOf(canvas), &event);
        EXPECT_EQ(event.isAccepted(), c.used) << c.key;
    }
    EXPECT_EQ(keys, (QStringList{"13", "3", "32"}));
}
