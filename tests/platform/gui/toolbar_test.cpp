// The framework's toolbar: what its buttons show through Qt's actions, the
// spaces between them, and clicks.
#include "platform/gui/detail/NativeWidget.h"
#include "platform/gui/Toolbar.h"

#include "platform/gui/CheckBox.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Exceptions.h"
#include "support/QtPrinting.h"
#include "support/TestRuntime.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QToolBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Records the Name of each item that reaches Event_Action, in order, so a test can see which
// clicks were reported.
class ClickRecordingToolbar : public Toolbar {
public:
    using Toolbar::Toolbar;
    void Event_Action(ToolItem* item) override { clicked << item->Name(); }
    QStringList clicked;
};

// The caption is the name with a leading "&", which is why the first action's text is expected to
// be "&b0".
ToolbarButtonPtr Button(const QString& name, int style)
{
    auto button = std::make_shared<ToolbarButton>();
    button->SetName(name);
    button->SetCaption("&" + name);
    button->SetButtonStyle(style);
    return button;
}

} // namespace

TEST(PlatformToolbar, ButtonsShowTheirStateAndSpacesTakeNoClicks)
{
    EnsureTestRuntime();
    auto window = Window::New<Window>();
    auto* toolbar = window->AddControl<ClickRecordingToolbar>();
    // The list includes 42, which matches no named style. Names are built from each style's value,
    // so the expected click list below names buttons by their style number.
    const int styles[] = {ToolbarButton::PushButton,
                          ToolbarButton::Separator,
                          ToolbarButton::ToggleButton,
                          ToolbarButton::DropDown,
                          ToolbarButton::Space,
                          ToolbarButton::FlexibleSpace,
                          42};
    for (int style : styles) toolbar->AddButton(Button(QString("b%1").arg(style), style));
    // Separators and spaces each count as a button and each get their own native action, so seven
    // buttons give seven actions.
    ASSERT_EQ(toolbar->Count(), 7);
    const QList<QAction*> actions = toolbar->NativeToolbar()->actions();
    ASSERT_EQ(actions.size(), 7);

    EXPECT_EQ(actions[0]->text(), "&b0");
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_TRUE(actions[2]->isCheckable()) << "only a toggle has a pressed state";
    EXPECT_FALSE(actions[0]->isCheckable());
    // The flexible space's widget is expected to expand horizontally, taking the toolbar's spare
    // room.
    EXPECT_EQ(toolbar->NativeToolbar()->widgetForAction(actions[5])->sizePolicy().horizontalPolicy(),
              QSizePolicy::Expanding);
    EXPECT_EQ(toolbar->ButtonAt(6)->ButtonStyle(), 42) << "an unknown style is kept and shows as a push button";

    // Setting a property shows at once; the toggle's pressed state follows clicks.
    toolbar->ButtonAt(0)->SetEnabled(false);
    EXPECT_FALSE(actions[0]->isEnabled());
    // A blank 32 x 32 picture is enough to give the action a non-null icon.
    auto icon = std::make_shared<Picture>(32, 32);
    toolbar->ButtonAt(0)->SetIcon(icon);
    EXPECT_FALSE(actions[0]->icon().isNull());
    toolbar->ButtonAt(2)->SetPressed(true);
    EXPECT_TRUE(actions[2]->isChecked());
    // Triggering the checked toggle unchecks it and reports "b2", the first entry in the click
    // list.
    actions[2]->trigger();
    EXPECT_FALSE(toolbar->ButtonAt(2)->Pressed());

    // Triggering every action: the disabled button at 0, the separator and both spaces add
    // nothing, the toggle reports b2 again, then the drop-down and the unknown style 42 report
    // theirs.
    for (QAction* action : actions) action->trigger();
    EXPECT_EQ(toolbar->clicked, (QStringList{"b2", "b2", "b3", "b42"}))
        << "a disabled button and the spaces report nothing";

    // Seven buttons occupy indices 0 to 6, so 7 is one past the end.
    EXPECT_THROW(toolbar->Item(7), OutOfBoundsException);
    EXPECT_THROW(toolbar->AddButton(nullptr), NilObjectException);
}

// The keyboard reaches the buttons: Tab moves from the window's controls onto
// each push and toggle button in turn (spaces and separators are passed by),
// and Space presses the focused one.
TEST(PlatformToolbar, TabReachesTheButtonsAndSpacePressesThem)
{
    EnsureTestRuntime();
    auto window = Window::New<Window>();
    auto* box = window->AddControl<CheckBox>();
    auto* toolbar = window->AddControl<ClickRecordingToolbar>();
    // Actions 0 to 3 are push, separator, space and toggle; the Tab checks below rely on this
    // order.
    for (int style :
         {ToolbarButton::PushButton, ToolbarButton::Separator, ToolbarButton::Space, ToolbarButton::ToggleButton})
        toolbar->AddButton(Button(QString("b%1").arg(style), style));
    window->Show();
    window->NativeWindow()->activateWindow();
    NativeWidgetOf(box)->setFocus();
    // Focus changes arrive through events, so the test waits until Qt reports the check box as
    // focused before sending Tab.
    ASSERT_TRUE(ProcessEventsUntil([&] { return QApplication::focusWidget() == NativeWidgetOf(box); }));

    // Sends a press and a release to whatever holds focus, with " " as the text only for Space;
    // with nothing focused it sends nothing, and the next expectation then fails.
    auto press = [](int key) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return;
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "");
        QApplication::sendEvent(focus, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "");
        QApplication::sendEvent(focus, &up);
    };
    const QList<QAction*> actions = toolbar->NativeToolbar()->actions();
    QToolBar* bar = toolbar->NativeToolbar();
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), bar->widgetForAction(actions[0])) << "Tab did not reach the first button";
    // The second Tab must pass the separator and the space at 1 and 2 and land on the toggle at 3.
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), bar->widgetForAction(actions[3])) << "Tab did not reach the toggle";
    // Space presses the focused toggle, which reports its name b2 and becomes Pressed.
    press(Qt::Key_Space);
    EXPECT_EQ(toolbar->clicked, QStringList{"b2"});
    EXPECT_TRUE(toolbar->ButtonAt(3)->Pressed());
}
