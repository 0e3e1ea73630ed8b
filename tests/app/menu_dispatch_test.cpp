// How chosen items and typed shortcuts reach the handlers, and how menus are
// brought up to date first.
#include "platform/gui/detail/NativeWidget.h"
#include "app/App.h"
#include "app/EarlyStartup.h"
#include "app/MenuAccessors.h"
#include "app/MenuBarMain.h"
#include "platform/gui/PushButton.h"
#include "platform/gui/TextField.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Runtime.h"
#include "support/AppFixture.h"
#include "support/RecordingHost.h"
#include "support/TestRuntime.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A window that handles View > Full Screen and records what happens to it.
class RecordingWindow : public Window {
public:
    RecordingWindow()
    {
        AddMenuHandler("ViewFullScreen", [this] {
            ++fullScreenCalls;
            if (duringFullScreen) duringFullScreen();
            return true;
        });
    }
    bool Event_KeyDown(const QString& key) override
    {
        keys << key;
        return false;
    }
    void Event_EnableMenuItems() override
    {
        log << QStringLiteral("window enables");
        if (enableFullScreen) ViewFullScreenItem()->Enable();
        if (extraEnable) extraEnable();
    }
    static MenuItemPtr ViewFullScreenItem() { return MenuBarMain()->_Lookup("ViewFullScreen"); }

    bool enableFullScreen = true;
    std::function<void()> extraEnable;
    std::function<void()> duringFullScreen;
    int fullScreenCalls = 0;
    QStringList log;
    QStringList keys;
};

// Sends a key press through Qt's delivery, as a typed key would arrive; answers
// whether someone took it (the window itself ignores keys it has no use for).
bool TypeKey(Window& window, int key, Qt::KeyboardModifiers modifiers, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(window.NativeWindow(), &press);
    return press.isAccepted();
}

class MenuDispatch : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        window = Window::New<RecordingWindow>();
    }
    void TearDown() override
    {
        window.reset();
        AppFixture::TearDown();
    }
    std::shared_ptr<RecordingWindow> window;
};

// The menu of the window's bar whose title is the text, and its entry that begins so.
QMenu* BarMenu(Window& window, const QString& title)
{
    for (QAction* action : window.NativeWindow()->menuBar()->actions())
        if (action->text().remove('&') == title) return action->menu();
    return nullptr;
}

QAction* Entry(QMenu* menu, const QString& text)
{
    if (!menu) return nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith(text)) return action;
    return nullptr;
}

// Runs what the event loop has queued, deletions included, as returning to it would.
void ReturnToTheEventLoop()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An entry added to the View menu for one test, removed again after it.
struct ExtraViewEntry {
    MenuItemPtr item = MenuItem::Create();
    void Add()
    {
        item->SetName("ViewExtraForTest");
        item->SetText("Extra Entry");
        MenuBarMain()->_Lookup("ViewMenu")->AddMenu(item);
    }
    ~ExtraViewEntry() { MenuBarMain()->Remove(item); }
};

} // namespace

// A command chosen from a menu may run a modal dialog, whose event loop sees
// the menus change (the Window menu lists the dialog's comings and goings):
// the menu and the entry whose command runs outlive the command, and the
// change reaches the bar after it.
TEST_F(MenuDispatch, AChosenEntryAndItsMenuOutliveItsCommandsModalLoop)
{
    ReturnToTheEventLoop();
    QPointer<QMenu> view = BarMenu(*window, "View");
    QPointer<QAction> fullScreen = Entry(view, "Full Screen");
    ASSERT_TRUE(fullScreen);
    ExtraViewEntry extra;
    bool aliveThroughout = false;
    window->duringFullScreen = [&] {
        extra.Add();
        // A dialog's loop, long enough to run what is queued and what that queues.
        QEventLoop modal;
        QTimer::singleShot(0, &modal, [&modal] { QTimer::singleShot(0, &modal, &QEventLoop::quit); });
        modal.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        aliveThroughout = view && fullScreen;
    };
    fullScreen->trigger();
    EXPECT_EQ(window->fullScreenCalls, 1);
    EXPECT_TRUE(aliveThroughout) << "the menu was deleted while its command ran";
    ReturnToTheEventLoop();
    ReturnToTheEventLoop();
    EXPECT_NE(Entry(BarMenu(*window, "View"), "Extra Entry"), nullptr) << "the change waited and then arrived";
}

