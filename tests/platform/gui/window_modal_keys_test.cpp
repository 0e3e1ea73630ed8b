// Modal showing through the modal loop, the keys that push the default and
// cancel buttons, the key texts the window hears, and the window kinds.
#include "platform/gui/ContainerControl.h"
#include "platform/gui/PushButton.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Exceptions.h"
#include "support/DesktopFakes.h"
#include "support/QtPrinting.h"
#include "support/TestRuntime.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The default OK button sits inside a panel, so the key tests show the default is found in nested
// containers. Cancel sits directly on the window and is not yet marked as cancel. Each push is
// recorded by name, and KeyDown records every key text it hears and returns true.
class KeyWindow : public Window {
public:
    KeyWindow()
    {
        panel = AddControl<ContainerControl>();
        ok = panel->AddControl<PushButton>();
        ok->SetDefault(true);
        ok->Action = [this] { pushes << "ok"; };
        cancel = AddControl<PushButton>();
        cancel->Action = [this] { pushes << "cancel"; };
    }
    bool Event_KeyDown(const QString& key) override
    {
        keys << key;
        return true;
    }
    ContainerControl* panel;
    PushButton* ok;
    PushButton* cancel;
    QStringList pushes, keys;
};

// Sends only a key press, with no release, straight to the native window; the text is empty unless
// given.
void Press(Window& window, int key, const QString& text = QString(), Qt::KeyboardModifiers modifiers = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(window.NativeWindow(), &press);
}

} // namespace

TEST(WindowKeys, ReturnAndEnterPushTheDefaultButtonEscapeOnlyACancelButton)
{
    EnsureTestRuntime();
    auto window = Window::New<KeyWindow>();
    Press(*window, Qt::Key_Return, "\r");
    Press(*window, Qt::Key_Enter, "\r");
    Press(*window, Qt::Key_Escape, "\x1b");
    // Return and Enter push the default button and never reach KeyDown; only Escape is heard,
    // since there is no cancel button yet.
    EXPECT_EQ(window->pushes, (QStringList{"ok", "ok"}));
    EXPECT_EQ(window->keys, QStringList{"\x1b"}) << "no cancel button: Escape is an ordinary key";

    window->cancel->SetCancel(true);
    Press(*window, Qt::Key_Escape, "\x1b");
    EXPECT_EQ(window->pushes.last(), "cancel");

    // A default button that cannot be used is passed over.
    window->panel->SetVisible(false);
    // With the panel hidden, OK cannot be used, so Return is not a push; after the panel is back,
    // OK is disabled for the second Return.
    Press(*window, Qt::Key_Return, "\r");
    window->panel->SetVisible(true);
    window->ok->SetEnabled(false);
    Press(*window, Qt::Key_Return, "\r");
    // Three pushes stay (ok, ok, cancel), and the passed-over Return reaches KeyDown instead.
    EXPECT_EQ(window->pushes.size(), 3);
    EXPECT_EQ(window->keys.last(), QString("\r"));
}

TEST(WindowKeys, TheWindowHearsTheFrameworkKeyTexts)
{
    EnsureTestRuntime();
    auto window = Window::New<KeyWindow>();
    // With no default button, no key is taken before the window hears it.
    window->ok->SetDefault(false);
    const struct {
        int key;
        QString text;
        QString heard;
    } cases[] = {
        {Qt::Key_Left, "", "\x1c"}, {Qt::Key_Right, "", "\x1d"}, {Qt::Key_Up, "", "\x1e"},
        {Qt::Key_Down, "", "\x1f"}, {Qt::Key_A, "a", "a"},       {Qt::Key_Plus, "+", "+"},
    };
    for (const auto& c : cases) Press(*window, c.key, c.text);
    Press(*window, Qt::Key_Shift); // a modifier alone types nothing
    QStringList expected;
    for (const auto& c : cases) expected << c.heard;
    // The lone Shift press must not appear among the keys heard.
    EXPECT_EQ(window->keys, expected);
}

TEST(WindowModal, ShowModalIsApplicationModalAndReturnsOnlyOnceTheWindowHasClosed)
{
    EnsureTestRuntime();
    auto window = Window::New<KeyWindow>();
    bool closedWhileRunning = false;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* activeModal = nullptr;
    // The real loop: the answer arrives as the user's keys would.
    QTimer::singleShot(20, [&] {
        // Read while the modal loop runs, since the loop is only live inside ShowModal.
        modality = window->NativeWindow()->windowModality();
        activeModal = QApplication::activeModalWidget();
        // OK's action is replaced so that Return, pushing the default button, closes the window
        // and ends ShowModal.
        window->ok->Action = [&] { window->Close(); };
        Press(*window, Qt::Key_Return, "\r");
    });
    // A fallback that closes the window if the first timer failed to, so the test ends instead of
    // hanging; closedWhileRunning marks that case as a failure.
    QTimer::singleShot(60000, [&] {
        closedWhileRunning = !window->IsClosed();
        window->Close();
    });
    // Blocks in the modal loop until the window closes.
    window->ShowModal();
    EXPECT_TRUE(window->IsClosed());
    EXPECT_FALSE(closedWhileRunning);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(activeModal, window->NativeWindow());
}

