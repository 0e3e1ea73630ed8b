// A menu bar that holds the keys says so: its active title shows as when that
// title's menu is open, however the bar came to hold them, and looks as at
// rest again once it gives them back.
#include "platform/gui/Window.h"
#include "support/AppFixture.h"
#include "support/TestRuntime.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>

namespace {

QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

void Send(QWidget* receiver, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(type, key, modifiers);
    QApplication::sendEvent(receiver, &event);
}

// How the bar draws the title now.
QImage Look(QMenuBar* bar, QAction* title) { return bar->grab(bar->actionGeometry(title)).toImage(); }

class MenuBarKeyboard : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        window = Window::New<Window>();
        window->Show();
        window->NativeWindow()->activateWindow();
        ASSERT_TRUE(ProcessEventsUntil([&] { return window->NativeWindow()->isActiveWindow(); }));
        bar = window->NativeWindow()->menuBar();
        ASSERT_FALSE(bar->actions().isEmpty());
        file = bar->actions().first();
        ASSERT_TRUE(file->menu());
    }
    void TearDown() override
    {
        while (OpenMenu()) OpenMenu()->hide();
        window->Close();
        window.reset();
        AppFixture::TearDown();
    }

    // Opens the File menu as Alt+F does (the mnemonic's shortcut runs this).
    void OpenFileMenu()
    {
        bar->setActiveAction(file);
        ASSERT_TRUE(ProcessEventsUntil([&] { return OpenMenu() == file->menu(); }));
    }

    std::shared_ptr<Window> window;
    QMenuBar* bar = nullptr;
    QAction* file = nullptr;
};

} // namespace

TEST_F(MenuBarKeyboard, TheBarThatHoldsTheKeysShowsItsActiveTitle)
{
    const QImage atRest = Look(bar, file);
    OpenFileMenu();
    const QImage open = Look(bar, file);
    ASSERT_NE(open, atRest) << "the title of the open menu is drawn as at rest";
    Send(OpenMenu(), QEvent::KeyPress, Qt::Key_Escape);
    ASSERT_TRUE(ProcessEventsUntil([] { return !OpenMenu(); }));

    const struct {
        const char* keys;
        std::function<void()> take;
    } ways[] = {
        {"Alt+F, Escape",
         [&] {
             OpenFileMenu();
             Send(OpenMenu(), QEvent::KeyPress, Qt::Key_Escape);
         }},
        {"F10, Escape",
         [&] {
             Send(window->NativeWindow(), QEvent::KeyPress, Qt::Key_F10);
             ASSERT_TRUE(ProcessEventsUntil([&] { return OpenMenu() == file->menu(); }));
             Send(OpenMenu(), QEvent::KeyPress, Qt::Key_Escape);
         }},
        {"a lone Alt",
         [&] {
             // Qt asks the window whether Alt is a shortcut before it delivers it.
             Send(window->NativeWindow(), QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
             Send(window->NativeWindow(), QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
             Send(window->NativeWindow(), QEvent::KeyRelease, Qt::Key_Alt);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.keys);
        way.take();
        ASSERT_TRUE(ProcessEventsUntil([] { return !OpenMenu(); }));
        ASSERT_EQ(bar->activeAction(), file) << "the bar does not hold the keys";
        EXPECT_EQ(Look(bar, file), open) << "the bar holds the keys and its title does not show it";

        Send(QApplication::focusWidget(), QEvent::KeyPress, Qt::Key_Escape);
        EXPECT_EQ(bar->activeAction(), nullptr) << "Escape did not give the keys back";
        EXPECT_EQ(Look(bar, file), atRest);
    }
}