// The enabling pass runs as a menu opens; when it changes the menus' entries
// the menu opens all the same, showing them, and stays open.
TEST_F(MenuDispatch, AMenuWhoseEnablingPassChangesItsEntriesOpensWithThem)
{
    ReturnToTheEventLoop();
    QPointer<QMenu> view = BarMenu(*window, "View");
    ASSERT_TRUE(view);
    ExtraViewEntry extra;
    window->extraEnable = [&] {
        if (!extra.item->Parent()) extra.Add();
    };
    view->popup(QPoint(10, 10));
    ReturnToTheEventLoop();
    ReturnToTheEventLoop();
    ASSERT_TRUE(view) << "the opening menu was deleted";
    EXPECT_TRUE(view->isVisible()) << "the opening menu was closed";
    EXPECT_NE(Entry(view, "Extra Entry"), nullptr);
    view->hide();
    window->extraEnable = nullptr;
}

namespace {
// The captions a menu of the bar shows, dividers as "-", in their order.
QStringList Shown(QMenu* menu)
{
    QStringList rows;
    for (QAction* action : menu->actions())
        rows << (action->isSeparator() ? QStringLiteral("-") : action->text().section('\t', 0, 0));
    return rows;
}

QStringList Modelled(const MenuItemPtr& menu)
{
    QStringList rows;
    for (int i = 0; i < menu->Count(); ++i) rows << menu->Item(i)->Text();
    return rows;
}
} // namespace

// A change of the model reaches the bar as that change alone: entries added,
// moved and removed show in the model's order, and the bar's menus and the
// entries nobody touched stay the very same objects, so that a menu the
// keyboard has open is not taken from under it.
TEST_F(MenuDispatch, AChangeOfTheMenusReplacesOnlyWhatChanged)
{
    ReturnToTheEventLoop();
    QMenuBar* bar = window->NativeWindow()->menuBar();
    const QList<QAction*> titles = bar->actions();
    QPointer<QMenu> file = BarMenu(*window, "File");
    QPointer<QAction> newGame = Entry(file, "New Game");
    QPointer<QMenu> view = BarMenu(*window, "View");
    ASSERT_TRUE(newGame && view);
    const MenuItemPtr viewMenu = MenuBarMain()->_Lookup("ViewMenu");
    ExtraViewEntry extra;
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"added at the end", [&] { extra.Add(); }},
        {"moved to the front", [&] { viewMenu->Insert(0, extra.item); }},
        {"renamed", [&] { extra.item->SetText("Renamed Entry"); }},
        {"moved into the middle", [&] { viewMenu->Insert(2, extra.item); }},
        {"removed", [&] { viewMenu->Remove(extra.item); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        c.apply();
        ReturnToTheEventLoop();
        ReturnToTheEventLoop();
        ASSERT_TRUE(view);
        EXPECT_EQ(Shown(view), Modelled(viewMenu));
        EXPECT_EQ(bar->actions(), titles) << "the bar's menus were made anew";
        EXPECT_TRUE(file && newGame) << "an untouched menu lost its entries";
    }
}

// With a menu open, the arrow keys walk the bar: Right opens the next menu and
// never reaches the window behind (where it would turn the player). F10 opens
// the first menu.
TEST_F(MenuDispatch, TheKeyboardWalksTheMenusAndF10OpensTheFirst)
{
    window->Show();
    window->NativeWindow()->activateWindow();
    ReturnToTheEventLoop();
    QMenuBar* bar = window->NativeWindow()->menuBar();
    auto open = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };

    bar->setActiveAction(BarMenu(*window, "File")->menuAction());
    ASSERT_TRUE(ProcessEventsUntil([&] { return open() == BarMenu(*window, "File"); }));
    for (const QString title : {"Edit", "View"}) {
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(open(), &right);
        EXPECT_TRUE(ProcessEventsUntil([&] { return open() == BarMenu(*window, title); }))
            << "Right did not open " << title.toStdString();
    }
    EXPECT_TRUE(window->keys.isEmpty()) << "the window saw " << window->keys.join(' ').toStdString();
    while (open()) open()->hide();

    EXPECT_TRUE(TypeKey(*window, Qt::Key_F10, Qt::NoModifier));
    EXPECT_TRUE(ProcessEventsUntil([&] { return open() == BarMenu(*window, "File"); })) << "F10 did not open File";
    while (open()) open()->hide();
}