TEST(WindowModal, TheModalLoopCanBeAnsweredByATest)
{
    EnsureTestRuntime();
    // Records each window shown modally in Shown; with no Answer set, the sheet is still expected
    // to end closed.
    AnsweringModalLoop loop;
    auto parent = Window::New<Window>();
    auto sheet = Window::New<Window>();
    sheet->ShowModalWithin(parent.get());
    ASSERT_EQ(loop.Shown.size(), 1u);
    EXPECT_EQ(loop.Shown[0], sheet);
    EXPECT_TRUE(sheet->IsClosed());
    // A window shown modally within a parent gets that parent as its transient parent and is modal
    // only to it, not to the whole application.
    EXPECT_EQ(sheet->NativeWindow()->windowHandle()->transientParent(), parent->NativeWindow()->windowHandle());
    EXPECT_EQ(sheet->NativeWindow()->windowModality(), Qt::WindowModal);

    auto orphan = Window::New<Window>();
    // A null parent throws NilObjectException and leaves the window hidden.
    EXPECT_THROW(orphan->ShowWithin(nullptr, -1), NilObjectException);
    EXPECT_FALSE(orphan->Visible());
}

// A modal window shown without a parent belongs to the window in front: the
// window manager keeps it above that window and minimises them together.
// Without one, Qt would name its hidden helper window, and a box that holds
// every key could be minimised and lost on its own.
TEST(WindowModal, AModalWindowWithoutAParentBelongsToTheWindowInFront)
{
    EnsureTestRuntime();
    AnsweringModalLoop loop;
    QWindow* owner = nullptr;
    QSize shown;
    // Records the box's owner and size while it is shown, then closes it so ShowModal returns.
    loop.Answer = [&](Window& box) {
        owner = box.NativeWindow()->windowHandle()->transientParent();
        shown = box.NativeWindow()->size();
        box.Close();
    };
    auto behind = Window::New<Window>();
    auto front = Window::New<Window>();
    behind->Show();
    front->Show();
    // Activation arrives through events, so the test waits until front is the active window before
    // showing the box.
    ASSERT_TRUE(ProcessEventsUntil([&] { return QApplication::activeWindow() == front->NativeWindow(); }));
    auto box = Window::New<Window>();
    box->SetType(Window::TypeMovableModal);
    box->SetResizeable(false);
    box->SetWidth(475);
    box->SetHeight(131);
    box->ShowModal();
    EXPECT_EQ(owner, front->NativeWindow()->windowHandle());
    // The box must keep its own 475 x 131, not take its owner's size.
    EXPECT_EQ(shown, QSize(475, 131)) << "the box lost its size to its owner";
    EXPECT_EQ(box->Width(), 475);

    // Nothing else on the screen: no owner to name.
    front->Close();
    behind->Close();
    // Waits until no window is active, so the next box has no window in front.
    ASSERT_TRUE(ProcessEventsUntil([&] { return QApplication::activeWindow() == nullptr; }));
    // Answer runs again for this box and overwrites owner, which must now be null.
    Window::New<Window>()->ShowModal();
    EXPECT_EQ(owner, nullptr);
}

// A window without a title goes by the program's name under every name the
// window system keeps; the framework's title stays empty.
TEST(WindowKinds, AWindowWithoutATitleGoesByTheProgramsName)
{
    EnsureTestRuntime();
    const QString program = QCoreApplication::applicationName();
    auto window = Window::New<Window>();
    EXPECT_EQ(window->Title(), QString());
    // Before any title is set, the native title is the program's name while Title stays empty.
    EXPECT_EQ(window->NativeWindow()->windowTitle(), program);
    window->SetTitle("General");
    EXPECT_EQ(window->Title(), "General");
    EXPECT_EQ(window->NativeWindow()->windowTitle(), "General");
    // Clearing the title brings the native title back to the program's name.
    window->SetTitle(QString());
    EXPECT_EQ(window->Title(), QString());
    EXPECT_EQ(window->NativeWindow()->windowTitle(), program);
}

TEST(WindowKinds, TheKindDecidesModalityButtonsAndMenuBar)
{
    EnsureTestRuntime();
    auto window = Window::New<Window>();
    // A new window starts as a document window.
    EXPECT_EQ(window->Type(), Window::TypeDocument);
    window->SetType(Window::TypeMovableModal);
    window->SetHasCloseButton(false);
    window->SetHasMinimizeButton(false);
    window->SetHasMaximizeButton(false);
    window->SetResizeable(false);
    const Qt::WindowFlags flags = window->NativeWindow()->windowFlags();
    // A movable modal window is application modal, and each button turned off is missing from the
    // native flags.
    EXPECT_EQ(window->NativeWindow()->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->Frame(), 1);
    // A window that can't be resized has equal minimum and maximum sizes.
    EXPECT_EQ(window->NativeWindow()->minimumSize(), window->NativeWindow()->maximumSize()) << "not resizable";

    window->SetType(Window::TypeFloating);
    EXPECT_EQ(window->NativeWindow()->windowModality(), Qt::NonModal);
    // A floating window is not modal and maps to Qt's tool window type.
    EXPECT_EQ(window->NativeWindow()->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
}
