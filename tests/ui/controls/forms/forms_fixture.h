#pragma once
// A window of the program's application to place the controls in, with the
// desktop, speech, clock, keyboard and pop-up menu seams answered by the test,
// and helpers that type and click through the controls' Qt widgets.
#include "app/MenuAccessors.h"
#include "platform/gui/detail/NativeWidget.h"
#include "platform/runtime/Application.h"
#include "support/AppFixture.h"
#include "support/ControlSeams.h"
#include "support/ManualClocks.h"
#include "support/RecordingHost.h"
#include "support/RecordingSpeech.h"
#include "support/TestRuntime.h"
#include "ui/windows/WindowTPX.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

class FormsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        window = Window::New<WindowTPX>();
    }

    void TearDown() override
    {
        window.reset();
        AppFixture::TearDown();
    }

    // A control placed on the window and opened, as the framework does.
    template <class T>
    T* Place()
    {
        T* control = window->AddControl<T>();
        control->_Open();
        return control;
    }

    // Shows the window and gives the control the keyboard focus, so that the
    // menu bar's commands reach it. Answers whether the window reports it.
    bool FocusOn(Control* control)
    {
        window->Show();
        window->NativeWindow()->activateWindow();
        NativeWidgetOf(control)->setFocus();
        return ProcessEventsUntil([&] { return window->Focus() == control; });
    }

    // The rows of the context menu that a contextual click on the control shows.
    template <class C>
    QStringList ContextMenuOf(C* control)
    {
        menus.Choice.clear();
        control->_ContextualClick(1, 1);
        return ScriptedMenuChooser::Rows(menus.Shown);
    }

    // A contextual click on the control that chooses the row.
    template <class C>
    void ChooseIn(C* control, const QString& row)
    {
        menus.Choice = row;
        control->_ContextualClick(1, 1);
    }

    // Types the text one key at a time into the widget, as the keyboard would.
    static void Type(QWidget* widget, const QString& text)
    {
        for (QChar c : text) {
            const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
            Press(widget, key, QString(c));
        }
    }

    static void Press(QWidget* widget, int qtKey, const QString& text = QString(),
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
        QCoreApplication::sendEvent(widget, &release);
    }

    // A click of the main button at the point: press and release.
    static void Click(QWidget* widget, QPoint at = QPoint(3, 3))
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
    }

    RecordingHost host;
    RecordingSpeech speech;
    ManualClock ticks;
    HeldKeys keys;
    ScriptedMenuChooser menus;
    std::shared_ptr<WindowTPX> window;
};