TEST_F(MenuDispatch, TheEnablingPassTurnsItemsOffUntilAHandlerEnablesThem)
{
    App()->UpdateMenuItems();
    const auto bar = MenuBarMain();
    // Built with automatic enabling off and not enabled by anyone here.
    EXPECT_FALSE(bar->_Lookup("FileSave")->Enabled());
    EXPECT_FALSE(bar->_Lookup("ViewCustomizeToolbar")->Enabled());
    // Enabled by the window's handler.
    EXPECT_TRUE(RecordingWindow::ViewFullScreenItem()->Enabled());
    // Enabled by the framework itself: menus, the quit item, dividers.
    EXPECT_TRUE(bar->_Lookup("FileMenu")->Enabled());
    EXPECT_TRUE(bar->_Lookup("FileQuit")->Enabled());
    // Automatic items with no handler in reach stay off.
    EXPECT_FALSE(bar->_Lookup("EditCopy")->Enabled());

    window->enableFullScreen = false;
    App()->UpdateMenuItems();
    EXPECT_FALSE(RecordingWindow::ViewFullScreenItem()->Enabled());
}

TEST_F(MenuDispatch, ASharedShortcutReachesExactlyOneHandler)
{
    // Edit > Find and View > Full Screen both carry Ctrl+F.
    int findCalls = 0;
    bool findHandles = false;
    App()->_AddMenuHandler("EditFind", [&] {
        ++findCalls;
        return findHandles;
    });

    // Find disabled: the key reaches Full Screen once, after the enabling pass.
    EXPECT_TRUE(TypeKey(*window, Qt::Key_F, Qt::ControlModifier, "\x06"));
    EXPECT_EQ(window->fullScreenCalls, 1);
    EXPECT_EQ(findCalls, 0);
    EXPECT_EQ(window->log, QStringList{"window enables"}) << "the enabling pass ran before the dispatch";

    // Both enabled, Find handles it: Full Screen is not called.
    window->extraEnable = [] { EditFind()->Enable(); };
    findHandles = true;
    EXPECT_TRUE(TypeKey(*window, Qt::Key_F, Qt::ControlModifier, "\x06"));
    EXPECT_EQ(findCalls, 1);
    EXPECT_EQ(window->fullScreenCalls, 1);

    // Both enabled, Find declines: the key goes on to Full Screen, still once.
    findHandles = false;
    EXPECT_TRUE(TypeKey(*window, Qt::Key_F, Qt::ControlModifier, "\x06"));
    EXPECT_EQ(findCalls, 2);
    EXPECT_EQ(window->fullScreenCalls, 2);
}

TEST_F(MenuDispatch, AKeyWithoutAnEnabledItemIsLeftToTheWidget)
{
    window->enableFullScreen = false;
    EXPECT_FALSE(TypeKey(*window, Qt::Key_F, Qt::ControlModifier, "\x06"));
    EXPECT_FALSE(TypeKey(*window, Qt::Key_F, Qt::NoModifier, "f"));
    EXPECT_EQ(window->fullScreenCalls, 0);
}

TEST_F(MenuDispatch, ShortcutTextsWithPunctuationAndDashesAreTyped)
{
    int helpCalls = 0, toolbarCalls = 0;
    App()->_AddMenuHandler("HelpHelp", [&] {
        ++helpCalls;
        return true;
    });
    window->AddMenuHandler("ViewHideShowToolbar", [&] {
        ++toolbarCalls;
        return true;
    });
    HelpHelp()->SetCommandKey("Ctrl-H"); // as start-up rewrites it
    ViewHideShowToolbar()->SetAutoEnable(true);
    EXPECT_TRUE(TypeKey(*window, Qt::Key_H, Qt::ControlModifier, "\x08"));
    EXPECT_TRUE(TypeKey(*window, Qt::Key_Bar, Qt::ControlModifier | Qt::ShiftModifier, "|"));
    EXPECT_EQ(helpCalls, 1);
    EXPECT_EQ(toolbarCalls, 1);
}

TEST_F(MenuDispatch, TheFocusedControlThenTheWindowThenTheApplicationSeeAChoice)
{
    QStringList order;
    App()->_AddMenuHandler("FileClose", [&] {
        order << "app";
        return true;
    });
    window->AddMenuHandler("FileClose", [&] {
        order << "window";
        return false;
    });
    EXPECT_TRUE(App()->ChooseMenuItem(FileClose()));
    EXPECT_EQ(order, (QStringList{"window", "app"}));
    // Nobody handles Save: the choice is reported unhandled.
    EXPECT_FALSE(App()->ChooseMenuItem(MenuBarMain()->_Lookup("FileSave")));
}

namespace {
// A box shown modally over the test's window: a text that holds a selection,
// a default button, and the window commands every window of ours has.
class ModalBox : public Window {
public:
    ModalBox()
    {
        SetType(TypeMovableModal);
        text = AddControl<TextField>();
        text->SetText("the message");
        ok = AddControl<PushButton>();
        ok->SetDefault(true);
        ok->Action = [this] { log << "OK"; };
        for (const char* name : kOwnCommands)
            AddMenuHandler(name, [this, name] {
                log << name;
                return true;
            });
    }
    void Event_EnableMenuItems() override
    {
        for (const char* name : kOwnCommands) MenuBarMain()->_Lookup(name)->Enable();
    }
    static constexpr const char* kOwnCommands[] = {"WindowMinimize", "FileClose"};
    TextField* text;
    PushButton* ok;
    QStringList log;
};
} // namespace

// While a box is up it takes every key: the commands of the application (a new
// game, another file, the preferences, quitting) and of the box's own window
// (minimised or closed on its own) do not run by their shortcuts; Copy in its
// text and Return on its default button do. Under a dialog of Qt's own (a
// file dialog) no shortcut of ours runs at all, not even the window's behind.
TEST_F(MenuDispatch, AModalWindowTakesEveryKeyForItsOwnControls)
{
    RecordingHost host;
    QStringList ran;
    for (const char* name : {"FileNewGame", "FileOpen", "EditPreferences", "FileQuit"})
        App()->_AddMenuHandler(name, [&ran, name] {
            ran << name;
            return true;
        });
    const struct {
        const char* keys;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    } commands[] = {
        {"Ctrl+N", Qt::Key_N, Qt::ControlModifier, "\x0e"},  {"Ctrl+O", Qt::Key_O, Qt::ControlModifier, "\x0f"},
        {"Ctrl+,", Qt::Key_Comma, Qt::ControlModifier, ","}, {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, "\x11"},
        {"Ctrl+F", Qt::Key_F, Qt::ControlModifier, "\x06"},  {"Ctrl+M", Qt::Key_M, Qt::ControlModifier, "\x0d"},
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier, "\x17"},
    };
    window->Show();
    auto box = Window::New<ModalBox>();
    box->Show();
    box->NativeWindow()->activateWindow();
    NativeWidgetOf(box->text)->setFocus();
    ASSERT_TRUE(ProcessEventsUntil([&] { return box->Focus() == box->text; }));
    ASSERT_EQ(QApplication::activeModalWidget(), box->NativeWindow());
    for (const auto& c : commands) TypeKey(*box, c.key, c.modifiers, c.text);
    EXPECT_EQ(ran, QStringList());
    EXPECT_EQ(box->log, QStringList());
    EXPECT_FALSE(box->IsMinimized());

    box->text->SelectAll();
    EXPECT_TRUE(TypeKey(*box, Qt::Key_C, Qt::ControlModifier, "\x03"));
    EXPECT_EQ(host.Clipboard, "the message");
    TypeKey(*box, Qt::Key_Return, {}, "\r");
    EXPECT_EQ(box->log, QStringList{"OK"});

    // A dialog of Qt's own holds the keys the same way.
    box->Close();
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    for (const auto& c : commands) TypeKey(*window, c.key, c.modifiers, c.text);
    EXPECT_EQ(ran, QStringList());
    EXPECT_EQ(window->fullScreenCalls, 0);

    // With nothing modal, the same keys reach their commands again.
    dialog.close();
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    TypeKey(*window, Qt::Key_N, Qt::ControlModifier, "\x0e");
    TypeKey(*window, Qt::Key_F, Qt::ControlModifier, "\x06");
    EXPECT_EQ(ran, QStringList{"FileNewGame"});
    EXPECT_EQ(window->fullScreenCalls, 1);
}
